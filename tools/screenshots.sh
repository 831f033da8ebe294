#!/bin/sh
# Pictures of the desktop program's windows for the documentation: the main window (with the
# sample workbook dropped on it), the fine adjustments, the AutoCAD settings (both heights) and
# the about box, under a virtual X server with the Japanese fonts.
#
#   tools/screenshots.sh [BUILD_DIR] [OUTPUT_DIR]
#
# BUILD_DIR defaults to ./build (the program is built there if needed); OUTPUT_DIR to
# docs/screenshots. Needs xvfb (xvfb-run) and fonts-ipafont or fonts-noto-cjk.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
output=${2:-$root/docs/screenshots}

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "screenshots.sh: xvfb-run is missing (Debian package xvfb)" >&2
  exit 1
fi
if ! fc-list :lang=ja family | grep -Eqi 'IPA|Noto Sans CJK'; then
  echo "screenshots.sh: no Japanese font installed (Debian package fonts-ipafont or fonts-noto-cjk)" >&2
  exit 1
fi
if [ ! -x "$build/app/gridwright" ]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
  cmake --build "$build" --target gridwright
fi

# A private program directory and Wine prefix with an AutoCAD 2006 in its standard place, so
# that no settings of the user are read and the start-up finds a version without asking.
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox/config" "$sandbox/wine/drive_c/Program Files/AutoCAD 2006"
: >"$sandbox/wine/drive_c/Program Files/AutoCAD 2006/acad.exe"
mkdir -p "$output"

XDG_CONFIG_HOME="$sandbox/config" WINEPREFIX="$sandbox/wine" XDG_RUNTIME_DIR="$sandbox" \
  xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  "$build/app/gridwright" --screenshot "$output" "$root/samples/sample.xls"

ls -1 "$output"/*.png
