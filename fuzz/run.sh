#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz (clang), writes the seed corpus and runs each
# target for SECONDS (default 20). Findings (crash-*, leak-*, timeout-*) are written to
# build-fuzz/findings/; the script fails when a target finds anything.
#   bash fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRND_FUZZ=ON \
  -DQRND_TESTS=OFF -DQRND_BENCH=OFF -DQRND_ASSETS=OFF >/dev/null
cmake --build build-fuzz -j2 --target fuzz_all
mkdir -p build-fuzz/findings
build-fuzz/fuzz_seeds build-fuzz/seeds
status=0
for target in archive decode save replay; do
  mkdir -p "build-fuzz/corpus/$target"
  echo "-- fuzz_$target for ${seconds} s"
  if ! "build-fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
      "build-fuzz/corpus/$target" "build-fuzz/seeds/$target" \
      >"build-fuzz/fuzz_$target.log" 2>&1; then
    status=1
    tail -40 "build-fuzz/fuzz_$target.log"
  fi
  grep -E "^stat::number_of_executed_units|^#[0-9]+ +DONE" "build-fuzz/fuzz_$target.log" || true
done
exit $status
