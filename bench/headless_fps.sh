#!/usr/bin/env bash
# Speed of the headless runner.
#
# 1. The whole game for a fixed number of frames over a fixed script (display prompt,
#    loading screen with every asset decoded, logos, title): frames per second of wall
#    time and of processor time (user + system, all threads), best of a few runs.
# 2. Processor time of one frame at the title and in the tutorial battle (walking,
#    firing, enemies coming in), with no screenshot asked: the difference between a
#    long and a short run of the same script, so loading drops out. Measured side by
#    side, in the same loop, with the runner drawing every frame (--draw-every-frame,
#    the way every frame was drawn before) and, when BASELINE names an older runner,
#    with that one. Target: frames drawn on demand at least 20 times faster. On a
#    shared machine the medians of the processor figures are the steady ones.
#
# Usage: bench/headless_fps.sh [BUILD_DIR] [FRAMES] [RUNS]
#        BASELINE=/path/to/old/qrnd-headless bench/headless_fps.sh ...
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

# ---- Per frame: title and battle, on demand against every frame drawn ----------
BATTLE_SCRIPT=$HERE/../tests/e2e/tutorial_battle.script
# name script seed short long long-on-demand: the frames between short and long are
# the ones timed; drawn on demand a frame costs so little that many more are timed, so
# the difference stands clear of the noise of loading. The tutorial battle lasts 90 s.
SCENES=("title $HERE/headless_fps.script 1 1500 4500 31500"
    "battle $BATTLE_SCRIPT 5 1700 2900 6900")
MODES=(demand every)
[ -n "${BASELINE:-}" ] && MODES+=(baseline)

# Processor seconds (user + system) of one run.
cpu_of() {
    local mode=$1 script=$2 seed=$3 frames=$4 runner=$RUNNER extra=()
    case $mode in
        every) extra=(--draw-every-frame) ;;
        baseline) runner=$BASELINE ;;
    esac
    local t
    t=$( { time "$runner" --frames "$frames" --script "$script" --seed "$seed" --data "$BUILD" \
        --workdir "$WORK/$mode" "${extra[@]}" >/dev/null 2>&1; } 2>&1 )
    awk '{ printf "%.3f", $2 + $3 }' <<<"$t"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for scene in "${SCENES[@]}"; do
    read -r name script seed short long longDemand <<<"$scene"
    declare -A per=()
    for mode in "${MODES[@]}"; do : >"$WORK/$name-$mode"; done
    for run in $(seq "$RUNS"); do
        for mode in "${MODES[@]}"; do
            end=$long
            [ "$mode" = demand ] && end=$longDemand
            a=$(cpu_of "$mode" "$script" "$seed" "$short")
            b=$(cpu_of "$mode" "$script" "$seed" "$end")
            awk -v a="$a" -v b="$b" -v n="$((end - short))" 'BEGIN { printf "%.4f\n", (b - a) * 1000 / n }' >>"$WORK/$name-$mode"
        done
    done
    for mode in "${MODES[@]}"; do
        per[$mode]=$(median <"$WORK/$name-$mode")
        echo "headless_fps: $name, $mode: median $(printf '%.3f' "${per[$mode]}") ms of processor a frame (runs: $(tr '\n' ' ' <"$WORK/$name-$mode"))"
    done
    for old in every baseline; do
        [ -n "${per[$old]:-}" ] || continue
        awk -v o="${per[$old]}" -v n="${per[demand]}" -v name="$name" -v old="$old" 'BEGIN {
            r = (n > 0) ? o / n : 0
            printf "headless_fps: %s: on demand %.1f times faster than %s (target: at least 20 times): %s\n",
                name, r, old, (r >= 20) ? "holds" : "does not hold" }'
    done
    unset per
done
