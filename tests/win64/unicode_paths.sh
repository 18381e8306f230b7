#!/usr/bin/env bash
# The Windows game in folders named outside the ASCII range, under Wine with a Japanese
# system locale (ANSI code page 932). The player's profile is "プレイヤー_Zoë" (its ë lies
# outside that code page, so only the wide-character file functions can name it) and the
# zip is unpacked into Desktop\ゲーム of that profile. From there:
#   - the headless runner finds the game data beside itself and plays the tutorial
#     battle, whose own checks pass; its script, dumps and working folder lie there too;
#   - started from the game's folder with no folder named, it writes Save.dat and
#     qrnd.log there; the log names that folder and the archive beside the game, every
#     file of it loaded;
#   - marked as installed, the same copy does the same with %APPDATA%\qrnd of that
#     profile and carries the Save.dat of the folder it started from over.
#
# Usage: unicode_paths.sh LINUX_BUILD_DIR WIN64_BUILD_DIR [WIN64_ZIP]
# Without the zip the game's folder is made from the Windows build and the Linux build's
# asset set. The Wine prefix is one of its own (QRND_WINEPREFIX_JA, by default
# /var/cache/qrnd-win64/wineprefix-ja), made for that player on the first run. Needs
# Debian's wine (wine64) and the locale ja_JP.UTF-8 (scripts/setup.sh provides both).
set -uo pipefail

LIN=$(cd "${1:?usage: unicode_paths.sh LINUX_BUILD_DIR WIN64_BUILD_DIR [ZIP]}" && pwd)
WIN=$(cd "${2:?usage: unicode_paths.sh LINUX_BUILD_DIR WIN64_BUILD_DIR [ZIP]}" && pwd)
ZIP=${3:+$(realpath "$3")}
HERE=$(cd "$(dirname "$0")" && pwd)
E2E=$(cd "$HERE/../e2e" && pwd)

die() { echo "unicode paths: FAIL: $*" >&2; exit 1; }
log() { echo "unicode paths: $*"; }

command -v wine >/dev/null || die "wine is missing (scripts/setup.sh installs it)"
locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8' ||
    die "no locale ja_JP.UTF-8 (scripts/setup.sh makes it)"
for f in "$WIN/qrnd-headless.exe" "$WIN/qrnd.exe"; do
    [ -f "$f" ] || die "$f is missing"
done
[ -n "$ZIP" ] || [ -d "$LIN/data" ] || die "no asset set in $LIN/data"

# Wine takes its system language and code page from the locale, and names the profile
# after the user.
export LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8
PLAYER='プレイヤー_Zoë'
export USER=$PLAYER LOGNAME=$PLAYER
export QRND_WINEPREFIX=${QRND_WINEPREFIX_JA:-/var/cache/qrnd-win64/wineprefix-ja}
# shellcheck source=wine_prefix.sh
. "$HERE/wine_prefix.sh"

PROFILE=$WINEPREFIX/drive_c/users/$PLAYER
[ -d "$PROFILE" ] || die "Wine made no profile $PROFILE (a prefix made for another user?)"
# Wine links the profile's Desktop to the Unix home folder: a folder of its own instead,
# so the test writes nothing into the home.
[ ! -L "$PROFILE/Desktop" ] || rm "$PROFILE/Desktop"
GAME_ROOT=$PROFILE/Desktop/ゲーム
SAVES=$PROFILE/AppData/Roaming/qrnd
rm -rf "$GAME_ROOT" "$SAVES"
mkdir -p "$GAME_ROOT"

wineserver -p
T=$(mktemp -d /tmp/qrnd-unicode-XXXXXX)
trap 'wineserver -k; rm -rf "$T" "$GAME_ROOT" "$SAVES"' EXIT

DISPLAY= wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP 2>/dev/null |
    grep -q 'ACP.*932' || die "Wine does not run with the Japanese code page 932"

