#!/usr/bin/env bash
# The browser build: under Node the game's maths functions give the same bits as on
# Linux, the headless runner plays the tutorial battle with the scenario's own checks
# passing, and its every frame agrees bit for bit with the Linux runner's there, in a
# hard free battle played by the automatic player and in a replay the Linux game
# recorded in a virtual X window; then the page itself in a headless Chromium
# (page_test.py): the title, the tutorial from a click, the save across reloads; and
# the page's keeping of the save (save_test.py): a second tab, storage that fails,
# saves of the earlier storage, export and import.
#
# Usage: web_tests.sh LINUX_BUILD_DIR WEB_BUILD_DIR
# WEB_BUILD_DIR is scripts/web-build.sh's folder, with qrnd-headless.js and
# qrnd-mathcheck.js built there too.
set -uo pipefail

LIN=$(cd "${1:?usage: web_tests.sh LINUX_BUILD_DIR WEB_BUILD_DIR}" && pwd)
WEB=$(cd "${2:?usage: web_tests.sh LINUX_BUILD_DIR WEB_BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
E2E=$(cd "$HERE/../e2e" && pwd)
WIN64=$(cd "$HERE/../win64" && pwd)
COMPARE=$WIN64/compare_runs.py
SCRIPT=$E2E/tutorial_battle.script

die() { echo "web: FAIL: $*" >&2; exit 1; }
log() { echo "web: $*"; }

command -v node >/dev/null || die "node is missing (scripts/setup.sh test installs emscripten)"
for f in "$LIN/qrnd" "$LIN/qrnd-headless" "$LIN/qrnd-mathcheck" "$WEB/qrnd-headless.js" \
    "$WEB/qrnd-mathcheck.js" "$WEB/web/index.html" "$WEB/web/data.QOVRAX"; do
    [ -f "$f" ] || die "$f is missing"
done

TMP=$(mktemp -d /tmp/qrnd-web-XXXXXX)
trap 'rm -rf "$TMP"' EXIT

# The Node runs read the page's own asset archive and fonts.
mkdir -p "$TMP/gamedata"
cp -r "$WEB/web/data.QOVRAX" "$WEB/web/fonts" "$TMP/gamedata/"
cat >"$TMP/qrnd-headless-node" <<WRAP
#!/bin/sh
exec node "$WEB/qrnd-headless.js" --data "$TMP/gamedata" "\$@"
WRAP
chmod +x "$TMP/qrnd-headless-node"

status=0
log "maths functions: Linux and the browser build bit for bit"
"$LIN/qrnd-mathcheck" >"$TMP/maths-linux.txt" || die "qrnd-mathcheck failed on Linux"
node "$WEB/qrnd-mathcheck.js" >"$TMP/maths-web.txt" || die "qrnd-mathcheck.js failed under Node"
if cmp -s "$TMP/maths-linux.txt" "$TMP/maths-web.txt"; then
    sed 's/^/  /' "$TMP/maths-web.txt"
else
    diff "$TMP/maths-linux.txt" "$TMP/maths-web.txt"
    echo "web: FAIL: the game's maths functions differ"
    status=1
fi

log "tutorial battle under Node: the scenario's own checks"
python3 "$E2E/e2e.py" "$TMP/qrnd-headless-node" "$SCRIPT" || status=1

log "tutorial battle: Linux and the browser build frame by frame"
python3 "$COMPARE" "$LIN/qrnd-headless" "$TMP/qrnd-headless-node" "$SCRIPT" || status=1

log "free battle, map 3 at level 2, the automatic player: Linux and the browser build"
python3 "$COMPARE" "$LIN/qrnd-headless" "$TMP/qrnd-headless-node" \
    "$WIN64/free_battle.script" || status=1

log "a session recorded by the Linux game, replayed on Linux and by the browser build"
if REPLAY_KEEP=$TMP/recorded bash "$E2E/replay_xvfb.sh" "$LIN/qrnd" "$LIN/qrnd-headless"; then
    python3 "$COMPARE" "$LIN/qrnd-headless" "$TMP/qrnd-headless-node" \
        "$TMP/recorded/session.qrpl" || status=1
else
    echo "web: FAIL: the Linux game could not record a session"
    status=1
fi

log "the page in a headless Chromium"
python3 "$HERE/page_test.py" "$WEB/web" "$LIN/qrnd-headless" || status=1

log "the page keeps the player's save: two tabs, failing storage, export and import"
python3 "$HERE/save_test.py" "$WEB/web" || status=1

[ "$status" -eq 0 ] || die "see above"
log "ok"
