#!/usr/bin/env bash
# Builds zlib, libpng, libogg and libvorbis from Debian's source packages with the fuzz
# targets' own instrumentation (coverage, ASan, UBSan), so the fuzzer and the
# sanitizers see inside them. The result is cached outside the clone, in a folder
# named by the package versions and the compiler and flags, and a second run reuses
# it (change the build steps below and remove the cache by hand). Prints
# the install prefix on its last line.
#   bash fuzz/build_libs.sh
# Needs deb-src lines for apt (scripts/setup.sh adds them).
set -euo pipefail
cache_root="${QRND_FUZZ_CACHE:-/var/cache/qrnd-fuzz}"
if ! mkdir -p "$cache_root" 2>/dev/null || [ ! -w "$cache_root" ]; then
  cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/qrnd-fuzz"  # not run as root
fi
packages=(zlib libpng1.6 libogg libvorbis)
cflags="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"
# UBSan reports in the libraries go on rather than stop, so the few known, harmless
# ones can be suppressed by name (fuzz/ubsan.supp); run.sh makes every other report
# stop the run (halt_on_error).
cflags+=" -fsanitize-recover=undefined"
ldflags="-fsanitize=address,undefined"

key=""
versions=()
for p in "${packages[@]}"; do
  v=$(apt-cache showsrc --only-source "$p" 2>/dev/null | awk '/^Version:/ {print $2}' |
      sort -V | tail -1)
  if [ -z "$v" ]; then
    echo "build_libs: no source package $p (deb-src lines missing?)" >&2
    exit 1
  fi
  key+="${p}_${v#*:}-"
  versions+=("$p=$v")
done
stamp=$( (clang --version | head -1; echo "$cflags $ldflags") | sha256sum | cut -c1-12)
prefix="$cache_root/${key}${stamp}"
# A second job that wants the same libraries waits for the first one's build.
mkdir -p "$cache_root"
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/work-$$"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
trap '[ -f "$prefix/.done" ] || rm -rf "$prefix"; rm -rf "$work"' EXIT
# The source packages themselves are kept too, so a change of flags does not fetch
# them again.
mkdir -p "$cache_root/sources"
for pv in "${versions[@]}"; do
  p=${pv%%=*}
  v=${pv#*=}
  dsc="$cache_root/sources/${p}_${v#*:}.dsc"
  if [ ! -f "$dsc" ]; then
    echo "-- apt-get source $pv" >&2
    (cd "$cache_root/sources" && apt-get source --download-only -qq "$pv" >&2)
  fi
  dpkg-source -x "$dsc" "$work/$p" >/dev/null
done
cd "$work"

# One CMake build per library, static only, installed into the prefix.
build() {
  local src=$1
  shift
  echo "-- building $src" >&2
  CC=clang CFLAGS="$cflags" LDFLAGS="$ldflags" cmake -S "$src" -B "$src/build-fuzz" \
    -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" >"$src.log" 2>&1 &&
    cmake --build "$src/build-fuzz" -j2 >>"$src.log" 2>&1 &&
    cmake --install "$src/build-fuzz" >>"$src.log" 2>&1 || {
    tail -40 "$src.log" >&2
    exit 1
  }
}
# zlib's own configure script (its CMake file wants the Windows resources that the
# Debian source package leaves out).
zlib_src=zlib
echo "-- building $zlib_src" >&2
(cd "$zlib_src" && CC=clang CFLAGS="$cflags" LDFLAGS="$ldflags" ./configure --static \
  --prefix="$prefix" && make -j2 libz.a && make install) >zlib.log 2>&1 || {
  tail -40 zlib.log >&2
  exit 1
}
# Only the static zlib is linked: the fuzz targets name the .a files themselves.
build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include"
build libogg -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF
build libvorbis -DBUILD_SHARED_LIBS=OFF
touch "$prefix/.done"
echo "$prefix"
