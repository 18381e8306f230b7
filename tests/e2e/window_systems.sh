#!/usr/bin/env bash
# The real game on one window system of the matrix: the display prompt must appear and
# take Enter, the title must appear, and the quit prompt (the title's quit button, Y)
# must end the game with status 0 and a written Save.dat. Both
# screens are checked position by position against the headless runner's pictures of
# them (window_shot.py).
#
# Usage: window_systems.sh CELL QRND QRND_HEADLESS [REFERENCE_DIR]
#   reference       draws the pictures to expect into REFERENCE_DIR, for the cells
#   x11             Xvfb without a window manager
#   x11_openbox     Xvfb with openbox
#   wayland         Weston (pixman renderer, nested in Xvfb through its x11 backend),
#                   the game on SDL's Wayland driver choosing its own drawing path
#   wayland_software, wayland_gpu   the same with QRND_DRAW=software / gpu
#   xwayland        the game on SDL's X11 driver under Weston's XWayland
# Needs Xvfb, xdotool, xwininfo, xwd, python3; openbox; weston and xwayland
# (scripts/setup.sh installs them). Exits 77 (skipped) when the cell's window system
# is not installed.
set -uo pipefail

USAGE="usage: window_systems.sh CELL QRND QRND_HEADLESS [REFERENCE_DIR]"
CELL=${1:?$USAGE}
QRND=${2:?$USAGE}
HEADLESS=${3:?$USAGE}
REFERENCE=${4:-}
QRND=$(cd "$(dirname "$QRND")" && pwd)/$(basename "$QRND")
HEADLESS=$(cd "$(dirname "$HEADLESS")" && pwd)/$(basename "$HEADLESS")
HERE=$(cd "$(dirname "$0")" && pwd)
STEP_TIMEOUT=${WINDOW_SYSTEMS_TIMEOUT:-40}
# The desktop's colour where no window is (Weston's background).
BACKGROUND=203040

# shellcheck source=xvfb_common.sh
. "$HERE/xvfb_common.sh"

TMP=$(mktemp -d /tmp/qrnd-ws-XXXXXX)
XVFB_PID=""
WESTON_PID=""
OPENBOX_PID=""
GAME_PID=""

log() { echo "$CELL: [${SECONDS}s] $*"; }

cleanup() {
    [ -n "${WINDOW_SYSTEMS_KEEP:-}" ] && cp -r "$TMP" "$WINDOW_SYSTEMS_KEEP"
    stop_pid "$GAME_PID"
    stop_pid "$OPENBOX_PID"
    stop_pid "$WESTON_PID"
    stop_pid "$XVFB_PID"
    rm -rf "$TMP"
}
trap cleanup EXIT

die() {
    echo "$CELL: FAIL: $*" >&2
    for f in game.log weston.log; do
        if [ -s "$TMP/$f" ]; then
            echo "---- $f ----" >&2
            tail -n 30 "$TMP/$f" >&2
        fi
    done
    exit 1
}

skip() {
    echo "$CELL: SKIPPED: $*"
    exit 77
}

for tool in Xvfb xdotool xwininfo xwd python3; do
    command -v "$tool" >/dev/null || die "$tool is missing (scripts/setup.sh installs it)"
done
case $CELL in
    x11 | reference) ;;
    x11_openbox) command -v openbox >/dev/null || skip "openbox is not installed" ;;
    wayland | wayland_software | wayland_gpu)
        command -v weston >/dev/null || skip "weston is not installed" ;;
    xwayland)
        command -v weston >/dev/null || skip "weston is not installed"
        command -v Xwayland >/dev/null || skip "Xwayland is not installed" ;;
    *) die "no such cell: $CELL" ;;
esac


tap() {  # key, seconds held
    xdotool keydown "$1"
    sleep "${2:-0.15}"
    xdotool keyup "$1"
}

