# CMake generated Testfile for 
# Source directory: /work/wt-core/ui
# Build directory: /work/wt-core/r/ui
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
