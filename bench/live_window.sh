#!/usr/bin/env bash
# The real game in a window without a GPU: a virtual X server, no sound device.
# Confirms the display prompt, waits until loading and the logos are over, then reads
# the game's processor use at the title over a fixed time and its peak resident
# memory. Measured RUNS times (medians reported) on each drawing path:
#   picked    SDL_RENDER_DRIVER and QRND_DRAW unset: the renderer SDL picks there
#             (OpenGL on llvmpipe under Xvfb), and the game's own choice from it
#   software  QRND_DRAW=software: the backend's own copies into the window's surface
#   gpu       QRND_DRAW=gpu: the window's accelerated renderer whatever it is
#   baseline  BASELINE, an older game, as SDL picks for it (side by side in one run)
# SDL_RENDER_DRIVER, if set, is passed on to every run.
# Targets: at most 30 % of a core at the title, at most 420 MB peak.
#
# Usage: bench/live_window.sh QRND_EXECUTABLE [SETTLE_SECONDS] [MEASURE_SECONDS]
#        BASELINE=/path/to/old/qrnd RUNS=3 MODES="picked software" bench/live_window.sh ...
# Needs Xvfb and xdotool.
set -uo pipefail
QRND=${1:?usage: live_window.sh QRND_EXECUTABLE [SETTLE_SECONDS] [MEASURE_SECONDS]}
QRND=$(cd "$(dirname "$QRND")" && pwd)/$(basename "$QRND")
SETTLE=${2:-60}
MEASURE=${3:-20}
RUNS=${RUNS:-1}
MODES=${MODES:-picked software gpu}
[ -n "${BASELINE:-}" ] && MODES="$MODES baseline"
TMP=$(mktemp -d /tmp/qrnd-live-XXXXXX)
XVFB_PID="" GAME_PID=""
stop() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    GAME_PID="" XVFB_PID=""
}
trap 'stop; rm -rf "$TMP"' EXIT

# One run: prints "<processor %> <peak MB>" of the game at the title.
measure() {
    local exe=$1 draw=$2
    rm -f "$TMP/display"
    Xvfb -displayfd 5 -screen 0 1280x720x24 -nolisten tcp -noreset 5>"$TMP/display" \
        >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$TMP/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$TMP/display")"
    rm -rf "$TMP/work" && mkdir -p "$TMP/work"
    (cd "$TMP/work" && exec env SDL_AUDIODRIVER=dummy ${draw:+QRND_DRAW=$draw} "$exe") \
        >"$TMP/game.log" 2>&1 &
    GAME_PID=$!
    local prompt=""
    for _ in $(seq 150); do
        prompt=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n1)
        [ -n "$prompt" ] && break
        sleep 0.2
    done
    [ -n "$prompt" ] || { echo "live_window: no window appeared" >&2; stop; return 1; }
    xdotool windowfocus "$prompt" 2>/dev/null
    xdotool keydown Return
    sleep 0.5
    xdotool keyup Return
    sleep "$SETTLE"
    kill -0 "$GAME_PID" 2>/dev/null || { echo "live_window: the game ended" >&2; stop; return 1; }
    local hz t0 t1 peak
    hz=$(getconf CLK_TCK)
    t0=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat")
    sleep "$MEASURE"
    t1=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat")
    peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$GAME_PID/status")
    grep -h '^qrnd: .*drawing in software' "$TMP/game.log" | head -n1 >&2
    stop
    awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$MEASURE" -v p="$peak" \
        'BEGIN { printf "%.1f %.0f\n", (b - a) / hz / s * 100, p / 1024 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for mode in $MODES; do : >"$TMP/$mode"; done
for run in $(seq "$RUNS"); do
    for mode in $MODES; do
        case $mode in
            picked) line=$(measure "$QRND" "") ;;
            software) line=$(measure "$QRND" software) ;;
            gpu) line=$(measure "$QRND" gpu) ;;
            baseline) line=$(measure "$BASELINE" "") ;;
        esac || continue
        echo "live_window: run $run, $mode: $line (% of a core, peak MB)"
        echo "$line" >>"$TMP/$mode"
    done
done
for mode in $MODES; do
    [ -s "$TMP/$mode" ] || continue
    cpu=$(cut -d' ' -f1 "$TMP/$mode" | median)
    mb=$(cut -d' ' -f2 "$TMP/$mode" | median)
    awk -v m="$mode" -v c="$cpu" -v p="$mb" -v s="$MEASURE" -v n="$RUNS" \
        -v drv="${SDL_RENDER_DRIVER:-picked by SDL}" 'BEGIN {
        printf "live_window: %s (renderer %s): median %.1f %% of a core at the title over %d s (target at most 30 %%: %s); peak resident %.0f MB (target at most 420 MB: %s); %d runs\n",
            m, drv, c, s, (c <= 30) ? "holds" : "does not hold", p, (p <= 420) ? "holds" : "does not hold", n }'
done
