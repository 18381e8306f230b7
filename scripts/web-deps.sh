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

SOURCES=(zlib libpng1.6 libogg libvorbis freetype libsdl2 libsdl2-ttf)
key=""
for s in "${SOURCES[@]}"; do
    v=$(apt-cache showsrc --only-source "$s" 2>/dev/null | awk '/^Version:/ {print $2}' |
        sort -V | tail -n1)
    [ -n "$v" ] || die "no source package $s: deb-src lines missing? (scripts/setup.sh adds them)"
    key+="${s}_${v}-"
done
em_version=$(dpkg-query -W -f='${Version}' emscripten)
key+="em${em_version}-r${RECIPE}"
key=${key//[^A-Za-z0-9._+-]/_}
DIR=$CACHE/$key
PREFIX=$DIR/prefix

if [ -f "$DIR/.done" ]; then
    log "cached in $DIR"
    echo "$PREFIX"
    exit 0
fi

# A build that was cut short goes on from the last library it finished.
log "building into $DIR"
if [ ! -f "$DIR/.fetched" ]; then
    rm -rf "$DIR"
    mkdir -p "$DIR/src" "$PREFIX"
    cd "$DIR/src"
    for s in "${SOURCES[@]}"; do
        apt-get source -qq --only-source "$s" >"$DIR/src/$s.fetch.log" 2>&1 ||
            { cat "$DIR/src/$s.fetch.log" >&2; die "apt-get source $s failed"; }
    done
    touch "$DIR/.fetched"
fi
cd "$DIR/src"

# source folder of a package: the unpacked top folder whose name starts with the name
srcdir() {
    find "$DIR/src" -mindepth 1 -maxdepth 1 -type d -iname "$1*" | sort | head -n1
}

# cmake_build NAME SOURCE_DIR [OPTIONS...]
# Configure checks compile without linking: an
# emscripten link of each test program costs seconds, and the C library's headers
# already say what it has.
cmake_build() {
    local name=$1 src=$2
    shift 2
    [ -f "$DIR/.built-$name" ] && return 0
    log "$name"
    local b=$DIR/build/$name
    rm -rf "$b"
    {
        emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY \
            -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
            -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" &&
            cmake --build "$b" -j2 && cmake --install "$b"
    } >"$DIR/build-$name.log" 2>&1 || { tail -n 40 "$DIR/build-$name.log" >&2; die "$name failed"; }
    touch "$DIR/.built-$name"
}

# zlib's own configure: its CMake build makes a shared and a static libz.a at once.
if [ ! -f "$DIR/.built-zlib" ]; then
    log "zlib"
    {
        cd "$(srcdir zlib)" && emconfigure ./configure --static --prefix="$PREFIX" &&
            emmake make -j2 libz.a && emmake make install
    } >"$DIR/build-zlib.log" 2>&1 || { tail -n 40 "$DIR/build-zlib.log" >&2; die "zlib failed"; }
    touch "$DIR/.built-zlib"
    cd "$DIR/src"
fi
# libogg measures its integer types by running programs, which this machine's Node
# cannot start as emscripten makes them: WebAssembly's sizes are given instead.
ogg_sizes=()
for t in INT16:2 UINT16:2 U_INT16:2 SHORT:2 INT32:4 UINT32:4 U_INT32:4 INT:4 LONG:4 \
    INT64:8 LONG_LONG:8; do
    ogg_sizes+=(-DHAVE_${t%:*}_SIZE=TRUE -D${t%:*}_SIZE=${t#*:})
done
cmake_build ogg "$(srcdir libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${ogg_sizes[@]}"
cmake_build vorbis "$(srcdir libvorbis)" -DBUILD_TESTING=OFF -DOGG_ROOT="$PREFIX"
cmake_build png "$(srcdir libpng)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DZLIB_ROOT="$PREFIX"
# FreeType reads compressed fonts with the zlib above: its own copy would clash with it
# in the one static link.
cmake_build freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_ROOT="$PREFIX"
cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF
cmake_build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF \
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

rm -rf "$DIR/build"
printf '%s\n' "$key" >"$DIR/versions.txt"
touch "$DIR/.done"
log "done"
echo "$PREFIX"
