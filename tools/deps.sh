#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Kelmora need,
# skipping those already present so that a warm run costs nothing.
set -euo pipefail
packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev libqscintilla2-qt6-dev libarchive-dev
          libgtest-dev googletest octave fonts-dejavu-core fonts-freefont-otf
          zlib1g-dev libfreexl-dev unzip python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