# The Windows name of a Unix path: on drive C: inside the prefix, on Z: elsewhere.
winpath() {
    local p=$1
    case $p in
        "$WINEPREFIX/drive_c/"*) p="C:/${p#"$WINEPREFIX/drive_c/"}" ;;
        /*) p="Z:$p" ;;
    esac
    printf '%s\n' "${p//\//\\}"
}

if [ -n "$ZIP" ]; then
    python3 -m zipfile -e "$ZIP" "$GAME_ROOT" || die "cannot unpack $ZIP"
    GAME_DIR=$(find "$GAME_ROOT" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ -f "$GAME_DIR/qrnd.exe" ] || die "$ZIP holds no qrnd.exe in one folder"
else
    GAME_DIR=$GAME_ROOT/qrnd
    mkdir -p "$GAME_DIR"
    cp -r "$WIN"/*.exe "$WIN"/*.dll "$WIN/fonts" "$GAME_DIR/" || die "cannot copy $WIN"
    "$LIN/qrnd-pack" "$LIN/data" "$GAME_DIR/data.QOVRAX" >/dev/null || die "cannot pack the assets"
fi
# The runner beside the game, as it reads the data the game reads; the scenarios there too.
cp "$WIN/qrnd-headless.exe" "$E2E/tutorial_battle.script" "$E2E/quit_prompt.script" \
    "$GAME_DIR/" || die "cannot copy the runner"
log "the game in $(winpath "$GAME_DIR")"

# e2e.py's runner: the one in the game's folder, started there; the Unix paths it is
# handed (a Windows program would look for them on drive C:) in their Windows names.
export QRND_GAME_DIR=$GAME_DIR
{
    echo '#!/usr/bin/env bash'
    declare -f winpath
    cat <<'WRAP'
args=()
for a in "$@"; do
    case $a in
        /*) a=$(winpath "$a") ;;
        [0-9]*:/*) a="${a%%:*}:$(winpath "${a#*:}")" ;;
    esac
    args+=("$a")
done
cd "$QRND_GAME_DIR" && DISPLAY= SDL_AUDIODRIVER=dummy exec wine ./qrnd-headless.exe "${args[@]}"
WRAP
} >"$T/runner"
chmod +x "$T/runner"

status=0
fail() { echo "unicode paths: FAIL: $*"; status=1; }

log "tutorial battle from the game's folder: the scenario's own checks"
mkdir -p "$GAME_DIR/runs"
TMPDIR=$GAME_DIR/runs python3 "$E2E/e2e.py" "$T/runner" "$GAME_DIR/tutorial_battle.script" ||
    fail "the tutorial battle did not play from $(winpath "$GAME_DIR")"

# The quit prompt's scenario writes Save.dat; run with its own arguments (and any given
# to this function), from the game's folder and naming no folder.
quit_run() {
    # shellcheck disable=SC2046
    (cd "$GAME_DIR" && DISPLAY= SDL_AUDIODRIVER=dummy timeout 300 wine ./qrnd-headless.exe \
        "$@" --script quit_prompt.script $(sed -n 's/^#@ args //p' quit_prompt.script)) \
        >"$T/run.txt" 2>&1
    local result=$?
    tr -d '\r' <"$T/run.txt"
    return $result
}
# A run's files in FOLDER: Save.dat of 158 bytes, and a qrnd.log that names FOLDER as the
# working folder and the archive in the game's folder as the game data, all loaded.
check_files() {
    local folder=$1 where=$2 size
    size=$(stat -c %s "$folder/Save.dat" 2>/dev/null || echo none)
    [ "$size" = 158 ] || fail "Save.dat in $where: $size bytes, expected 158"
    local archive
    archive=$(winpath "$GAME_DIR/data.QOVRAX" | tr '\\' /)
    if ! grep -qF "working folder (Save.dat, this log): $(winpath "$folder")" "$folder/qrnd.log" \
        2>/dev/null || ! grep -qF "game data: the archive $archive" "$folder/qrnd.log" ||
        ! grep -q "all [0-9]* game files loaded" "$folder/qrnd.log"; then
        fail "qrnd.log in $where does not name it, or the game data beside the game, all loaded"
        [ -f "$folder/qrnd.log" ] && sed 's/^/  qrnd.log: /' "$folder/qrnd.log"
    fi
}

log "a portable copy keeps Save.dat and qrnd.log in the folder it starts from"
quit_run || fail "the runner failed"
check_files "$GAME_DIR" "the game's folder"

log "an installed copy keeps its player's files in %APPDATA%\\qrnd of the profile"
: >"$GAME_DIR/installed.txt"
cp "$GAME_DIR/Save.dat" "$T/portable-save" 2>/dev/null
# An installed runner keeps out of the profile unless told to use it, as the game does.
quit_run --profile || fail "the installed runner failed"
check_files "$SAVES" "$(winpath "$SAVES")"
grep -qF "was copied here" "$SAVES/qrnd.log" 2>/dev/null ||
    fail "the installed copy did not carry the Save.dat of the folder it started from over"
cmp -s "$T/portable-save" "$GAME_DIR/Save.dat" ||
    fail "the Save.dat of the folder the installed copy started from changed"

[ "$status" -eq 0 ] || die "see above"
log "ok"
