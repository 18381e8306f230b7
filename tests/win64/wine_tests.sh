#!/usr/bin/env bash
# The Windows build under Wine: the game's maths functions give the same bits as on
# Linux; the headless runner plays the tutorial battle and its checks pass; its every
# frame agrees bit for bit with the Linux runner's there, in a hard free battle played by
# the automatic player, and in a replay the Linux game recorded in a virtual X window;
# in folders named in Japanese under a Japanese system locale the game finds its data
# and its player's files (unicode_paths.sh); and the real game starts in a virtual X
# window, shows the display prompt and reaches the title.
#
# Usage: wine_tests.sh LINUX_BUILD_DIR WIN64_BUILD_DIR [WIN64_ZIP]
# With the zip, the real game is started from the unpacked package, as it ships.
# Needs Debian's wine (wine64), Xvfb and the tools of tests/e2e/smoke_xvfb.sh.
set -uo pipefail

LIN=$(cd "${1:?usage: wine_tests.sh LINUX_BUILD_DIR WIN64_BUILD_DIR}" && pwd)
WIN=$(cd "${2:?usage: wine_tests.sh LINUX_BUILD_DIR WIN64_BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
E2E=$(cd "$HERE/../e2e" && pwd)
SCRIPT=$E2E/tutorial_battle.script
ZIP=${3:-}

die() { echo "wine: FAIL: $*" >&2; exit 1; }
log() { echo "wine: $*"; }

command -v wine >/dev/null || die "wine is missing (scripts/setup.sh installs it)"
for f in "$LIN/qrnd" "$LIN/qrnd-headless" "$LIN/qrnd-pack" "$LIN/qrnd-mathcheck" \
    "$WIN/qrnd-headless.exe" "$WIN/qrnd.exe" "$WIN/qrnd-mathcheck.exe"; do
    [ -x "$f" ] || [ -f "$f" ] || die "$f is missing"
done
[ -d "$LIN/data" ] || die "no asset set in $LIN/data"

# shellcheck source=wine_prefix.sh
. "$HERE/wine_prefix.sh"

# One Wine server for the whole stage: started by each run on its own, the server of
# the run before may be shutting down as the next connects ("recvmsg: Connection reset
# by peer", and the run fails).
wineserver -p
TMP=$(mktemp -d /tmp/qrnd-wine-XXXXXX)
trap 'wineserver -k; rm -rf "$TMP"' EXIT

# The Windows runs read the asset archive, as the package ships it.
mkdir -p "$TMP/gamedata"
"$LIN/qrnd-pack" "$LIN/data" "$TMP/gamedata/data.QOVRAX" >/dev/null || die "cannot pack the assets"
cat >"$TMP/qrnd-headless-wine" <<WRAP
#!/bin/sh
DISPLAY= SDL_AUDIODRIVER=dummy exec wine "$WIN/qrnd-headless.exe" --data "$TMP/gamedata" "\$@"
WRAP
chmod +x "$TMP/qrnd-headless-wine"

status=0
log "maths functions: Linux and Windows bit for bit"
"$LIN/qrnd-mathcheck" --libc >"$TMP/maths-linux.txt" || die "qrnd-mathcheck failed on Linux"
DISPLAY= wine "$WIN/qrnd-mathcheck.exe" --libc | tr -d '\r' >"$TMP/maths-windows.txt" ||
    die "qrnd-mathcheck failed under Wine"
paste -d' ' "$TMP/maths-linux.txt" "$TMP/maths-windows.txt" | awk '{
    same = ($2 == $5 && $3 == $6)
    printf "  %-11s %s arguments: %s\n", $1, $2,
        same ? "the same" : ("Linux " $3 ", Windows " $6)
    if (!same && $1 !~ /^libc-/) bad = 1
} END { exit bad }' || { echo "wine: FAIL: the game's maths functions differ"; status=1; }

log "tutorial battle under Wine: the scenario's own checks"
python3 "$E2E/e2e.py" "$TMP/qrnd-headless-wine" "$SCRIPT" || status=1

log "tutorial battle: Linux and Windows frame by frame"
python3 "$HERE/compare_runs.py" "$LIN/qrnd-headless" "$TMP/qrnd-headless-wine" "$SCRIPT" || status=1

log "free battle, map 3 at level 2, the automatic player: Linux and Windows frame by frame"
python3 "$HERE/compare_runs.py" "$LIN/qrnd-headless" "$TMP/qrnd-headless-wine" \
    "$HERE/free_battle.script" || status=1

log "a session recorded by the Linux game, replayed on Linux and on Windows"
if REPLAY_KEEP=$TMP/recorded bash "$E2E/replay_xvfb.sh" "$LIN/qrnd" "$LIN/qrnd-headless"; then
    python3 "$HERE/compare_runs.py" "$LIN/qrnd-headless" "$TMP/qrnd-headless-wine" \
        "$TMP/recorded/session.qrpl" || status=1
else
    echo "wine: FAIL: the Linux game could not record a session"
    status=1
fi

log "folders named in Japanese, under a Japanese system locale"
bash "$HERE/unicode_paths.sh" "$LIN" "$WIN" ${ZIP:+"$ZIP"} || status=1

log "the game in a virtual X window under Wine"
# The window's run starts a Wine server of its own, whose desktop knows the display:
# the persistent one, started without a display, is stopped first and waited for.
wineserver -k
timeout 30 wineserver -w
if [ -n "$ZIP" ]; then
    mkdir -p "$TMP/unpacked"
    python3 -m zipfile -e "$ZIP" "$TMP/unpacked" || die "cannot unpack $ZIP"
    GAME_DIR=$(find "$TMP/unpacked" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ "$(find "$TMP/unpacked" -mindepth 1 -maxdepth 1 | wc -l)" = 1 ] ||
        die "$ZIP does not unpack into one folder"
    for f in qrnd.exe SDL2.dll SDL2_ttf.dll data.QOVRAX fonts/NotoSansCJK-Regular.ttc README.md; do
        [ -f "$GAME_DIR/$f" ] || die "$ZIP has no $f"
    done
else
    GAME_DIR=$TMP/game
    mkdir -p "$GAME_DIR"
    cp -r "$WIN"/*.exe "$WIN"/*.dll "$WIN/fonts" "$TMP/gamedata/data.QOVRAX" "$GAME_DIR/"
fi
cat >"$GAME_DIR/qrnd" <<WRAP
#!/bin/sh
exec wine "$GAME_DIR/qrnd.exe"
WRAP
chmod +x "$GAME_DIR/qrnd"
# Under Wine the loading screen shows a few seconds later than on Linux.
SMOKE_SETTLE=10 SMOKE_TIMEOUT=90 bash "$E2E/smoke_xvfb.sh" "$GAME_DIR/qrnd" || status=1

[ "$status" -eq 0 ] || die "see above"
log "ok"
