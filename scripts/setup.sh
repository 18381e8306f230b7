#!/usr/bin/env bash
# Installs every Debian package the game, its tools and its tests need. Safe to run
# again: it only asks apt for what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libpng-dev libogg-dev libvorbis-dev libfontconfig-dev
  fonts-noto-cjk fonts-dejavu-core
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev dpkg-dev
  xvfb xdotool x11-utils x11-apps xauth
  sound-theme-freedesktop
  gettext
  python3-matplotlib
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

# The fuzz build compiles zlib, libpng, libogg and libvorbis from Debian's source
# packages (fuzz/build_libs.sh): apt needs the source lines of the main archive.
SRC_LIST=/etc/apt/sources.list.d/qrnd-deb-src.sources
if ! apt-cache showsrc --only-source libvorbis 2>/dev/null | grep '^Version:' >/dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
    "Suites: bookworm bookworm-updates" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" | $SUDO tee "$SRC_LIST" >/dev/null
  $SUDO apt-get update -qq
fi

# ---- Windows build and its tests under Wine -------------------------------------
# The mingw-w64 cross compiler, mingw's zlib, Wine, and Debian's source packages of the
# libraries the Windows build compiles itself (scripts/win64-deps.sh).
WIN64_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev libz-mingw-w64-dev dpkg-dev ninja-build
  wine wine64
)
win64_missing=()
for p in "${WIN64_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    win64_missing+=("$p")
  fi
done
win64_update=0
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ &&
   ! grep -qs '^deb-src ' /etc/apt/sources.list; then
  echo "Adding Debian source package lines for the Windows libraries"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO tee /etc/apt/sources.list.d/qrnd-win64-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  win64_update=1
fi
if [ ${#win64_missing[@]} -gt 0 ] || [ "$win64_update" -eq 1 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  if [ ${#win64_missing[@]} -gt 0 ]; then
    echo "Installing: ${win64_missing[*]}"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${win64_missing[@]}"
  fi
fi
