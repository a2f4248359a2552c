# CMake generated Testfile for 
# Source directory: /work/wt-core
# Build directory: /work/wt-core/r
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("game")
subdirs("toolkit")
subdirs("ui")
subdirs("app")
subdirs("packaging")
subdirs("tests")
subdirs("bench")
