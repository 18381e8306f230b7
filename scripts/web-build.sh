#!/usr/bin/env bash
# Builds the game for the browser with Debian's emscripten and the libraries
# scripts/web-deps.sh builds (cached outside the clone), and lays out the page:
#   OUT/web/                    index.html, page.js, tabs.js, storage.js, savefile.js,
#                               page.css, qrnd.js, qrnd.wasm,
#                               data.QOVRAX, fonts/, files.json, licences/, README.md
#   OUT/qrnd-<version>-web.zip  the same folder, as qrnd-<version>-web/
# The asset archive, the fonts and their licences come from the Linux build in
# LINUX_BUILD (default build/, configured and built as far as needed), as the desktop
# packages carry them. Any static web server serves the folder:
#   python3 -m http.server -d OUT/web 8000
#
# Usage: web-build.sh [OUT [LINUX_BUILD]]      (default build-web, build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$ROOT/build-web}
LINUX=${2:-$ROOT/build}
# Absolute, as the steps below change folder (the test command names them relatively).
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
case $LINUX in /*) ;; *) LINUX=$PWD/$LINUX ;; esac
bash "$ROOT/scripts/setup.sh" web >&2
DEPS=$(bash "$ROOT/scripts/web-deps.sh" | tail -n1)
# shellcheck source=web-env.sh
. "$ROOT/scripts/web-env.sh"

# shellcheck source=compiler-cache.sh
. "$ROOT/scripts/compiler-cache.sh"
# Configure checks compile without linking, as for the libraries (scripts/web-deps.sh).
emcmake cmake -S "$ROOT" -B "$OUT" -G Ninja -DQRND_WEB_DEPS="$DEPS" \
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DCMAKE_BUILD_TYPE=Release -DQRND_TESTS=OFF -DQRND_BENCH=OFF -DQRND_ASSETS=OFF \
    -DQRND_WERROR=ON "${CACHE_LAUNCHER[@]}" >/dev/null
cmake --build "$OUT" -j2 --target qrnd
VERSION=$(sed -n 's/^QRND_VERSION:STRING=//p' "$OUT/CMakeCache.txt")

# What the desktop packages carry beside the game: the archive, the fonts, the
# licences and the README, from the Linux build's own packaging.
if [ ! -f "$LINUX/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$LINUX" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRND_TESTS=OFF \
        -DQRND_BENCH=OFF >/dev/null
fi
cmake --build "$LINUX" -j2 --target qrnd package_archive
STAGE=$OUT/linux-package
rm -rf "$STAGE"
cmake --install "$LINUX" --component linux --prefix "$STAGE" >/dev/null

PAGE=$OUT/web
rm -rf "$PAGE"
mkdir -p "$PAGE/licences"
cp "$ROOT"/src/platform/web/{index.html,page.js,tabs.js,storage.js,savefile.js,page.css} "$PAGE/"
cp "$OUT/qrnd.js" "$OUT/qrnd.wasm" "$STAGE/data.QOVRAX" "$STAGE/README.md" "$PAGE/"
cp -r "$STAGE/fonts" "$PAGE/"
cp "$STAGE"/licences/fonts-*.txt "$PAGE/licences/"
# The licences of what the game is built from: the libraries' Debian copyright files
# and emscripten's (its C library and C++ runtime are in qrnd.wasm).
for src in "$DEPS"/../src/*/debian/copyright; do
    name=$(basename "$(dirname "$(dirname "$src")")")
    cp "$src" "$PAGE/licences/${name%%-[0-9]*}.txt"
done
cp /usr/share/doc/emscripten/copyright "$PAGE/licences/emscripten.txt"

# files.json: what the page downloads before the game starts, with the sizes its
# loading bar adds up.
(cd "$PAGE" && python3 - <<'EOF'
import json, os
paths = ["qrnd.wasm", "data.QOVRAX"]
paths += sorted(os.path.join("fonts", f) for f in os.listdir("fonts"))
with open("files.json", "w") as out:
    json.dump([{"path": p, "size": os.path.getsize(p)} for p in paths], out, indent=1)
EOF
)

ZIP=$OUT/qrnd-$VERSION-web.zip
rm -f "$ZIP"
(cd "$OUT" && rm -rf "qrnd-$VERSION-web" && cp -r web "qrnd-$VERSION-web" &&
    python3 -m zipfile -c "$ZIP" "qrnd-$VERSION-web" && rm -rf "qrnd-$VERSION-web")
echo "web-build: $PAGE ($(du -sm "$PAGE" | cut -f1) MB) and $ZIP"
