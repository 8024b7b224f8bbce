# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The posix flavour of the compilers,
# because Qt and the program use std::thread and std::mutex, which the win32 flavour lacks.
#
# Qt itself is built with this file directly. The program is configured with the cross-built Qt's
# own toolchain file, which loads this one and adds Qt's folder to the search roots:
#   cmake -DCMAKE_TOOLCHAIN_FILE=<qt>/lib/cmake/Qt6/qt.toolchain.cmake \
#         -DQT_CHAINLOAD_TOOLCHAIN_FILE=<this file> ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw_triplet}-windres)

# Headers, libraries and packages for Windows only; programs (moc, rcc, wine) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config knows nothing of cross-compiling: without this it hands out the host's libraries
# (xcb, for one) as if they were Windows ones.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${_mingw_triplet}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Lets try_run and the tests run the Windows programs on this machine.
find_program(_mingw_wine NAMES wine64 wine)
if(_mingw_wine)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${_mingw_wine})
endif()
