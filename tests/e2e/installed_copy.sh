#!/usr/bin/env bash
# Where the runner keeps the player's files, in a copy laid out as the packages install
# it (the executable in PREFIX/games, the data and the marker in PREFIX/share/games/qrnd)
# and in the portable build itself:
#  - a portable copy writes qrnd.log into the folder it is started from;
#  - an installed copy makes $XDG_DATA_HOME/qrnd, copies the start folder's Save.dat into
#    it the first time and leaves the original as it was, then keeps its own;
#  - a profile folder that cannot be made leaves the files in the start folder;
#  - --workdir still chooses the folder;
#  - the runner itself never writes into the player's profile unless told to (--profile
#    for the checks above, or --workdir): without it, an installed runner works in a new
#    temporary folder, whatever its options (--unlock-all, --autoplay) write, even when
#    it is started, as an ordinary user, from a folder it cannot write;
#  - the automatic player's side files go into the working folder.
# Usage: installed_copy.sh QRND_HEADLESS DATA_DIR SAVE_FILE
set -uo pipefail
RUNNER=${1:?usage: installed_copy.sh QRND_HEADLESS DATA_DIR SAVE_FILE}
DATA=$(cd "${2:?}" && pwd)
SAVE=${3:?}
T=$(mktemp -d /tmp/qrnd-installed-XXXXXX)
trap 'rm -rf "$T"' EXIT
fail() { echo "installed: FAIL: $*" >&2; exit 1; }

mkdir -p "$T/usr/games" "$T/usr/share/games/qrnd" "$T/start" "$T/portable"
cp "$RUNNER" "$T/usr/games/qrnd-headless"
ln -s "$DATA" "$T/usr/share/games/qrnd/data"
echo "installed" >"$T/usr/share/games/qrnd/installed.txt"
cp "$SAVE" "$T/start/Save.dat"
echo "language=en" >"$T/start/Settings.ini"
INSTALLED=$T/usr/games/qrnd-headless

(cd "$T/portable" && XDG_DATA_HOME=$T/xdg "$RUNNER" --frames 3 >/dev/null 2>&1) ||
    fail "the portable runner failed"
[ -f "$T/portable/qrnd.log" ] || fail "the portable runner wrote no qrnd.log where it started"
[ ! -e "$T/xdg" ] || fail "the portable runner made a profile folder"

(cd "$T/start" && XDG_DATA_HOME=$T/xdg "$INSTALLED" --profile --frames 3 >/dev/null 2>&1) ||
    fail "the installed runner failed"
PROFILE=$T/xdg/qrnd
[ -d "$PROFILE" ] || fail "no profile folder $PROFILE"
cmp -s "$SAVE" "$PROFILE/Save.dat" || fail "the start folder's Save.dat was not copied"
cmp -s "$SAVE" "$T/start/Save.dat" || fail "the start folder's Save.dat changed"
[ "$(cat "$PROFILE/Settings.ini")" = "language=en" ] || fail "Settings.ini was not copied"
[ -f "$PROFILE/qrnd.log" ] || fail "no qrnd.log in the profile"
[ ! -e "$T/start/qrnd.log" ] || fail "the installed runner wrote into the start folder"
grep -q "game data looked for in: $T/usr/share/games/qrnd/" "$PROFILE/qrnd.log" ||
    fail "the installed runner did not look for its data in share/games/qrnd"
grep -q "Save.dat found in $T/start was copied here" "$PROFILE/qrnd.log" ||
    fail "qrnd.log does not say the save was copied"

# Once the profile has a save, it is kept, and so is another one where the game starts.
printf 'another save' >"$T/start/Save.dat"
(cd "$T/start" && XDG_DATA_HOME=$T/xdg "$INSTALLED" --profile --frames 3 >/dev/null 2>&1) ||
    fail "the second installed run failed"
cmp -s "$SAVE" "$PROFILE/Save.dat" || fail "the profile's own Save.dat was replaced"
[ "$(cat "$T/start/Save.dat")" = "another save" ] || fail "the start folder's Save.dat changed"
grep -q "a Save.dat in $T/start was left as it is" "$PROFILE/qrnd.log" ||
    fail "qrnd.log does not say the start folder's save was left alone"

# A profile folder that cannot be made: the start folder, said on stderr and in the log.
echo x >"$T/blocked"
(cd "$T/start" && XDG_DATA_HOME=$T/blocked "$INSTALLED" --profile --frames 3 >/dev/null \
    2>"$T/err") ||
    fail "the run with an unusable profile failed"
grep -q "profile folder $T/blocked/qrnd cannot be used" "$T/err" ||
    fail "stderr does not name the unusable profile folder"
grep -q "profile folder $T/blocked/qrnd cannot be used" "$T/start/qrnd.log" ||
    fail "the start folder's qrnd.log does not name the unusable profile folder"

# --workdir wins over the profile.
(cd "$T/start" && XDG_DATA_HOME=$T/xdg2 "$INSTALLED" --frames 3 --workdir "$T/chosen" \
    >/dev/null 2>&1) || fail "the run with --workdir failed"
[ -f "$T/chosen/qrnd.log" ] || fail "--workdir was not used"
[ ! -e "$T/xdg2" ] || fail "a profile folder was made although --workdir was given"

# Without --profile or --workdir the installed runner leaves the player's files alone:
# --unlock-all and the automatic player write into a new temporary folder.
cp "$PROFILE/Save.dat" "$T/profile-before"
ls -A "$PROFILE" >"$T/profile-list-before"
ls -A "$T/start" >"$T/start-list-before"
(cd "$T/start" && XDG_DATA_HOME=$T/xdg "$INSTALLED" --frames 3 --unlock-all --autoplay \
    >/dev/null 2>"$T/err") || { cat "$T/err"; fail "the installed runner without --profile failed"; }
cmp -s "$T/profile-before" "$PROFILE/Save.dat" || fail "--unlock-all replaced the player's Save.dat"
ls -A "$PROFILE" | cmp -s - "$T/profile-list-before" || fail "the runner wrote into the profile"
ls -A "$T/start" | cmp -s - "$T/start-list-before" ||
    fail "the runner wrote into the folder it was started from"

# As an ordinary user, from a folder it cannot write: the run still works.
if [ "$(id -u)" -eq 0 ]; then
    AS_PLAYER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 755 "$T" "$T/usr" "$T/usr/games" "$T/usr/share" "$T/usr/share/games" \
        "$T/usr/share/games/qrnd"
else
    AS_PLAYER=()
fi
mkdir -p "$T/locked"
chmod 555 "$T/locked"
(cd "$T/locked" && "${AS_PLAYER[@]}" env HOME=/nonexistent XDG_DATA_HOME=/nonexistent \
    "$INSTALLED" --frames 3 --unlock-all --autoplay >/dev/null 2>"$T/err") ||
    { cat "$T/err"; fail "the installed runner cannot run from a folder it cannot write"; }

# A portable runner with --workdir keeps its side files there, not where it started.
(cd "$T/locked" && "${AS_PLAYER[@]}" "$RUNNER" --frames 3 --autoplay --workdir /tmp/qrnd-w$$ \
    >/dev/null 2>"$T/err") ||
    { cat "$T/err"; rm -rf /tmp/qrnd-w$$; fail "the autoplay's side files did not go to --workdir"; }
rm -rf /tmp/qrnd-w$$
echo "installed: ok"
