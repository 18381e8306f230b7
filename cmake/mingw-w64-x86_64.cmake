# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix thread model, for
# std::thread and std::mutex). QRND_WIN64_DEPS names the folder where
# scripts/win64-deps.sh installed the Windows builds of SDL2, SDL2_ttf, libpng, libogg
# and libvorbis; pkg-config looks there and nowhere on the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QRND_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${QRND_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QRND_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QRND_MINGW}-windres)
set(CMAKE_AR ${QRND_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${QRND_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT QRND_WIN64_DEPS AND DEFINED ENV{QRND_WIN64_DEPS})
  set(QRND_WIN64_DEPS $ENV{QRND_WIN64_DEPS})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QRND_WIN64_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${QRND_MINGW} ${QRND_WIN64_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(QRND_WIN64_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} ${QRND_WIN64_DEPS}/lib/pkgconfig:/usr/${QRND_MINGW}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
