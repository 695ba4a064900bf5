# Cross-building the Windows program on Debian with MinGW-w64 (packages
# g++-mingw-w64-x86-64-posix, binutils-mingw-w64-x86-64, libz-mingw-w64-dev).
# The only file of the build that knows it runs on a Linux host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELV_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix flavour: C++11 threads and std::mutex through winpthreads, which
# the win32 flavour lacks; linked statically below like the rest.
set(CMAKE_C_COMPILER ${ZELV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELV_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${ZELV_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZELV_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${ZELV_MINGW_TRIPLE}-objdump CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${ZELV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file to copy: no libstdc++, libgcc or winpthread DLL beside the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# zlib's import library would tie the program to zlib1.dll; the archive is
# linked in instead.
set(ZLIB_USE_STATIC_LIBS ON)
set(ZLIB_LIBRARY /usr/${ZELV_MINGW_TRIPLE}/lib/libz.a CACHE FILEPATH "zlib, linked statically")
set(ZLIB_INCLUDE_DIR /usr/${ZELV_MINGW_TRIPLE}/include CACHE PATH "")

# Test programs run under Wine, in the build's private prefix.  The wrapper
# is written into the build folder when configuring (cmake/Windows.cmake).
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run.sh" CACHE FILEPATH
      "Runs a cross-built program under Wine in the build's own prefix")
endif()
