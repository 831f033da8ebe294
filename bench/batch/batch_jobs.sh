#!/usr/bin/env bash
# A batch of 1,000 corpus workbooks converted with --jobs 1 and with --jobs N, pinned to N
# processors, timed by hyperfine: the medians of the runs and their ratio.
#
#   bench/batch/batch_jobs.sh [GRIDWRIGHT_CLI] [N] [CORPUS]
#
# Defaults: build/release/cli/gridwright-cli, 8, ../shared/corpus/xls beside the source tree.
# The folder of workbooks holds links to the corpus files (each a second time under another
# name until there are 1,000) in a temporary folder, removed afterwards; nothing is committed.
# On a machine others are using, Linux shares the processors between sessions (autogroups):
# the eight jobs would get one session's share. As root, `echo -15 > /proc/self/autogroup`
# before the run gives this session its processors for the measurement (`echo 0` after).
# The scripts are written under $BENCH_OUTPUT (default /dev/shm, a memory file system where
# there is one): every output is synced to its disk before it is renamed into place, and on a
# disk those syncs, not the conversions, would set the pace of both runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cli=$(realpath "${1:-$root/build/release/cli/gridwright-cli}")
jobs=${2:-8}
corpus=$(realpath "${3:-$root/../shared/corpus/xls}")
command -v hyperfine >/dev/null || { echo "hyperfine is needed (apt-get install hyperfine)" >&2; exit 2; }
[[ -x "$cli" ]] || { echo "no gridwright-cli at $cli" >&2; exit 2; }
[[ -d "$corpus" ]] || { echo "no corpus at $corpus" >&2; exit 2; }
if (( $(nproc) < jobs )); then echo "only $(nproc) processors for $jobs jobs" >&2; exit 2; fi

output_root=${BENCH_OUTPUT:-/dev/shm}
[[ -d "$output_root" ]] || output_root=${TMPDIR:-/tmp}
work=$(mktemp -d)
out=$(mktemp -d "$output_root/gridwright-batch-bench.XXXXXX")
trap 'rm -rf "$work" "$out"' EXIT
mkdir "$work/books"
mapfile -d '' files < <(find "$corpus" -maxdepth 1 -type f -iname '*.xls' -print0 | sort -z)
[[ ${#files[@]} -gt 0 ]] || { echo "no .xls files in $corpus" >&2; exit 2; }
for ((i = 0; i < 1000; ++i)); do
  file=${files[i % ${#files[@]}]}
  ln -s "$file" "$work/books/$((i / ${#files[@]}))_$(basename "$file")"
done

cpus="0-$((jobs - 1))"
echo "1,000 workbooks, processors $cpus, outputs under $output_root, load before: $(cut -d' ' -f1-3 /proc/loadavg)," \
  "session: $(cat /proc/self/autogroup 2>/dev/null || echo unknown)"
# Every run writes the scripts into a fresh folder; the summary goes to a file (not timed).
hyperfine --warmup 1 --runs "${RUNS:-5}" --ignore-failure \
  --prepare "rm -rf '$out/scripts'" \
  --export-json "$work/result.json" \
  -n "jobs 1" "taskset -c $cpus '$cli' convert '$work/books' -o '$out/scripts' --jobs 1 >'$work/summary' 2>&1" \
  -n "jobs $jobs" "taskset -c $cpus '$cli' convert '$work/books' -o '$out/scripts' --jobs $jobs >'$work/summary' 2>&1"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
tail -n 1 "$work/summary"
python3 - "$work/result.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
medians = [r["median"] for r in results]
for r in results:
    print(f"{r['command']:>8}: median {r['median']:.2f} s (min {r['min']:.2f}, max {r['max']:.2f})")
print(f"--jobs 1 / --jobs N: {medians[0] / medians[1]:.2f} times faster")
PY
