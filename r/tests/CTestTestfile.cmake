# CMake generated Testfile for 
# Source directory: /work/wt-core/tests
# Build directory: /work/wt-core/r/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[layers]=] "/work/wt-core/tests/check-layers" "/work/wt-core")
set_tests_properties([=[layers]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt-core/tests/CMakeLists.txt;14;add_test;/work/wt-core/tests/CMakeLists.txt;0;")
subdirs("game")
subdirs("ui")
subdirs("packaging")
