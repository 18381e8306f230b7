#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz (clang) over zlib, libpng, libogg and libvorbis
# built with the same instrumentation (fuzz/build_libs.sh, cached outside the clone),
# writes the seed corpus and runs each target for SECONDS (default 20), or until it has
# made RUNS executions when that comes first. Findings (crash-*, leak-*, timeout-*) are
# written to build-fuzz/findings/; the script fails when a target finds anything.
#   bash fuzz/run.sh [SECONDS [RUNS]]
# The long campaign: bash fuzz/run.sh 3600 10000000 (an hour or ten million runs each).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
runs="${2:--1}"
libs=$(bash fuzz/build_libs.sh | tail -1)
# shellcheck source=../scripts/compiler-cache.sh
. scripts/compiler-cache.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRND_FUZZ=ON \
  -DQRND_FUZZ_LIBS="$libs" -DQRND_TESTS=OFF -DQRND_BENCH=OFF -DQRND_ASSETS=OFF \
  -DQRND_WERROR=ON "${CACHE_LAUNCHER[@]}" >/dev/null
cmake --build build-fuzz -j2 --target fuzz_all
mkdir -p build-fuzz/findings
build-fuzz/fuzz_seeds build-fuzz/seeds
# Inputs that once crashed a reader are seeds too (the unit tests replay them).
mkdir -p build-fuzz/seeds/ogg
cp tests/platform/corpus/ogg/* build-fuzz/seeds/ogg/
# Small whole files only: every pass decodes the file's opening, and the smaller the
# input the more of it the fuzzer reaches.
for dir in /usr/share/sounds/freedesktop/stereo build/data/sound/se; do
  if [ -d "$dir" ]; then
    find -L "$dir" -type f -size -12k \( -name '*.oga' -o -name '*.ogg' \) \
      -exec cp {} build-fuzz/seeds/ogg/ \;
  fi
done
# Pictures of every colour type, depth and interlacing, and damaged ones, where the
# shared test data is at hand.
for dir in ../shared/testdata/png ../../shared/testdata/png; do
  if [ -d "$dir" ]; then
    find -L "$dir" -type f -name '*.png' -size -64k -exec cp {} build-fuzz/seeds/png/ \;
    break
  fi
done
# The compiled catalogues of the asset set, when it has been built.
mkdir -p build-fuzz/seeds/mo
if [ -d build/data/lang ]; then
  cp build/data/lang/*.mo build-fuzz/seeds/mo/ 2>/dev/null || true
fi
# UBSan stops at any report, except the known harmless ones inside the libraries.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/fuzz/ubsan.supp"
status=0
for target in archive decode save ogg png replay mo; do
  mkdir -p "build-fuzz/corpus/$target"
  echo "-- fuzz_$target for ${seconds} s"
  # Sound files are decoded in part on every run: short inputs keep it fast.
  max_len=65536
  [ "$target" = ogg ] && max_len=16384
  if ! "build-fuzz/fuzz_$target" -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048 \
      -max_len="$max_len" -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
      "build-fuzz/corpus/$target" "build-fuzz/seeds/$target" \
      >"build-fuzz/fuzz_$target.log" 2>&1; then
    status=1
    tail -40 "build-fuzz/fuzz_$target.log"
  fi
  grep -E "^stat::number_of_executed_units|^#[0-9]+[[:space:]]+DONE" "build-fuzz/fuzz_$target.log" || true
done
exit $status
