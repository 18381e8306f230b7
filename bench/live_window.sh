#!/usr/bin/env bash
# The real game in a window without a GPU: a virtual X server, the renderer SDL picks
# there (SDL_RENDER_DRIVER, if set, chooses one), no sound device. Confirms the
# display prompt, waits until loading and the logos are over, then reads the game's
# processor use at the title over a fixed time and its peak resident memory.
# Targets: at most 30 % of a core at the title, at most 420 MB peak.
#
# Usage: bench/live_window.sh QRND_EXECUTABLE [SETTLE_SECONDS] [MEASURE_SECONDS]
# Needs Xvfb and xdotool.
set -uo pipefail
QRND=${1:?usage: live_window.sh QRND_EXECUTABLE [SETTLE_SECONDS] [MEASURE_SECONDS]}
QRND=$(cd "$(dirname "$QRND")" && pwd)/$(basename "$QRND")
SETTLE=${2:-60}
MEASURE=${3:-20}
TMP=$(mktemp -d /tmp/qrnd-live-XXXXXX)
XVFB_PID="" GAME_PID=""
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$TMP"
}
trap cleanup EXIT

Xvfb -displayfd 5 -screen 0 1280x720x24 -nolisten tcp -noreset 5>"$TMP/display" \
    >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$TMP/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$TMP/display")"

mkdir -p "$TMP/work"
(cd "$TMP/work" && exec env SDL_AUDIODRIVER=dummy "$QRND") >"$TMP/game.log" 2>&1 &
GAME_PID=$!
prompt=""
for _ in $(seq 150); do
    prompt=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n1)
    [ -n "$prompt" ] && break
    sleep 0.2
done
[ -n "$prompt" ] || { echo "live_window: no window appeared" >&2; exit 1; }
xdotool windowfocus "$prompt" 2>/dev/null
xdotool keydown Return
sleep 0.5
xdotool keyup Return
sleep "$SETTLE"
kill -0 "$GAME_PID" 2>/dev/null || { echo "live_window: the game ended" >&2; exit 1; }

ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep "$MEASURE"
t1=$(ticks)
peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$GAME_PID/status")
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$MEASURE" -v p="$peak" \
    -v drv="${SDL_RENDER_DRIVER:-picked by SDL}" 'BEGIN {
    cpu = (b - a) / hz / s * 100
    printf "live_window: renderer %s: %.1f %% of a core at the title over %d s (target at most 30 %%: %s); peak resident %.0f MB (target at most 420 MB: %s)\n",
        drv, cpu, s, (cpu <= 30) ? "holds" : "does not hold", p / 1024, (p / 1024 <= 420) ? "holds" : "does not hold" }'
