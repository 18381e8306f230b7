#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test: the full suite in
# build/, then the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# the fuzz targets, the Windows build with its tests under Wine and the release
# packages, the browser build with its tests under Node and in Chromium, and last the
# Debian package installed on this machine and removed again.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each stage's wall time is printed as it ends, and the table of all of them at the
# end (also when a stage fails), so every run says where its time went. Beside it the
# processor time of the stage's commands, which does not depend on what else the
# machine runs.
STAGE_NAMES=()
STAGE_SECS=()
STAGE_CPU=()
STAGE=""
STAGE_T0=$SECONDS
STAGE_CPU0=0
RUN_T0=$SECONDS
# Processor seconds (user + system) of every command this script has waited for, in
# CPU_NOW. The shell's own `times` (a command substitution would ask a subshell).
CPU_FILE=$(mktemp)
CPU_NOW=0
cpu_now() {
  times >"$CPU_FILE"
  CPU_NOW=$(awk 'NR == 2 {
    t = 0
    for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] }
    printf "%d\n", t }' "$CPU_FILE")
}
stage_end() {
  [ -n "$STAGE" ] || return 0
  local took=$((SECONDS - STAGE_T0)) cpu
  cpu_now
  cpu=$((CPU_NOW - STAGE_CPU0))
  STAGE_NAMES+=("$STAGE")
  STAGE_SECS+=("$took")
  STAGE_CPU+=("$cpu")
  printf '== %s: %d min %02d s (processor %d s)\n' "$STAGE" $((took / 60)) $((took % 60)) "$cpu"
  STAGE=""
}
stage() {
  stage_end
  STAGE=$1
  STAGE_T0=$SECONDS
  cpu_now
  STAGE_CPU0=$CPU_NOW
  echo "== $1"
}
stage_table() {
  local status=$? i total=$((SECONDS - RUN_T0))
  stop_background
  [ $status -eq 0 ] || [ -z "$STAGE" ] || STAGE="$STAGE (failed)"
  stage_end
  echo "== Stage times (wall, processor)"
  for i in "${!STAGE_NAMES[@]}"; do
    printf '   %-58s %3d min %02d s %6d s\n' "${STAGE_NAMES[$i]}" \
      $((STAGE_SECS[i] / 60)) $((STAGE_SECS[i] % 60)) "${STAGE_CPU[$i]}"
  done
  cpu_now
  rm -f "$CPU_FILE"
  printf '   %-58s %3d min %02d s %6d s\n' "whole test command" $((total / 60)) $((total % 60)) \
    "$CPU_NOW"
}
trap stage_table EXIT

# The libraries the fuzz targets, the Windows and the browser builds link are built from
# Debian's source packages once per machine (cached outside the clone). On a new machine
# they are built in the background from the start, at the lowest priority, on what the
# stages before them leave of the processors (much of the suite, the soak, the fuzz runs
# and the Wine tests keep one processor busy at most); their stages then wait for them.
mkdir -p build-logs
declare -A BACKGROUND=()
background() {
  local name=$1
  shift
  nice -n 19 "$@" >"build-logs/$name.log" 2>&1 &
  BACKGROUND[$name]=$!
}
wait_background() {
  wait "${BACKGROUND[$1]}" || { tail -n 40 "build-logs/$1.log"; echo "$1 failed" >&2; return 1; }
}
# Tests that mostly wait (on a window, a browser, Wine) leave a processor idle: such a
# chain runs beside the stages that follow, at normal priority, into build-logs/NAME.log,
# and the stage that waits for it shows its log.
beside() {
  local name=$1
  shift
  "$@" >"build-logs/$name.log" 2>&1 &
  BACKGROUND[$name]=$!
}
wait_beside() {
  local status=0
  wait "${BACKGROUND[$1]}" || status=$?
  cat "build-logs/$1.log"
  [ $status -eq 0 ] || { echo "$1 failed (status $status)" >&2; return 1; }
}
# A run that stops early stops the background builds with all their processes (they stay
# in this session: a session of their own would escape the low priority).
kill_tree() {
  local child
  for child in $(pgrep -P "$1"); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
stop_background() {
  local pid
  for pid in "${BACKGROUND[@]}"; do kill_tree "$pid"; done
}

stage "Set-up: the packages the tests need"
bash scripts/setup.sh test

background fuzz-libs bash fuzz/build_libs.sh
background win64-libs bash scripts/win64-deps.sh
background web-libs bash scripts/web-deps.sh

stage "Build: game, tools, asset set, tests, benchmarks"
bash scripts/build.sh

stage "Test suite"
(cd build && ctest --output-on-failure -j2 --timeout 600)

stage "Sanitizer build (ASan + UBSan)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQRND_SANITIZE=ON -DQRND_ASSETS=OFF \
  -DQRND_BENCH=OFF -DQRND_WERROR=ON "${CACHE_LAUNCHER[@]}" >/dev/null
# What the unit tests and the soak run, and nothing else.
cmake --build build-asan -j2 --target unit_tests qrnd-headless

stage "Unit tests under ASan + UBSan"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j2 -L unit --timeout 600)

stage "Autoplay soak, 2 minutes (ASan + UBSan runner), beside the fuzz targets, 20 s each"
# One processor each: the soak plays for its two minutes while the fuzz targets run.
beside soak bash scripts/soak.sh 120 build-asan/qrnd-headless build build-asan/soak 30
wait_background fuzz-libs
bash fuzz/run.sh 20
wait_beside soak

stage "Windows libraries (waiting for the background build)"
wait_background win64-libs

stage "Windows build and release packages"
# The Linux build cross-builds the Windows game into build/win64 and packages both.
cmake -S . -B build -DQRND_WIN64=ON >/dev/null
cmake --build build -j2 --target package

stage "Browser libraries (waiting for the background build)"
wait_background web-libs

# The browser build and its tests run beside the Wine, installer and package stages
# (the build is done with build/ by now; the page tests wait on Chromium much of the time).
browser_build_and_tests() {
  set -e
  # The Wine stages keep their processor first.
  renice -n 5 -p "$BASHPID" >/dev/null
  local t0=$SECONDS
  bash scripts/web-build.sh build-web build
  (. scripts/web-env.sh && cmake --build build-web -j2 --target qrnd-headless qrnd-mathcheck)
  echo "-- browser build: $((SECONDS - t0)) s"
  t0=$SECONDS
  bash tests/web/web_tests.sh build build-web
  echo "-- browser tests: $((SECONDS - t0)) s"
}
beside browser browser_build_and_tests

stage "Windows tests under Wine"
bash tests/win64/wine_tests.sh build build/win64 build/qrnd-*-win64.zip

stage "Windows installer under Wine"
bash tests/win64/installer_tests.sh build/qrnd-*-win64-setup.exe

stage "Linux release package"
bash tests/package/linux_package.sh build/qrnd-*-linux-x86_64.tar.gz

stage "Debian package: lintian, installed with apt-get, played, removed"
bash tests/package/debian_package.sh build/qrnd_*_amd64.deb

stage "Browser build and tests (beside the stages since the Windows build)"
wait_beside browser
