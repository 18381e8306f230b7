#!/usr/bin/env bash
# Installs the Debian packages a command needs. Safe to run again: it only asks apt for
# what is missing. Runs as root, or as a user who may use sudo.
#   bash scripts/setup.sh play   what builds and runs the game and generates its assets
#   bash scripts/setup.sh test   (the default) that, and what the tests, benchmarks, fuzz
#                                targets, the Windows and the browser builds need
#   bash scripts/setup.sh web    what builds and runs the game, and the browser build
#                                (scripts/web-build.sh)
set -euo pipefail

MODE=${1:-test}
case "$MODE" in
  play | test | web) ;;
  *) echo "usage: setup.sh [play|test|web]" >&2; exit 2 ;;
esac

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# ---- The game: its build, the asset generator and the game itself -------------------
# gettext: the build compiles the translation catalogues with msgfmt. fontconfig: the
# font cache, without which every start scans the fonts again. python3-fonttools: the
# build cuts the fonts it ships beside the game down to the characters the game draws;
# python3-munkres meets its either-or dependency that apt would otherwise meet with
# SciPy and NumPy, which the cutting never uses (27 packages fewer).
PLAY_PACKAGES=(
  g++ make cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libpng-dev libogg-dev libvorbis-dev libfontconfig-dev
  fontconfig fonts-noto-cjk fonts-dejavu-core
  gettext python3-fonttools python3-munkres
)

# ---- Tests, benchmarks, fuzz targets, tools --------------------------------------------
# lintian, desktop-file-utils and appstream check the Debian package. ccache keeps the
# compiled objects of every build for the next clone (scripts/compiler-cache.sh).
TEST_PACKAGES=(
  build-essential git
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev dpkg-dev
  xvfb xdotool x11-utils x11-apps xauth
  sound-theme-freedesktop
  python3-matplotlib
  lintian desktop-file-utils appstream
  ccache
)

# ---- Windows build and its tests under Wine ---------------------------------------------
# The mingw-w64 cross compiler, mingw's zlib, NSIS for the installer and Wine; the
# libraries the Windows build compiles itself come from Debian's source packages
# (scripts/win64-deps.sh). locales: the Japanese locale (made below) that Wine takes its
# system language and code page from in tests/win64/unicode_paths.sh.
WIN64_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev libz-mingw-w64-dev dpkg-dev ninja-build nsis
  wine wine64 locales
)

# ---- Browser build and its tests in Chromium ---------------------------------------------
# Debian's emscripten (its JavaScript tools need node-acorn), ninja for the libraries
# scripts/web-deps.sh compiles from Debian's source packages, and Chromium, which
# tests/web/page_test.py runs headless against the page.
WEB_PACKAGES=(emscripten node-acorn ninja-build chromium)

# ---- Window systems of the desktop test matrix -------------------------------------------
# Weston (a Wayland desktop, run nested in Xvfb with its pixman renderer), XWayland under
# it, and openbox (an X window manager), for tests/e2e/window_systems.sh.
WINDOW_SYSTEM_PACKAGES=(weston xwayland openbox)

APT_UPDATED=0
apt_update() {
  if [ "$APT_UPDATED" -eq 0 ]; then
    $SUDO apt-get update -qq
    APT_UPDATED=1
  fi
}

# Installs those of the named packages that are not installed yet. Leading words that
# start with "-" are options for apt-get.
install_missing() {
  local options=() missing=() p status
  while [ $# -gt 0 ] && [ "${1#-}" != "$1" ]; do
    options+=("$1")
    shift
  done
  for p in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  apt_update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${options[@]}" "${missing[@]}"
}

if [ "$MODE" = play ]; then
  # Only what is named and what it depends on: none of apt's recommended extras.
  install_missing --no-install-recommends "${PLAY_PACKAGES[@]}"
  exit 0
fi

# The fuzz build (fuzz/build_libs.sh), the Windows and the browser builds compile zlib,
# libpng, libogg, libvorbis, SDL2 and SDL2_ttf from Debian's source packages: apt needs
# the source lines of the main archive. They are added before anything is installed, so
# one package list update and one apt-get call do everything. apt-cache's answer is
# read whole before it is searched.
SRC_LIST=/etc/apt/sources.list.d/qrnd-deb-src.sources
sources=$(apt-cache showsrc --only-source libvorbis 2>/dev/null || true)
if ! grep -q '^Version:' <<<"$sources"; then
  # The same archive as the machine's own package lines.
  # shellcheck source=apt-mirror.sh
  . "$(dirname "$0")/apt-mirror.sh"
  mirror=$(apt_mirror)
  [ -n "$mirror" ] || { echo "setup: apt has no Debian archive configured" >&2; exit 1; }
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "Adding Debian's source package lines ($mirror)"
  printf '%s\n' "Types: deb-src" "URIs: $mirror" \
    "Suites: $codename $codename-updates" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" | $SUDO tee "$SRC_LIST" >/dev/null
  apt_update
fi

if [ "$MODE" = web ]; then
  # The browser build alone (scripts/web-build.sh): the game's build for its asset set
  # and fonts, dpkg-dev to unpack the libraries' source packages, and the web tools.
  install_missing "${PLAY_PACKAGES[@]}" dpkg-dev "${WEB_PACKAGES[@]}"
  exit 0
fi

# Of apt's recommended extras (some 180 packages: printing, media and network services,
# LLVM's development files, video drivers) the tests use only these: the fonts of Xvfb,
# of Wine's dialogs and of the pages Chromium shows, Chromium's Vulkan loader (its
# software WebGL), and fakeroot for the packages' checks.
RECOMMENDED_PACKAGES=(xfonts-base fonts-wine fonts-liberation libvulkan1 fakeroot)

# dpkg does not wait for each file to reach the disk: a test machine that crashes in the
# middle of the set-up is set up again (the way Debian's own container images install).
install_missing --no-install-recommends -oDpkg::Options::=--force-unsafe-io \
  "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WIN64_PACKAGES[@]}" \
  "${WINDOW_SYSTEM_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${RECOMMENDED_PACKAGES[@]}"
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8'; then
  echo "Making the locale ja_JP.UTF-8"
  $SUDO localedef -i ja_JP -c -f UTF-8 ja_JP.UTF-8
fi
