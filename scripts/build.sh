#!/usr/bin/env bash
# Configures and builds the game, its tools, the asset set, the tests and the
# benchmarks into build/ (extra arguments go to CMake's configure step).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=compiler-cache.sh
. scripts/compiler-cache.sh
# Warnings are errors in the project's own builds (QRND_WERROR is off for anyone else's).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRND_TESTS=ON -DQRND_BENCH=ON \
  -DQRND_WERROR=ON "${CACHE_LAUNCHER[@]}" "$@" >/dev/null
cmake --build build -j2
