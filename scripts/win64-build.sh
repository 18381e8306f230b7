#!/usr/bin/env bash
# Cross-builds the game and the headless runner for 64-bit Windows into DIR (default
# build-win64), with the libraries scripts/win64-deps.sh builds (cached outside the
# clone). The DLLs and fonts are copied beside the executables; the asset set and the
# icon (QRND_WIN64_ICON, by default build/icons/qrnd.ico when the Linux build drew it)
# come from the Linux build. QRND_VERSION, when set, is the version the executables carry.
#
# Usage: win64-build.sh [DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$ROOT/build-win64}
DEPS=$(bash "$ROOT/scripts/win64-deps.sh" | tail -n1)
# shellcheck source=compiler-cache.sh
. "$ROOT/scripts/compiler-cache.sh"
ICON=${QRND_WIN64_ICON:-$ROOT/build/icons/qrnd.ico}
[ -f "$ICON" ] || ICON=""
VERSION=()
[ -z "${QRND_VERSION:-}" ] || VERSION=(-DQRND_VERSION="$QRND_VERSION")
cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DQRND_WIN64_DEPS="$DEPS" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRND_TESTS=OFF \
    -DQRND_BENCH=OFF -DQRND_ASSETS=OFF -DQRND_WIN64_ICON="$ICON" "${VERSION[@]}" \
    -DQRND_WERROR=ON "${CACHE_LAUNCHER[@]}" >/dev/null
cmake --build "$OUT" -j2

# The licences of what the Windows package carries: the libraries' Debian copyright
# files and the mingw-w64 runtime's.
mkdir -p "$OUT/licences"
for src in "$DEPS"/../src/*/debian/copyright; do
    name=$(basename "$(dirname "$(dirname "$src")")")
    cp "$src" "$OUT/licences/${name%%-[0-9]*}.txt"
done
for pkg in mingw-w64-common gcc-mingw-w64-base; do
    cp "/usr/share/doc/$pkg/copyright" "$OUT/licences/$pkg.txt"
done
