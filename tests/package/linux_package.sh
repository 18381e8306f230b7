#!/usr/bin/env bash
# The Linux release package: it unpacks into one folder holding the game, its
# libraries, the asset archive, the fonts and the README, and the game in that folder
# starts in a virtual X window and reaches the title (tests/e2e/smoke_xvfb.sh).
#
# Usage: linux_package.sh qrnd-VERSION-linux-x86_64.tar.gz
set -uo pipefail
TGZ=${1:?usage: linux_package.sh PACKAGE.tar.gz}
HERE=$(cd "$(dirname "$0")" && pwd)
die() { echo "package: FAIL: $*" >&2; exit 1; }

TMP=$(mktemp -d /tmp/qrnd-package-XXXXXX)
trap 'rm -rf "$TMP"' EXIT
tar -xzf "$TGZ" -C "$TMP" || die "cannot unpack $TGZ"
[ "$(find "$TMP" -mindepth 1 -maxdepth 1 | wc -l)" = 1 ] || die "$TGZ does not unpack into one folder"
DIR=$(find "$TMP" -mindepth 1 -maxdepth 1 -type d)
for f in qrnd data.QOVRAX fonts/NotoSansCJK-Regular.ttc fonts/DejaVuSans.ttf README.md; do
    [ -f "$DIR/$f" ] || die "$TGZ has no $f"
done
ls "$DIR"/lib/libSDL2-2.0.so.* >/dev/null 2>&1 || die "$TGZ does not carry SDL2"
# Every library the game needs is found, and the packaged ones come from lib/. (The
# list is read whole first: grep -q leaving a pipe early would fail ldd's writes.)
libs=$(ldd "$DIR/qrnd") || die "ldd cannot read the game"
missing=$(grep 'not found' <<<"$libs")
[ -z "$missing" ] || die "libraries not found: $missing"
grep -q "$DIR/lib/libSDL2" <<<"$libs" || die "the game does not load the packaged SDL2"
bash "$HERE/../e2e/smoke_xvfb.sh" "$DIR/qrnd" || die "the packaged game does not start"
echo "package: ok"
