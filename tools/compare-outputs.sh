#!/usr/bin/env bash
# Converts every sheet of a set of workbooks with two builds of gridwright-cli and compares
# what they write byte for byte: the script, the DXF, the dump, the printed extents and the
# exit code. Used to show that a change to the engine or the readers leaves every output as
# it was.
#
#   tools/compare-outputs.sh [--jobs N] [--no-dxf] [--no-dump] OLD_CLI NEW_CLI [BOOK-OR-FOLDER...]
#
# Without workbooks it takes tests/fixtures and ../shared/corpus/xls and ../shared/corpus/xlsx-files
# beside the source tree (the folders that exist). Prints one line per difference and a
# summary; exits 1 when any output differs.
set -euo pipefail

jobs=$(nproc)
dxf=1
dump=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    --no-dxf) dxf=0; shift ;;
    --no-dump) dump=0; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) break ;;
  esac
done
if [[ $# -lt 2 ]]; then
  echo "usage: $0 [--jobs N] [--no-dxf] [--no-dump] OLD_CLI NEW_CLI [BOOK-OR-FOLDER...]" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
shift 2

source_dir=$(cd "$(dirname "$0")/.." && pwd)
inputs=("$@")
if [[ ${#inputs[@]} -eq 0 ]]; then
  inputs=("$source_dir/tests/fixtures")
  for corpus in "$source_dir/../shared/corpus/xls" "$source_dir/../shared/corpus/xlsx-files"; do
    [[ -d "$corpus" ]] && inputs+=("$(realpath "$corpus")")
  done
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The workbooks, one per line (names with spaces kept).
find "${inputs[@]}" -type f \( -iname '*.xls' -o -iname '*.xlsx' -o -iname '*.xlsm' \) -print0 | sort -z > "$work/books"

# One workbook: every sheet the old build lists, converted by both builds. Writes one line
# per compared output to the result file: "same KIND BOOK SHEET" or "DIFF KIND BOOK SHEET".
compare_book() {
  local book="$1" work="$2" old="$3" new="$4" dxf="$5" dump="$6"
  local dir
  dir=$(mktemp -d "$work/book.XXXXXX")
  local result="$dir/result"
  : > "$result"
  local sheets=()
  if "$old" sheets "$book" > "$dir/sheets" 2>/dev/null; then
    mapfile -t sheets < "$dir/sheets"
  else
    sheets=("")  # unreadable: the conversion's message and exit code are compared
  fi
  local sheet side bin code
  for sheet in "${sheets[@]}"; do
    for side in old new; do
      bin=$old
      [[ $side == new ]] && bin=$new
      local args=(convert "$book" -o "$dir/$side.scr")
      [[ -n "$sheet" ]] && args+=(--sheet "$sheet")
      [[ $dxf == 1 ]] && args+=(--dxf "$dir/$side.dxf")
      rm -f "$dir/$side.scr" "$dir/$side.dxf"
      code=0
      HOME="$dir" XDG_CONFIG_HOME="$dir/config" timeout 300 "$bin" "${args[@]}" > "$dir/$side.out" 2> "$dir/$side.err" || code=$?
      # The elapsed time and the output paths differ from run to run.
      grep -v -e '^elapsed ' -e '^script ' -e '^dxf ' "$dir/$side.out" > "$dir/$side.printed" || true
      cat "$dir/$side.err" >> "$dir/$side.printed"
      echo "exit $code" >> "$dir/$side.printed"
      # The DIMSTYLE's text-style handle (group 340) is not the same from one run to the next
      # even with one build: it is left out of the comparison.
      if [[ -e "$dir/$side.dxf" ]]; then
        awk 'skip { print "(handle)"; skip = 0; next } { print } $0 == "340" { skip = 1 }' "$dir/$side.dxf" > "$dir/$side.dxf.cmp"
        mv "$dir/$side.dxf.cmp" "$dir/$side.dxf"
      fi
      if [[ $dump == 1 && -n "$sheet" ]]; then
        # A sheet used to its last cell dumps gigabytes: only the digest is kept.
        timeout 300 "$bin" dump "$book" "$sheet" 2>/dev/null | sha256sum > "$dir/$side.dump"
        echo "exit ${PIPESTATUS[0]}" >> "$dir/$side.dump"
      fi
    done
    local kind
    for kind in printed scr dxf dump; do
      [[ $kind == dxf && $dxf == 0 ]] && continue
      [[ $kind == dump && ( $dump == 0 || -z "$sheet" ) ]] && continue
      if [[ ! -e "$dir/old.$kind" && ! -e "$dir/new.$kind" ]] || cmp -s "$dir/old.$kind" "$dir/new.$kind"; then
        printf 'same %s %s\t%s\n' "$kind" "$book" "$sheet" >> "$result"
      else
        printf 'DIFF %s %s\t%s\n' "$kind" "$book" "$sheet" >> "$result"
      fi
    done
    rm -f "$dir"/old.* "$dir"/new.*
  done
  cat "$result"
  rm -rf "$dir"
}
export -f compare_book

start=$(date +%s)
xargs -0 -P "$jobs" -I{} bash -c 'compare_book "$@"' _ {} "$work" "$old" "$new" "$dxf" "$dump" < "$work/books" > "$work/results"
elapsed=$(( $(date +%s) - start ))

books=$(tr -cd '\0' < "$work/books" | wc -c)
sheets=$(awk -F'\t' '$0 ~ /^(same|DIFF) printed / {n++} END {print n+0}' "$work/results")
grep '^DIFF ' "$work/results" || true
for kind in printed scr dxf dump; do
  same=$(grep -c "^same $kind " "$work/results" || true)
  diff=$(grep -c "^DIFF $kind " "$work/results" || true)
  [[ $((same + diff)) -gt 0 ]] && echo "$kind: $same identical, $diff different"
done
echo "$books workbooks, $sheets sheets compared in ${elapsed}s"
! grep -q '^DIFF ' "$work/results"
