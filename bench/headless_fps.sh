#!/usr/bin/env bash
# Speed of the headless runner: runs the whole game for a fixed number of frames over
# a fixed script (display prompt, loading screen, logo, title) and prints frames per
# second of wall time, best of a few runs.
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

best=""
for run in $(seq "$RUNS"); do
    start=$(date +%s%N)
    "$RUNNER" --frames "$FRAMES" --script "$HERE/headless_fps.script" --seed 1 --workdir "$WORK" \
        --dump "$((FRAMES - 1)):$WORK/last.json"
    end=$(date +%s%N)
    [ -s "$WORK/last.json" ] || { echo "headless_fps: the run ended before frame $((FRAMES - 1))" >&2; exit 1; }
    fps=$(awk -v f="$FRAMES" -v ns="$((end - start))" 'BEGIN { printf "%.1f", f / (ns / 1e9) }')
    echo "run $run: $FRAMES frames in $(awk -v ns="$((end - start))" 'BEGIN { printf "%.3f", ns / 1e9 }') s: $fps frames/s"
    if [ -z "$best" ] || awk -v a="$fps" -v b="$best" 'BEGIN { exit !(a > b) }'; then
        best=$fps
    fi
done
echo "headless_fps: best $best frames/s ($FRAMES frames, whole process)"
