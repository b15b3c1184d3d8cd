# Cross-compiling the console programs (buildimg, vx_check) for Windows with Debian's
# mingw-w64. VORTOOL_MINGW_ARCH picks the target: i686 (32-bit, the default) or x86_64.
# The -posix compilers are used: their C++ library has std::thread and std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT VORTOOL_MINGW_ARCH)
  set(VORTOOL_MINGW_ARCH i686)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${VORTOOL_MINGW_ARCH})
set(triplet ${VORTOOL_MINGW_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# No DLLs to carry: the C and C++ runtimes and winpthreads are linked into each program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s") # no symbols in the shipped programs
