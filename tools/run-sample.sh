#!/usr/bin/env bash
# Builds gridwright-cli in release mode and converts the bundled sample workbook.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target gridwright-cli
cli=build/release/cli/gridwright-cli
"$cli" sheets samples/sample.xls
sheet=$("$cli" sheets samples/sample.xls | head -n 1)
"$cli" dump samples/sample.xls "$sheet" | head -n 20