# ---- The pictures to expect: the headless runner's prompt and title ----------------
# Drawn once into REFERENCE_DIR (the cell "reference") and shared by the cells; a cell
# run alone draws its own.
if [ "$CELL" = reference ] || [ ! -s "$REFERENCE/prompt.ppm" ] ||
    [ ! -s "$REFERENCE/title.ppm" ]; then
    [ "$CELL" = reference ] || REFERENCE=$TMP
    mkdir -p "$REFERENCE"
    printf '%s\n' "10 key ENTER down" "11 key ENTER up" >"$TMP/reference.script"
    QRND_DRAW=software "$HEADLESS" --frames 2000 --seed 3 --workdir "$TMP/reference" \
        --script "$TMP/reference.script" --screenshot "5:$TMP/prompt.png" \
        --screenshot "1999:$TMP/title.png" >"$TMP/headless.log" 2>&1 ||
        die "the headless runner could not draw the reference pictures"
    for picture in prompt title; do
        python3 "$HERE/window_shot.py" --ppm "$TMP/$picture.png" "$REFERENCE/$picture.ppm" ||
            die "cannot read the headless runner's $picture picture"
    done
    if [ "$CELL" = reference ]; then
        log "pictures drawn into $REFERENCE"
        exit 0
    fi
fi

# True when Weston's output shows its background colour.
desktop_painted() {
    xwd -silent -id "$SHOT_TARGET" >"$TMP/desktop.xwd" 2>/dev/null &&
        python3 "$HERE/window_shot.py" --desktop-is "$BACKGROUND" "$TMP/desktop.xwd"
}

# ---- The window system -------------------------------------------------------------
DESKTOP=(1280 720)
start_xvfb "${DESKTOP[0]}x${DESKTOP[1]}"
log "X server on $DISPLAY"
GAME_ENV=(SDL_AUDIODRIVER=dummy)
GAME_UNSET=(-u QRND_DRAW)
SHOT_TARGET=""   # the X window dumped for screenshots: the game's, or Weston's output
FIND=()
case $CELL in
    x11_openbox)
        openbox --sm-disable >"$TMP/openbox.log" 2>&1 &
        OPENBOX_PID=$!
        wait_for "openbox to manage the screen" sh -c \
            'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
        log "openbox runs" ;;
    wayland* | xwayland)
        export XDG_RUNTIME_DIR="$TMP/run"
        mkdir -m 700 "$XDG_RUNTIME_DIR"
        printf '%s\n' "[core]" "idle-time=0" "[shell]" "background-color=0xff$BACKGROUND" \
            "panel-position=none" "locking=false" "animation=none" \
            "startup-animation=none" "close-animation=none" >"$TMP/weston.ini"
        XWAYLAND=()
        [ "$CELL" = xwayland ] && XWAYLAND=(--xwayland)
        weston --config="$TMP/weston.ini" --backend=x11-backend.so --use-pixman \
            --width="${DESKTOP[0]}" --height="${DESKTOP[1]}" --socket=qrnd-wayland \
            "${XWAYLAND[@]}" \
            >"$TMP/weston.log" 2>&1 &
        WESTON_PID=$!
        wait_for "Weston's output window" grep -q "x11 output .*window id" "$TMP/weston.log"
        SHOT_TARGET=$(sed -n 's/.*x11 output .*window id \([0-9]*\).*/\1/p' "$TMP/weston.log" |
            head -n1)
        # The desktop is ready once its background is painted.
        wait_for "Weston's desktop" desktop_painted
        # Keys and pointer go to Weston's window, which passes them on to its clients.
        xdotool windowfocus "$SHOT_TARGET" 2>/dev/null
        FIND=(--find "$BACKGROUND")
        if [ "$CELL" = xwayland ]; then
            wait_for "XWayland" grep -q "xserver listening on display" "$TMP/weston.log"
            XDISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
                "$TMP/weston.log" | head -n1)
            GAME_ENV+=(SDL_VIDEODRIVER=x11 "DISPLAY=$XDISPLAY")
            GAME_UNSET+=(-u WAYLAND_DISPLAY)
        else
            GAME_ENV+=(SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=qrnd-wayland)
            GAME_UNSET+=(-u DISPLAY)
        fi
        log "Weston runs (output window $SHOT_TARGET)" ;;
