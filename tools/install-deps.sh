#!/usr/bin/env bash
# Installs what building and testing Gridwright needs on Debian 12: run it as root, or as a
# user with sudo (it asks sudo for the package installs only).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-14 libclang-rt-14-dev
  libgsf-1-dev zlib1g-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libgl1-mesa-dev libdxflib-dev qt6-translations-l10n qt6-l10n-tools
  libxml2-dev nettle-dev libfreetype-dev libfontconfig-dev
  python3 python3-xlwt python3-xlrd python3-ezdxf python3-openpyxl python3-msoffcrypto-tool
  python3-matplotlib librecad poppler-utils
  xvfb xauth xdotool openbox x11-utils
  fonts-ipafont fonts-noto-cjk fonts-crosextra-carlito fonts-liberation2
)
if [ "${1:-}" = "--gui-tools" ]; then
  # Regenerating fixtures and taking screenshots: LibreOffice headless and a virtual display.
  packages+=(libreoffice-calc-nogui imagemagick poppler-utils)
fi
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${packages[@]}"
