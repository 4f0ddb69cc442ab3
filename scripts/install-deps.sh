#!/usr/bin/env bash
# Installs the Debian packages the suite builds and tests with, when missing.
set -euo pipefail
packages=(cmake ninja-build ccache g++ clang lld libclang-rt-14-dev qt6-base-dev libgl-dev hp2xx
          libgtest-dev libgmock-dev libbenchmark-dev fonts-wqy-microhei locales-all
          libxlsxwriter-dev libminizip-dev python3-pil python3-openpyxl
          poppler-utils python3-shapely xxd libdxflib-dev python3-ezdxf
          qt6-translations-l10n libgeos-dev qt6-multimedia-dev libx11-dev
          xvfb openbox xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
