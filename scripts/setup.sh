#!/usr/bin/env bash
# Installs every Debian package the project needs. Fast when all are present.
set -euo pipefail

packages=(
  # clang only recommends libclang-rt-dev, its sanitizer and fuzzer libraries.
  g++ clang libclang-rt-dev lld cmake ninja-build ccache pkg-config clang-format
  liblua5.2-dev libluabind-dev libboost-dev libtinyxml-dev zlib1g-dev libminizip-dev
  libpng-dev libjpeg-dev libglew-dev libglu1-mesa-dev libgl1-mesa-dri
  libogg-dev libvorbis-dev libopenjp2-7-dev libcurl4-openssl-dev libsdl2-dev libx11-dev libsystemd-dev
  libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