esac
case $CELL in
    wayland_software) GAME_ENV+=(QRND_DRAW=software) ;;
    wayland_gpu) GAME_ENV+=(QRND_DRAW=gpu) ;;
esac

# Dumps the screen and compares it with a reference picture; true when it matches.
shot_matches() {
    local ref=$1 target=$SHOT_TARGET
    [ -n "$target" ] || target=$(find_window "$2" "$3") || return 1
    xwd -silent -id "$target" >"$TMP/shot.xwd" 2>/dev/null || return 1
    python3 "$HERE/window_shot.py" "$TMP/shot.xwd" "$ref" "${FIND[@]}" >"$TMP/shot.txt" 2>&1
}

# ---- The game ----------------------------------------------------------------------
mkdir -p "$TMP/work"
(cd "$TMP/work" && exec env "${GAME_UNSET[@]}" "${GAME_ENV[@]}" "$QRND") >"$TMP/game.log" 2>&1 &
GAME_PID=$!
log "game started (pid $GAME_PID) with ${GAME_ENV[*]}"

wait_for "the display prompt's picture" shot_matches "$REFERENCE/prompt.ppm" 212 202
log "prompt: $(cat "$TMP/shot.txt")"
if [ -z "$SHOT_TARGET" ]; then
    PROMPT=$(find_window 212 202)
    xdotool windowfocus --sync "$PROMPT" 2>/dev/null || xdotool windowfocus "$PROMPT"
fi
# Enter confirms the prompt's choice on a new save: full screen.
tap Return 0.5

# Loading, then the logos (Space hurries them on), then the title.
end=$((SECONDS + ${WINDOW_SYSTEMS_TITLE_TIMEOUT:-180}))
until shot_matches "$REFERENCE/title.ppm" 1280 720; do
    [ "$SECONDS" -lt "$end" ] || die "no title in time; last look: $(cat "$TMP/shot.txt")"
    kill -0 "$GAME_PID" 2>/dev/null || die "the game exited before the title"
    if [ -z "$SHOT_TARGET" ]; then
        GAME_WIN=$(find_window 1280 720) && xdotool windowfocus "$GAME_WIN" 2>/dev/null
    fi
    tap space
    sleep 0.3
done
log "title: $(cat "$TMP/shot.txt")"

# The title's quit button (the last of its six rows on a new save) opens the quit
# prompt: the game's pointer (moved by relative motion) goes to the top-left corner
# and then onto the button; Y answers the prompt.
quit_start=$SECONDS
end=$((SECONDS + STEP_TIMEOUT))
while kill -0 "$GAME_PID" 2>/dev/null; do
    [ "$SECONDS" -lt "$end" ] || die "the game did not end through its quit prompt"
    # Where the system pointer stops at the screen's edge (Weston passes on only the
    # motion it saw), it first goes to the far corner, so the way back is long enough.
    xdotool mousemove $((DESKTOP[0] - 1)) $((DESKTOP[1] - 1))
    sleep 0.3
    xdotool mousemove_relative -- -1500 -1000
    sleep 0.3
    xdotool mousemove_relative 100 670
    sleep 0.4
    xdotool mousedown 1
    sleep 0.2
    xdotool mouseup 1
    sleep 0.4
    tap y 0.3
    sleep 1
done
wait "$GAME_PID"
status=$?
GAME_PID=""
[ "$status" -eq 0 ] || die "the game ended with status $status"
size=$(stat -c %s "$TMP/work/Save.dat" 2>/dev/null || echo none)
[ "$size" = 158 ] || die "the quit prompt left Save.dat with size $size, expected 158"
log "ended through the quit prompt after $((SECONDS - quit_start))s and wrote Save.dat"
grep '^qrnd:' "$TMP/game.log" | sed "s/^/$CELL: game said: /"
log "ok"
