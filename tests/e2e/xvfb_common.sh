# Shared by the tests that run the real game under Xvfb (sourced). The caller sets
# TMP, STEP_TIMEOUT and GAME_PID (empty until the game runs) and defines die().

# Waits until the command succeeds, at most STEP_TIMEOUT seconds.
wait_for() {
    local what=$1
    shift
    local end=$((SECONDS + STEP_TIMEOUT))
    while ! "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$end" ] || die "timed out after ${STEP_TIMEOUT}s waiting for $what"
        if [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then
            wait "$GAME_PID"
            die "the game exited (status $?) while waiting for $what"
        fi
        sleep 0.2
    done
}

# Starts a virtual X server with the game's screen size (or the WxH given); sets
# XVFB_PID and DISPLAY. The server picks a free display itself and writes its number
# to fd 5.
start_xvfb() {
    Xvfb -displayfd 5 -screen 0 "${1:-1280x720}x24" -nolisten tcp -noreset 5>"$TMP/display" \
        >"$TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wait_for "the X server to start" test -s "$TMP/display"
    export DISPLAY=":$(head -n1 "$TMP/display")"
    wait_for "the X server to answer" xwininfo -root
}

# Window geometry "W H" of a window id.
window_size() {
    xwininfo -id "$1" 2>/dev/null |
        awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {if (w) print w, h}'
}

# The first mapped window of the game with the given size; prints its id.
find_window() {
    local want="$1 $2" id
    for id in $(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null) \
              $(xdotool search --onlyvisible --name 'QRND' 2>/dev/null); do
        if [ "$(window_size "$id")" = "$want" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Ends a process: politely, then after two seconds for good. Nothing for "" or a gone one.
stop_pid() {
    local pid=$1
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
    fi
}
