#!/usr/bin/env bash
# Speed of the headless runner: runs the whole game for a fixed number of frames over
# a fixed script (display prompt, loading screen with every asset decoded, logos,
# title) and prints frames per second of wall time and of processor time (user +
# system, all threads), best of a few runs. On a shared machine the processor figure
# is the steadier one.
#
# Usage: bench/headless_fps.sh [BUILD_DIR] [FRAMES] [RUNS]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=${1:-$HERE/../build}
FRAMES=${2:-3000}
RUNS=${3:-3}
RUNNER=$BUILD/qrnd-headless
[ -x "$RUNNER" ] || { echo "headless_fps: no runner at $RUNNER (build the qrnd-headless target)" >&2; exit 1; }

WORK=$(mktemp -d /tmp/qrnd-bench-XXXXXX)
trap 'rm -rf "$WORK"' EXIT

best_wall=0
best_cpu=0
TIMEFORMAT='%R %U %S'
for run in $(seq "$RUNS"); do
    rm -f "$WORK/last.json"
    times=$( { time "$RUNNER" --frames "$FRAMES" --script "$HERE/headless_fps.script" --seed 1 \
        --workdir "$WORK" --dump "$((FRAMES - 1)):$WORK/last.json" >/dev/null 2>"$WORK/err"; } 2>&1 )
    [ -s "$WORK/last.json" ] || { cat "$WORK/err" >&2; echo "headless_fps: the run ended before frame $((FRAMES - 1))" >&2; exit 1; }
    read -r wall user sys <<<"$times"
    line=$(awk -v f="$FRAMES" -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
        printf "%.1f %.1f %.2f %.2f", f / w, f / (u + s), w, u + s }')
    read -r fps_wall fps_cpu secs_wall secs_cpu <<<"$line"
    echo "run $run: $FRAMES frames, ${secs_wall} s wall ($fps_wall frames/s), ${secs_cpu} s processor ($fps_cpu frames/s)"
    best_wall=$(awk -v a="$fps_wall" -v b="$best_wall" 'BEGIN { print (a > b) ? a : b }')
    best_cpu=$(awk -v a="$fps_cpu" -v b="$best_cpu" 'BEGIN { print (a > b) ? a : b }')
done
echo "headless_fps: best $best_wall frames/s wall, $best_cpu frames/s of processor time ($FRAMES frames, whole process, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg))"
