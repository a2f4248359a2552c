# Cross-builds the Windows program on Debian with MinGW-w64 (64-bit only: a 32-bit exe does
# not run under Debian's 64-bit Wine). The posix thread model is the one whose C++ runtime
# has std::thread and friends; everything is linked statically so the exe needs no DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No link time in the PE header (nor in its checksum), so that a build of the same source
# gives the same exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")

# Windows test programs run here under Wine.
find_program(ZARNEL_WINE wine)
if(ZARNEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZARNEL_WINE})
endif()
