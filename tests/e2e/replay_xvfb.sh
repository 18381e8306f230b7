#!/usr/bin/env bash
# Replay round trip: the real game in a real (virtual) X window is driven with xdotool
# through the display prompt, the logos and the title into the tutorial battle, where
# the player walks and fires; the close button and Y end it through the quit prompt.
# The game records the session and dumps its state at exit; the headless runner plays
# the recording and must reach the same state at the same frame.
#
# Usage: replay_xvfb.sh QRND_EXECUTABLE QRND_HEADLESS_EXECUTABLE
# Needs Xvfb (xvfb), xdotool, xwininfo (x11-utils), python3.
set -uo pipefail

QRND=${1:?usage: replay_xvfb.sh QRND QRND_HEADLESS}
HEADLESS=${2:?usage: replay_xvfb.sh QRND QRND_HEADLESS}
QRND=$(cd "$(dirname "$QRND")" && pwd)/$(basename "$QRND")
HEADLESS=$(cd "$(dirname "$HEADLESS")" && pwd)/$(basename "$HEADLESS")
HERE=$(cd "$(dirname "$0")" && pwd)
STEP_TIMEOUT=${REPLAY_TIMEOUT:-30}

# shellcheck source=xvfb_common.sh
. "$HERE/xvfb_common.sh"

TMP=$(mktemp -d /tmp/qrnd-replay-XXXXXX)
XVFB_PID=""
GAME_PID=""

log() { echo "replay: $*"; }

cleanup() {
    [ -n "${REPLAY_KEEP:-}" ] && cp -r "$TMP" "$REPLAY_KEEP"
    stop_pid "$GAME_PID"
    stop_pid "$XVFB_PID"
    rm -rf "$TMP"
}
trap cleanup EXIT

die() {
    echo "replay: FAIL: $*" >&2
    for f in game.log headless.log; do
        if [ -s "$TMP/$f" ]; then
            echo "---- $f ----" >&2
            tail -n 30 "$TMP/$f" >&2
        fi
    done
    exit 1
}

for tool in Xvfb xdotool xwininfo python3; do
    command -v "$tool" >/dev/null || die "$tool is missing (scripts/setup.sh installs it)"
done

start_xvfb

tap() {  # key, seconds held
    xdotool keydown "$1"
    sleep "${2:-0.15}"
    xdotool keyup "$1"
}

mkdir -p "$TMP/work"
(cd "$TMP/work" && exec env SDL_AUDIODRIVER=dummy "$QRND" --record "$TMP/session.qrpl" \
    --dump-at-exit "$TMP/live.json") >"$TMP/game.log" 2>&1 &
GAME_PID=$!

wait_for "the display prompt" find_window 212 202
PROMPT=$(find_window 212 202)
xdotool windowfocus --sync "$PROMPT" 2>/dev/null || xdotool windowfocus "$PROMPT"
tap Return 0.5
wait_for "the game window" find_window 1280 720
WIN=$(find_window 1280 720)
xdotool windowfocus --sync "$WIN" 2>/dev/null || xdotool windowfocus "$WIN"
log "game window $WIN; loading, then the logos (Space hurries them on)"
for _ in $(seq "${REPLAY_LOGO_TAPS:-50}"); do
    tap space
    sleep 0.6
done

# The pointer moves by relative motion: first into the top-left corner, then over the
# title's tutorial button, and a click starts the tutorial battle.
for _ in 1 2 3; do
    xdotool mousemove_relative -- -1500 -1000
    sleep 0.3
    xdotool mousemove_relative 100 410
    sleep 0.5
done
xdotool mousedown 1
sleep 0.3
xdotool mouseup 1
sleep 3
log "in the battle: walk up, aim and fire"
tap w 0.5
xdotool mousemove_relative 200 -100
sleep 0.3
xdotool mousedown 1
sleep 0.6
xdotool mouseup 1
tap d 0.4
sleep 1

# The close button opens the pause menu with the quit prompt; Y ends the game.
end=$((SECONDS + STEP_TIMEOUT))
while kill -0 "$GAME_PID" 2>/dev/null; do
    [ "$SECONDS" -lt "$end" ] || die "the game did not end through its quit prompt"
    python3 "$HERE/x_close.py" "$WIN" || die "cannot send the close request"
    sleep 0.5
    xdotool windowfocus "$WIN" 2>/dev/null
    tap y 0.3
    sleep 0.7
done
wait "$GAME_PID"
status=$?
GAME_PID=""
[ "$status" -eq 0 ] || die "the game ended with status $status"
[ -s "$TMP/live.json" ] || die "the game wrote no dump at exit"
[ -s "$TMP/session.qrpl" ] || die "the game wrote no recording"
log "recording of $(stat -c %s "$TMP/session.qrpl") bytes"

frame=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["frame"])' "$TMP/live.json")
"$HEADLESS" --replay "$TMP/session.qrpl" --workdir "$TMP/replay" \
    --dump "$frame:$TMP/replayed.json" >"$TMP/headless.log" 2>&1 ||
    die "the replay run failed"
[ -s "$TMP/replayed.json" ] || die "the replay did not reach frame $frame"

python3 - "$TMP/live.json" "$TMP/replayed.json" <<'PY' || die "the replay differs from the session"
import json, sys
live = json.load(open(sys.argv[1]))
replayed = json.load(open(sys.argv[2]))
# The session went through a battle and ended in it through the quit prompt.
# musicPlaying is the dump's own look at the sound device (shut down when the game
# dumps at exit), not something the game read.
live.pop("musicPlaying", None)
replayed.pop("musicPlaying", None)
assert live["scene"] == 4 and live["quitRequested"] == 1, (live["scene"], live["quitRequested"])
if live != replayed:
    for k in sorted(set(live) | set(replayed)):
        if live.get(k) != replayed.get(k):
            print("  %s: live %r, replayed %r" % (k, live.get(k), replayed.get(k)))
    sys.exit(1)
print("replay: frame %d, scene %d, posX %s, posY %s, shots fired %s: identical" % (
    live["frame"], live["scene"], live.get("posX"), live.get("posY"),
    live["save"].get("totalShotsFired")))
PY
[ -f "$TMP/replay/Save.dat" ] || die "the replay's quit prompt wrote no Save.dat"
cmp -s "$TMP/work/Save.dat" "$TMP/replay/Save.dat" || die "the two Save.dat files differ"
log "ok"
