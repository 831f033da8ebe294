#!/usr/bin/env bash
# Converts every sheet of every .xls of the corpus and of the fixtures with two builds of
# gridwright-cli and compares the scripts byte for byte: a change that must not alter what
# .xls files give is checked against the build before it.
#
#   tools/compare-outputs.sh OLD-CLI NEW-CLI [CORPUS-ROOT]
#
# CORPUS-ROOT defaults to ../shared/corpus beside the checkout. Prints the differing files and
# exits 1 when any differ (or when the two builds fail on different files).
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
corpus=${3:-$root/../shared/corpus}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

folders=("$root/tests/fixtures/xls" "$root/tests/fixtures/lines" "$root/samples")
[ -d "$corpus/xls" ] && folders+=("$corpus/xls")

status=0
for folder in "${folders[@]}"; do
  name=$(echo "$folder" | tr '/' '_')
  for side in old new; do
    cli=$old
    [ "$side" = new ] && cli=$new
    mkdir -p "$work/$side/$name"
    # Each .xls on its own, so that a new format accepted in the folder changes nothing here.
    find "$folder" -maxdepth 1 -iname '*.xls' -print0 | sort -z | while IFS= read -r -d '' book; do
      out="$work/$side/$name/$(basename "$book")"
      mkdir -p "$out"
      code=0
      XDG_CONFIG_HOME="$work/config" "$cli" convert --all-sheets -o "$out" "$book" >/dev/null 2>&1 || code=$?
      echo "$code" > "$out/exit-code"
    done
  done
done
if ! diff -r -q "$work/old" "$work/new"; then status=1; fi
count=$(find "$work/new" -type f -name '*.scr' | wc -l)
if [ "$status" -eq 0 ]; then echo "identical: $count scripts"; else echo "DIFFERENT (of $count scripts)"; fi
exit "$status"
