# CMake generated Testfile for 
# Source directory: /work/wt-core/tests/ui
# Build directory: /work/wt-core/r/tests/ui
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-core/r/tests/ui/ui_qt_tests[1]_include.cmake")
