#!/bin/sh
# Level build per dot against plain new/delete of the same objects: BM_BuildLevel/20000 and
# anchor_plain_objects run in turn RUNS times, medians and their ratio. glibc's heap trimming
# is pinned for both (a fixed glibc.malloc.trim_threshold): left to itself it trims after
# each iteration and swings the anchor by 2x with the benchmark's output format.
# Usage: bench/build_level.sh [BUILD_DIR] [RUNS]
set -e
build="${1:-build}"
runs="${2:-9}"
game="$build/bench/bench_level"
anchor="$build/bench/anchor_plain_objects"
for f in "$game" "$anchor"; do
    [ -x "$f" ] || { echo "build_level: $f is missing; build it first" >&2; exit 1; }
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456
: >"$data/game"
: >"$data/anchor"
for _ in $(seq "$runs"); do
    "$anchor" --benchmark_min_time=0.5 --benchmark_format=json 2>/dev/null |
        python3 -c "import json, sys; print(json.load(sys.stdin)['benchmarks'][0]['per_object'] * 1e6)" >>"$data/anchor"
    "$game" --benchmark_filter='BM_BuildLevel/20000' --benchmark_min_time=0.5 --benchmark_format=json 2>/dev/null |
        python3 -c "import json, sys; print(json.load(sys.stdin)['benchmarks'][0]['us/dot'])" >>"$data/game"
done
median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.4f", v[int((NR + 1) / 2)] }'; }
g=$(median <"$data/game")
a=$(median <"$data/anchor")
echo "level build per dot: BM_BuildLevel/20000 $g us, anchor_plain_objects $a us, ratio $(awk -v g="$g" -v a="$a" 'BEGIN { printf "%.2f", g / a }') (trim_threshold pinned)"
