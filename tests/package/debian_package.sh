#!/usr/bin/env bash
# The Debian package on this machine, as a player gets it: lintian finds no error;
# apt-get installs it; the desktop entry and the AppStream metainfo validate; the
# installed headless runner, told to work as the installed game does (--profile), plays
# the tutorial to its results from a folder it cannot write, as an ordinary user, and the
# save lands in $XDG_DATA_HOME/qrnd; apt-get removes
# it and nothing of it is left but that save. The packages the machine had are left as
# they were: the test stops when qrnd is installed already, and removes what it added.
#
# Usage: debian_package.sh qrnd_VERSION_amd64.deb
# Runs as root or as a user who may use sudo; needs lintian, desktop-file-utils, appstream.
set -uo pipefail
DEB=$(realpath "${1:?usage: debian_package.sh PACKAGE.deb}")
HERE=$(cd "$(dirname "$0")" && pwd)
SCRIPT=$HERE/../e2e/tutorial_results.script
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
log() { echo "deb: $*"; }
die() { echo "deb: FAIL: $*" >&2; exit 1; }

for tool in lintian desktop-file-validate appstreamcli dpkg-deb apt-get python3; do
    command -v "$tool" >/dev/null || die "$tool is missing (scripts/setup.sh installs it)"
done
[ -f "$DEB" ] || die "no package $DEB"
installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }
installed qrnd && die "a qrnd package is installed on this machine already; remove it first"

T=$(mktemp -d /tmp/qrnd-deb-XXXXXX)
ADDED=()
cleanup() {
    if installed qrnd; then
        $SUDO env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq qrnd >/dev/null 2>&1
    fi
    if [ ${#ADDED[@]} -gt 0 ]; then
        $SUDO env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${ADDED[@]}" >/dev/null 2>&1
    fi
    rm -rf "$T"
}
trap cleanup EXIT

log "lintian"
lintian --fail-on error --tag-display-limit 0 "$DEB" >"$T/lintian.txt" 2>&1
status=$?
grep -v 'with root privileges' "$T/lintian.txt"
[ "$status" -eq 0 ] || die "lintian reports errors"
log "depends on: $(dpkg-deb -f "$DEB" Depends)"

# What apt adds besides the game, to take away again afterwards.
mapfile -t ADDED < <(apt-get -s install "$DEB" 2>/dev/null | awk '/^Inst / && $2 != "qrnd" {print $2}')
[ ${#ADDED[@]} -eq 0 ] || log "apt adds for it: ${ADDED[*]}"
log "apt-get install $DEB"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$DEB" >"$T/apt.log" 2>&1 ||
    { cat "$T/apt.log"; die "apt-get cannot install the package"; }
installed qrnd || die "qrnd is not installed after apt-get install"
dpkg -L qrnd >"$T/files"

for f in /usr/games/qrnd /usr/games/qrnd-headless; do
    [ -x "$f" ] || die "$f is not installed"
    libs=$(ldd "$f") || die "ldd cannot read $f"
    ! grep -q 'not found' <<<"$libs" || die "$f misses libraries: $(grep 'not found' <<<"$libs")"
done
for f in /usr/share/games/qrnd/data.QOVRAX /usr/share/games/qrnd/installed.txt \
    /usr/share/games/qrnd/fonts/NotoSansCJK-Regular.ttc /usr/share/games/qrnd/fonts/DejaVuSans.ttf \
    /usr/share/applications/qrnd.desktop /usr/share/icons/hicolor/48x48/apps/qrnd.png \
    /usr/share/icons/hicolor/128x128/apps/qrnd.png /usr/share/icons/hicolor/256x256/apps/qrnd.png \
    /usr/share/man/man6/qrnd.6.gz /usr/share/man/man6/qrnd-headless.6.gz \
    /usr/share/doc/qrnd/copyright; do
    [ -e "$f" ] || die "$f is not installed (or its link leads nowhere)"
done
python3 - /usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/qrnd.png <<'PY' || die "an icon has the wrong size"
import struct, sys
for path in sys.argv[1:]:
    with open(path, "rb") as f:
        head = f.read(24)
    w, h = struct.unpack(">II", head[16:24])
    want = int(path.split("/")[-3].split("x")[0])
    if head[:8] != b"\x89PNG\r\n\x1a\n" or (w, h) != (want, want):
        sys.exit(f"{path}: {w} x {h}, not {want} x {want}")
PY

log "desktop-file-validate, appstreamcli validate"
desktop-file-validate /usr/share/applications/qrnd.desktop || die "the desktop entry is not valid"
metainfo=$(grep '^/usr/share/metainfo/.*\.metainfo\.xml$' "$T/files")
[ -n "$metainfo" ] || die "no AppStream metainfo installed"
appstreamcli validate --no-net "$metainfo" || die "the AppStream metainfo is not valid"

# An ordinary player: root plays as nobody. The start folder is not writable for them.
AS_PLAYER=()
if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$T"
    AS_PLAYER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    OWNER=nobody:nogroup
else
    OWNER=$(id -u):$(id -g)
fi
mkdir -p "$T/start" "$T/xdg" "$T/out"
cp "$SCRIPT" "$T/tutorial.script"
chown "$OWNER" "$T/xdg" "$T/out"
chmod 555 "$T/start"
log "the installed runner plays the tutorial to its results from $T/start"
(cd "$T/start" && "${AS_PLAYER[@]}" env -i PATH=/usr/bin:/bin HOME=/nonexistent \
    XDG_DATA_HOME="$T/xdg" SDL_AUDIODRIVER=dummy /usr/games/qrnd-headless --profile --frames 7100 --seed 3 \
    --script "$T/tutorial.script" --dump 6902:"$T/out/results.json") >"$T/run.log" 2>&1 ||
    { cat "$T/run.log"; die "the installed runner failed"; }
python3 - "$T/out/results.json" <<'PY' || die "the tutorial did not reach its results"
import json, sys
d = json.load(open(sys.argv[1]))
if d.get("outcomePhase") != "results" or d.get("killPercent") != 100:
    sys.exit(f"outcomePhase {d.get('outcomePhase')}, killPercent {d.get('killPercent')}")
PY
size=$(stat -c %s "$T/xdg/qrnd/Save.dat" 2>/dev/null || echo none)
[ "$size" = 158 ] || die "the save in \$XDG_DATA_HOME/qrnd has size $size, expected 158"
[ -f "$T/xdg/qrnd/qrnd.log" ] || die "no qrnd.log beside the save"
[ -z "$(ls -A "$T/start")" ] || die "the runner wrote into the start folder"

log "apt-get remove qrnd"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq qrnd >"$T/apt.log" 2>&1 ||
    { cat "$T/apt.log"; die "apt-get cannot remove the package"; }
! installed qrnd || die "qrnd is still installed"
left=()
while read -r f; do
    if [ ! -d "$f" ] && { [ -e "$f" ] || [ -L "$f" ]; }; then
        left+=("$f")
    fi
done <"$T/files"
[ -e /usr/share/games/qrnd ] && left+=(/usr/share/games/qrnd)
[ ${#left[@]} -eq 0 ] || die "left behind: ${left[*]}"
[ "$(stat -c %s "$T/xdg/qrnd/Save.dat")" = 158 ] || die "removing the game touched the save"
log "ok"
