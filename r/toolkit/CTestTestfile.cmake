# CMake generated Testfile for 
# Source directory: /work/wt-core/toolkit
# Build directory: /work/wt-core/r/toolkit
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("qt")
