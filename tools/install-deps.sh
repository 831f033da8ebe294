#!/usr/bin/env bash
# Installs what building and testing Gridwright needs on Debian 12 (as root, or through sudo).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-14 libclang-rt-14-dev
  libgsf-1-dev zlib1g-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libgl1-mesa-dev libdxflib-dev
  python3 python3-xlwt python3-xlrd python3-ezdxf
  fonts-ipafont fonts-noto-cjk
)
if [ "${1:-}" = "--gui-tools" ]; then
  # Regenerating fixtures and taking screenshots: LibreOffice headless and a virtual display.
  packages+=(libreoffice-calc-nogui xvfb xauth imagemagick poppler-utils)
fi
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${packages[@]}"
