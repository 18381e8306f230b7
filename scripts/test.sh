#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test: the full suite in
# build/, then the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# the fuzz targets, the Windows build with its tests under Wine and the release
# packages, the browser build with its tests under Node and in Chromium, and last the
# Debian package installed on this machine and removed again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/build.sh

echo "== Test suite"
(cd build && ctest --output-on-failure -j2 --timeout 600)

echo "== Unit tests under ASan + UBSan"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQRND_SANITIZE=ON -DQRND_ASSETS=OFF \
  -DQRND_BENCH=OFF >/dev/null
cmake --build build-asan -j2
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j2 -L unit --timeout 600)

echo "== Autoplay soak, 2 minutes (ASan + UBSan runner, the asset set of build/)"
cmake --build build-asan -j2 --target qrnd-headless
bash scripts/soak.sh 120 build-asan/qrnd-headless build build-asan/soak 30

echo "== Fuzz targets, 20 s each (clang, ASan + UBSan)"
bash fuzz/run.sh 20

echo "== Windows build, release packages, tests under Wine"
# The Linux build cross-builds the Windows game into build/win64 and packages both.
cmake -S . -B build -DQRND_WIN64=ON >/dev/null
cmake --build build -j2 --target package
bash tests/win64/wine_tests.sh build build/win64 build/qrnd-*-win64.zip
bash tests/win64/installer_tests.sh build/qrnd-*-win64-setup.exe
bash tests/package/linux_package.sh build/qrnd-*-linux-x86_64.tar.gz

echo "== Browser build, its runner under Node, the page in a headless Chromium"
bash scripts/web-build.sh build-web build
(. scripts/web-env.sh && cmake --build build-web -j2 --target qrnd-headless qrnd-mathcheck)
bash tests/web/web_tests.sh build build-web

echo "== Debian package: lintian, installed with apt-get, played, removed"
bash tests/package/debian_package.sh build/qrnd_*_amd64.deb
