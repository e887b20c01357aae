#!/bin/sh
# Start to first frame: the game headless for one frame against the minimal SDL2 program of
# bench/anchors, each run RUNS times in turn, medians in milliseconds and their ratio.
# Usage: bench/start_time.sh [BUILD_DIR] [RUNS]
set -e
build="${1:-build}"
runs="${2:-21}"
game="$build/inkdots"
anchor="$build/bench/anchor_minimal_sdl"
for f in "$game" "$anchor"; do
    [ -x "$f" ] || { echo "start_time: $f is missing; build it first" >&2; exit 1; }
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy
ms() {  # wall milliseconds of one run of "$@"
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'; }
: >"$data/game"
: >"$data/anchor"
for _ in $(seq "$runs"); do
    ms "$game" --data-dir "$data/d" --headless --frames 1 >>"$data/game"
    ms "$anchor" --headless >>"$data/anchor"
done
g=$(median <"$data/game")
a=$(median <"$data/anchor")
echo "start to first frame, headless: game $g ms, minimal SDL2 $a ms, ratio $(awk -v g="$g" -v a="$a" 'BEGIN { printf "%.2f", g / a }')"
