#!/usr/bin/env bash
# The Windows installer under Wine, as a player uses it: it installs silently (/S) under
# Program Files with a Start menu entry and an entry in the system's list of programs;
# the installed game carries its icon and version information, starts in a virtual X
# window, reaches the title and, quitting, writes its save into %APPDATA%\qrnd; the
# uninstaller removes the game and leaves the save. The test's own Wine prefix is left
# as it was found.
#
# Usage: installer_tests.sh qrnd-VERSION-win64-setup.exe
# Needs Debian's wine (wine64), mingw-w64's windres, Xvfb and the tools of
# tests/e2e/smoke_xvfb.sh.
set -uo pipefail
SETUP=$(realpath "${1:?usage: installer_tests.sh SETUP.exe}")
HERE=$(cd "$(dirname "$0")" && pwd)
E2E=$(cd "$HERE/../e2e" && pwd)
TITLE="QRND -Vellmoreth-"
log() { echo "installer: $*"; }
die() { echo "installer: FAIL: $*" >&2; exit 1; }

command -v wine >/dev/null || die "wine is missing (scripts/setup.sh installs it)"
[ -f "$SETUP" ] || die "no installer $SETUP"

# shellcheck source=wine_prefix.sh
. "$HERE/wine_prefix.sh"

winpath() { DISPLAY= wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
APPDATA_WIN=$(DISPLAY= wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
PROFILE=$(winpath "$APPDATA_WIN\\qrnd")
GAME=$(winpath 'C:\Program Files\QRND')
[ -n "$PROFILE" ] && [ -n "$GAME" ] || die "Wine does not answer for its folders"
[ ! -e "$GAME" ] || die "$GAME exists already: an earlier run left the game installed"
[ ! -e "$PROFILE" ] || die "$PROFILE exists already: an earlier run left a save"

T=$(mktemp -d /tmp/qrnd-installer-XXXXXX)
cleanup() {
    if [ -f "$GAME/Uninstall.exe" ]; then
        DISPLAY= wine "$GAME/Uninstall.exe" /S >/dev/null 2>&1
        timeout 60 wineserver -w
    fi
    rm -rf "$PROFILE" "$T"
}
trap cleanup EXIT
uninstall_key() {
    DISPLAY= wine reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QRND" \
        >"$T/reg.txt" 2>/dev/null
}
shortcuts() { find "$WINEPREFIX/drive_c" -name "$TITLE.lnk" 2>/dev/null; }

log "silent install"
DISPLAY= timeout 300 wine "$SETUP" /S >/dev/null 2>&1 || die "the installer failed"
timeout 120 wineserver -w
for f in qrnd.exe SDL2.dll SDL2_ttf.dll data.QOVRAX fonts/NotoSansCJK-Regular.ttc installed.txt \
    Uninstall.exe; do
    [ -f "$GAME/$f" ] || die "the installed game has no $f"
done
shortcuts | grep -q "Start Menu/Programs/$TITLE/$TITLE.lnk" || die "no Start menu entry"
uninstall_key || die "the game is not in the system's list of programs"
grep -q "DisplayName.*$TITLE" "$T/reg.txt" || die "the list of programs does not name the game"
grep -q 'DisplayIcon.*qrnd.exe' "$T/reg.txt" || die "the list of programs shows no icon"

# The resources of the installed executable: icon 101 and the version information.
if command -v x86_64-w64-mingw32-windres >/dev/null; then
    x86_64-w64-mingw32-windres -i "$GAME/qrnd.exe" -O rc -o "$T/qrnd.rc" 2>/dev/null ||
        die "windres cannot read the resources of qrnd.exe"
    grep -q '^101 14 /\* RT_GROUP_ICON' "$T/qrnd.rc" || die "qrnd.exe has no icon 101"
    grep -q '"ProductName", "QRND -Vellmoreth-' "$T/qrnd.rc" || die "qrnd.exe has no version information"
fi

log "the installed game in a virtual X window"
cat >"$T/qrnd" <<WRAP
#!/bin/sh
exec wine 'C:\\Program Files\\QRND\\qrnd.exe'
WRAP
chmod +x "$T/qrnd"
# Under Wine the display prompt of the first start after the installation often misses
# its Enter (3 runs in 4 here, never the start after it); a second start must then get
# through.
smoke() {
    SMOKE_SAVE_DIR=$PROFILE SMOKE_NEED_PICTURE=1 SMOKE_SETTLE=10 SMOKE_TIMEOUT=120 \
        SMOKE_QUIT_TIMEOUT=240 bash "$E2E/smoke_xvfb.sh" "$T/qrnd"
}
if ! smoke; then
    timeout 60 wineserver -k
    log "once more"
    smoke || die "the installed game does not reach the title"
fi
timeout 60 wineserver -w
[ -f "$PROFILE/qrnd.log" ] || die "no qrnd.log beside the save in %APPDATA%\\qrnd"
[ ! -e "$GAME/Save.dat" ] || die "the installed game wrote its save beside itself"

log "silent uninstall"
DISPLAY= timeout 300 wine "$GAME/Uninstall.exe" /S >/dev/null 2>&1 || die "the uninstaller failed"
timeout 120 wineserver -w
[ ! -e "$GAME" ] || die "the uninstaller left $(find "$GAME" | head -n 5 | tr '\n' ' ')"
[ -z "$(shortcuts)" ] || die "the uninstaller left shortcuts: $(shortcuts)"
! uninstall_key || die "the game is still in the system's list of programs"
[ "$(stat -c %s "$PROFILE/Save.dat" 2>/dev/null)" = 158 ] || die "the uninstaller took the save"
log "ok"
