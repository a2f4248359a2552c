# CMake generated Testfile for 
# Source directory: /work/wt-core/tests/packaging
# Build directory: /work/wt-core/r/tests/packaging
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[packaging.installed_files]=] "bash" "/work/wt-core/tests/packaging/installed-files.sh" "/work/wt-core/r" "/work/wt-core/r/tests/packaging/install")
set_tests_properties([=[packaging.installed_files]=] PROPERTIES  LABELS "packaging" SKIP_RETURN_CODE "77" TIMEOUT "180" _BACKTRACE_TRIPLES "/work/wt-core/tests/packaging/CMakeLists.txt;11;add_test;/work/wt-core/tests/packaging/CMakeLists.txt;0;")
add_test([=[packaging.make_deb]=] "bash" "/work/wt-core/tests/packaging/make-deb.sh" "/work/wt-core/r" "/work/wt-core/r/tests/packaging/deb")
set_tests_properties([=[packaging.make_deb]=] PROPERTIES  FIXTURES_SETUP "zarnel_deb" LABELS "packaging" SKIP_RETURN_CODE "77" TIMEOUT "180" _BACKTRACE_TRIPLES "/work/wt-core/tests/packaging/CMakeLists.txt;14;add_test;/work/wt-core/tests/packaging/CMakeLists.txt;0;")
add_test([=[packaging.deb_contents]=] "bash" "/work/wt-core/tests/packaging/deb-contents.sh" "/work/wt-core/r/tests/packaging/deb" "1.0.0")
set_tests_properties([=[packaging.deb_contents]=] PROPERTIES  FIXTURES_REQUIRED "zarnel_deb" LABELS "packaging" SKIP_RETURN_CODE "77" TIMEOUT "180" _BACKTRACE_TRIPLES "/work/wt-core/tests/packaging/CMakeLists.txt;17;add_test;/work/wt-core/tests/packaging/CMakeLists.txt;0;")
add_test([=[packaging.deb_starts]=] "/usr/bin/python3" "/work/wt-core/tests/packaging/deb-starts.py" "/work/wt-core/r/tests/packaging/deb" "/work/wt-core/r/tests/packaging/run")
set_tests_properties([=[packaging.deb_starts]=] PROPERTIES  FIXTURES_REQUIRED "zarnel_deb" LABELS "packaging" SKIP_RETURN_CODE "77" TIMEOUT "180" _BACKTRACE_TRIPLES "/work/wt-core/tests/packaging/CMakeLists.txt;18;add_test;/work/wt-core/tests/packaging/CMakeLists.txt;0;")
