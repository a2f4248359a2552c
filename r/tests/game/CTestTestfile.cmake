# CMake generated Testfile for 
# Source directory: /work/wt-core/tests/game
# Build directory: /work/wt-core/r/tests/game
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-core/r/tests/game/game_tests[1]_include.cmake")
