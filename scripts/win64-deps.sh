#!/usr/bin/env bash
# Builds the Windows (x86_64, mingw-w64) libraries the game links, from Debian's own
# source packages: libogg, libvorbis, libpng (with mingw's zlib), FreeType, SDL2 and
# SDL2_ttf. They land in a cache outside the clone keyed by the source versions, the
# compiler and this recipe, so a second build reuses them (scripts/library-cache.sh);
# two jobs started together build them once. Prints the install prefix as its last
# line; progress goes to stderr.
#
# Usage: win64-deps.sh        (QRND_WIN64_CACHE overrides /var/cache/qrnd-win64)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
CACHE=${QRND_WIN64_CACHE:-/var/cache/qrnd-win64}
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
RECIPE=3  # raise when the build options below change

log() { echo "win64-deps: $*" >&2; }
die() { log "FAIL: $*"; exit 1; }

command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
    die "the mingw-w64 compiler is missing (scripts/setup.sh installs it)"

# shellcheck source=library-cache.sh
. "$ROOT/scripts/library-cache.sh"
library_cache "the Windows libraries" "$CACHE" "gcc$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)" \
    "$RECIPE" libogg libvorbis libpng1.6 freetype libsdl2 libsdl2-ttf
library_fetch

LIBRARY_CONFIGURE=(cmake -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DQRND_WIN64_DEPS="$PREFIX")
library_build ogg "$(library_srcdir libogg)" -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
library_build vorbis "$(library_srcdir libvorbis)" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF \
    -DOGG_ROOT="$PREFIX"
library_build png "$(library_srcdir libpng)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
library_build freetype "$(library_srcdir freetype)" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON
library_build sdl2 "$(library_srcdir libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
library_build sdl2_ttf "$(library_srcdir libsdl2-ttf)" -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
library_done
