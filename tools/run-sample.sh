#!/usr/bin/env bash
# Builds gridwright-cli in release mode and converts the bundled sample workbook into an
# AutoCAD script, a DXF file and pictures under build/sample/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target gridwright-cli gridwright
cli=build/release/cli/gridwright-cli
out=build/sample
mkdir -p "$out"
echo "Sheets of samples/sample.xls:"
"$cli" sheets samples/sample.xls
"$cli" convert samples/sample.xls --sheet 見積書 -o "$out/scriptC.scr" \
  --dxf "$out/sample.dxf" --svg "$out/sample.svg" --png "$out/sample.png"
echo "Written: $out/scriptC.scr (the AutoCAD script, code page 932), $out/sample.dxf, $out/sample.svg, $out/sample.png"
