#!/usr/bin/env bash
# Builds the Windows (x86_64, mingw-w64) libraries the game links, from Debian's own
# source packages: libogg, libvorbis, libpng (with mingw's zlib), FreeType, SDL2 and
# SDL2_ttf. They land in a cache outside the clone keyed by the source versions, the
# compiler and this recipe, so a second build reuses them. Prints the install prefix
# as its last line; progress goes to stderr.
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

SOURCES=(libogg libvorbis libpng1.6 freetype libsdl2 libsdl2-ttf)
key=""
for s in "${SOURCES[@]}"; do
    v=$(apt-cache showsrc --only-source "$s" 2>/dev/null | awk '/^Version:/ {print $2}' |
        sort -V | tail -n1)
    [ -n "$v" ] || die "no source package $s: deb-src lines missing? (scripts/setup.sh adds them)"
    key+="${s}_${v}-"
done
gcc_version=$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)
key+="gcc${gcc_version}-r${RECIPE}"
key=${key//[^A-Za-z0-9._+-]/_}
DIR=$CACHE/$key
PREFIX=$DIR/prefix

if [ -f "$DIR/.done" ]; then
    log "cached in $DIR"
    echo "$PREFIX"
    exit 0
fi

log "building into $DIR"
rm -rf "$DIR"
mkdir -p "$DIR/src" "$PREFIX"
cd "$DIR/src"
for s in "${SOURCES[@]}"; do
    apt-get source -qq --only-source "$s" >"$DIR/src/$s.fetch.log" 2>&1 ||
        { cat "$DIR/src/$s.fetch.log" >&2; die "apt-get source $s failed"; }
done

# source folder of a package: the unpacked top folder whose name starts with the name
srcdir() {
    find "$DIR/src" -mindepth 1 -maxdepth 1 -type d -iname "$1*" | sort | head -n1
}

# cmake_build NAME SOURCE_DIR [OPTIONS...]
cmake_build() {
    local name=$1 src=$2
    shift 2
    log "$name"
    local b=$DIR/build/$name
    {
        cmake -S "$src" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
            -DQRND_WIN64_DEPS="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" "$@" &&
            cmake --build "$b" -j2 && cmake --install "$b"
    } >"$DIR/build-$name.log" 2>&1 || { tail -n 40 "$DIR/build-$name.log" >&2; die "$name failed"; }
}

cmake_build ogg "$(srcdir libogg)" -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_build vorbis "$(srcdir libvorbis)" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF \
    -DOGG_ROOT="$PREFIX"
cmake_build png "$(srcdir libpng)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
cmake_build freetype "$(srcdir freetype)" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON
cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
cmake_build sdl2_ttf "$(srcdir libsdl2-ttf)" -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

rm -rf "$DIR/build"
printf '%s\n' "$key" >"$DIR/versions.txt"
touch "$DIR/.done"
log "done"
echo "$PREFIX"
