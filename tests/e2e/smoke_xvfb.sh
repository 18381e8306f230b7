#!/usr/bin/env bash
# Smoke test of the real game in a real window: starts a virtual X server, runs the
# game with no sound device, confirms the 212 x 202 display prompt with Enter, takes a
# picture of the 1280 x 720 game window and closes the game.
#
# Usage: smoke_xvfb.sh QRND_EXECUTABLE
# SMOKE_SAVE_DIR names the folder where Save.dat must land (an installed copy's profile;
# by default the folder the game is started in); SMOKE_NEED_PICTURE=1 asks for the
# loading screen's picture when the game data does not lie beside the executable.
# Needs Xvfb (xvfb), xdotool, xwininfo (x11-utils), xwd (x11-apps), python3.
set -uo pipefail

QRND=${1:?usage: smoke_xvfb.sh QRND_EXECUTABLE}
QRND=$(cd "$(dirname "$QRND")" && pwd)/$(basename "$QRND")
HERE=$(cd "$(dirname "$0")" && pwd)
STEP_TIMEOUT=${SMOKE_TIMEOUT:-30}  # seconds for each wait

TMP=$(mktemp -d /tmp/qrnd-smoke-XXXXXX)
XVFB_PID=""
GAME_PID=""

log() { echo "smoke: $*"; }

cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID" 2>/dev/null
        for _ in $(seq 20); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$GAME_PID" 2>/dev/null
    fi
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        kill "$XVFB_PID" 2>/dev/null
        for _ in $(seq 20); do kill -0 "$XVFB_PID" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$XVFB_PID" 2>/dev/null
    fi
    rm -rf "$TMP"
}
trap cleanup EXIT

die() {
    echo "smoke: FAIL: $*" >&2
    if [ -s "$TMP/game.log" ]; then
        echo "---- game output ----" >&2
        tail -n 40 "$TMP/game.log" >&2
    fi
    exit 1
}

for tool in Xvfb xdotool xwininfo xwd python3; do
    command -v "$tool" >/dev/null || die "$tool is missing (scripts/setup.sh installs it)"
done
[ -x "$QRND" ] || die "no game executable at $QRND"

# shellcheck source=xvfb_common.sh
. "$HERE/xvfb_common.sh"
start_xvfb
log "X server on $DISPLAY"

mkdir -p "$TMP/work"
(cd "$TMP/work" && exec env SDL_AUDIODRIVER=dummy "$QRND") >"$TMP/game.log" 2>&1 &
GAME_PID=$!
log "game started (pid $GAME_PID) in $TMP/work"

wait_for "the 212 x 202 display prompt" find_window 212 202
PROMPT=$(find_window 212 202)
log "display prompt is window $PROMPT"

# Confirm with Enter held long enough for the prompt loop to see it down.
xdotool windowfocus --sync "$PROMPT" 2>/dev/null || xdotool windowfocus "$PROMPT"
xdotool mousemove --window "$PROMPT" 100 100
xdotool keydown Return
sleep 0.5
xdotool keyup Return

wait_for "the 1280 x 720 game window" find_window 1280 720
GAME_WIN=$(find_window 1280 720)
log "game window is $GAME_WIN; waiting for the loading screen"
sleep "${SMOKE_SETTLE:-3}"
kill -0 "$GAME_PID" 2>/dev/null || die "the game exited after the prompt"

xwd -silent -id "$GAME_WIN" >"$TMP/shot.xwd" 2>"$TMP/xwd.log" || die "xwd could not capture the window"
# The loading screen shows its background picture; without the picture the screen
# is legitimately black.
NEED_PICTURE=${SMOKE_NEED_PICTURE:-0}
QRND_DIR=$(dirname "$QRND")
if [ -f "$QRND_DIR/data/LoadScreen/LS_BackGround.png" ] || [ -f "$QRND_DIR/data.QOVRAX" ]; then
    NEED_PICTURE=1
fi
python3 "$HERE/xwd_check.py" "$TMP/shot.xwd" 1280 720 "$NEED_PICTURE" || die "the game window picture is wrong"

# Close the game as a player would: the window's close button opens the quit prompt
# once the title runs, and Y confirms it, which writes Save.dat. The close request is
# ignored during loading and the logos, so it is repeated until the game ends.
quit_start=$SECONDS
end=$((SECONDS + ${SMOKE_QUIT_TIMEOUT:-120}))
while kill -0 "$GAME_PID" 2>/dev/null && [ "$SECONDS" -lt "$end" ]; do
    python3 "$HERE/x_close.py" "$GAME_WIN" || die "cannot send the close request"
    sleep 0.5
    xdotool windowfocus "$GAME_WIN" 2>/dev/null
    # Space hurries the logos on; Y answers the quit prompt.
    for key in space y; do
        xdotool keydown "$key"
        sleep 0.2
        xdotool keyup "$key"
    done
    sleep 0.7
done
if kill -0 "$GAME_PID" 2>/dev/null; then
    die "the game did not end through its quit prompt within ${SMOKE_QUIT_TIMEOUT:-120}s"
fi
wait "$GAME_PID"
status=$?
[ "$status" -eq 0 ] || die "the game ended with status $status"
SAVE_DIR=${SMOKE_SAVE_DIR:-$TMP/work}
size=$(stat -c %s "$SAVE_DIR/Save.dat" 2>/dev/null || echo none)
[ "$size" = 158 ] || die "the quit prompt left $SAVE_DIR/Save.dat with size $size, expected 158"
log "the game ended through its quit prompt after $((SECONDS - quit_start))s and wrote Save.dat"
GAME_PID=""
log "ok"
