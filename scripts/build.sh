#!/usr/bin/env bash
# Configures and builds the game, its tools, the asset set, the tests and the
# benchmarks into build/ (extra arguments go to CMake's configure step).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRND_TESTS=ON -DQRND_BENCH=ON "$@" >/dev/null
cmake --build build -j2
