# CMake generated Testfile for 
# Source directory: /work/wt-core/packaging
# Build directory: /work/wt-core/r/packaging
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
