# A release build leaves no trace of where it was built: the source and build folders are
# renamed in debug information, __FILE__ and the like, so that the same commit built in
# another folder gives the same bytes. Off for everyday builds, whose compiler caches are
# shared between checkouts at different paths.
option(ZARNEL_REPRODUCIBLE "Build without the source and build folders' paths in the output" OFF)
if(NOT ZARNEL_REPRODUCIBLE)
  return()
endif()
# GCC tries the last map first, and the build folder may lie inside the source folder.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
