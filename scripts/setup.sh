#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Letterbloom need,
# skipping the ones already present. Runs apt-get as root, or through sudo.
# `setup.sh --play` installs only what building and playing the game need.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake pkg-config python3
  # libraries
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libtinyxml2-dev libpng-dev
  libegl1 libegl-mesa0 libgles2 libgl1-mesa-dri libegl-dev libgles-dev
  # asset pipeline
  librsvg2-bin optipng pngquant sox libsox-fmt-all lame vorbis-tools imagemagick
  fonts-sil-andika
  # the voice, loudness levelling, and the listening checks (recogniser, gapless MP3 decoding)
  festival festvox-us-slt-hts libebur128-1 pocketsphinx pocketsphinx-en-us mpg123
)
# Tests, benchmarks and the checks of the installed tree; a player's build has none of them.
# Android's JNI header lets those builds compile the Android entry points on the desktop.
if [ "${1:-}" != --play ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream man-db
             android-libnativehelper-dev)
fi
if [ "${LB_SETUP_SANITIZERS:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# `make bench` plays every scene in a real window on a virtual X server.
if [ "${LB_SETUP_BENCH:-0}" = 1 ]; then
  packages+=(xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These packages are missing and I am neither root nor able to sudo: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
