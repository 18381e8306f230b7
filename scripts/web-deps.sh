#!/usr/bin/env bash
# Builds the browser (WebAssembly) libraries the game links, with Debian's emscripten,
# from Debian's own source packages: zlib, libpng, libogg, libvorbis, FreeType, SDL2
# and SDL2_ttf. They land in a cache outside the clone keyed by the source versions,
# the compiler and this recipe, so a second build reuses them; emscripten's own
# system libraries (its C library, C++ runtime) are built once into the same cache.
# Prints the install prefix as its last line; progress goes to stderr.
#
# Usage: web-deps.sh        (QRND_WEB_CACHE overrides /var/cache/qrnd-web)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
CACHE=${QRND_WEB_CACHE:-/var/cache/qrnd-web}
RECIPE=1  # raise when the build options below change

log() { echo "web-deps: $*" >&2; }
die() { log "FAIL: $*"; exit 1; }

# shellcheck source=web-env.sh
. "$ROOT/scripts/web-env.sh"

# shellcheck source=library-cache.sh
. "$ROOT/scripts/library-cache.sh"
library_cache "the browser libraries" "$CACHE" "em$(dpkg-query -W -f='${Version}' emscripten)" \
    "$RECIPE" zlib libpng1.6 libogg libvorbis freetype libsdl2 libsdl2-ttf
library_fetch

# Configure checks compile without linking: an emscripten link of each test program
# costs seconds, and the C library's headers already say what it has.
LIBRARY_CONFIGURE=(emcmake cmake -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF)

# zlib's own configure: its CMake build makes a shared and a static libz.a at once.
if [ ! -f "$DIR/.built-zlib" ]; then
    log "zlib"
    (
        cd "$(library_srcdir zlib)" && emconfigure ./configure --static --prefix="$PREFIX" &&
            emmake make -j2 libz.a && emmake make install
    ) >"$DIR/build-zlib.log" 2>&1 || { tail -n 40 "$DIR/build-zlib.log" >&2; die "zlib failed"; }
    touch "$DIR/.built-zlib"
fi
# libogg measures its integer types by running programs, which this machine's Node
# cannot start as emscripten makes them: WebAssembly's sizes are given instead.
ogg_sizes=()
for t in INT16:2 UINT16:2 U_INT16:2 SHORT:2 INT32:4 UINT32:4 U_INT32:4 INT:4 LONG:4 \
    INT64:8 LONG_LONG:8; do
    ogg_sizes+=(-DHAVE_${t%:*}_SIZE=TRUE -D${t%:*}_SIZE=${t#*:})
done
library_build ogg "$(library_srcdir libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${ogg_sizes[@]}"
library_build vorbis "$(library_srcdir libvorbis)" -DBUILD_TESTING=OFF -DOGG_ROOT="$PREFIX"
library_build png "$(library_srcdir libpng)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DZLIB_ROOT="$PREFIX"
# FreeType reads compressed fonts with the zlib above: its own copy would clash with it
# in the one static link.
library_build freetype "$(library_srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_ROOT="$PREFIX"
library_build sdl2 "$(library_srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF
library_build sdl2_ttf "$(library_srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# SDL2_ttf writes its pkg-config file only for a shared library.
cat >"$PREFIX/lib/pkgconfig/SDL2_ttf.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_ttf
Description: TrueType font library for SDL2
Version: 2
Requires: sdl2
Requires.private: freetype2
Libs: -L\${libdir} -lSDL2_ttf
Cflags: -I\${includedir}/SDL2
EOF

library_done
