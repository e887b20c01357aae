#!/bin/sh
# Start to first frame and peak memory, headless, each run RUNS times in turn with medians:
# the game for one frame against the minimal SDL2 program of bench/anchors, bare and linked
# with every shared library the game uses in a run; then the game's peak resident set from
# start to the home screen (FRAMES frames) against the linked anchor's.
# Usage: bench/start_time.sh [BUILD_DIR] [RUNS] [FRAMES]
set -e
build="${1:-build}"
runs="${2:-21}"
frames="${3:-240}"
game="$build/inkdots"
bare="$build/bench/anchor_minimal_sdl"
linked="$build/bench/anchor_minimal_linked"
for f in "$game" "$bare" "$linked"; do
    [ -x "$f" ] || { echo "start_time: $f is missing; build it first" >&2; exit 1; }
done
command -v /usr/bin/time >/dev/null || { echo "start_time: /usr/bin/time is missing" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy
ms() {  # wall milliseconds of one run of "$@"
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000))
}
kib() {  # peak resident set of one run of "$@", KiB
    /usr/bin/time -f %M -o "$data/rss" "$@" >/dev/null 2>&1
    cat "$data/rss"
}
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'; }
ratio() { awk -v g="$1" -v a="$2" 'BEGIN { printf "%.2f", g / a }'; }
for f in game bare linked game_rss linked_rss; do : >"$data/$f"; done
for _ in $(seq "$runs"); do
    ms "$game" --data-dir "$data/d" --headless --frames 1 >>"$data/game"
    ms "$bare" --headless >>"$data/bare"
    ms "$linked" --headless >>"$data/linked"
    kib "$game" --data-dir "$data/d" --headless --frames "$frames" >>"$data/game_rss"
    kib "$linked" --headless >>"$data/linked_rss"
done
g=$(median <"$data/game")
b=$(median <"$data/bare")
l=$(median <"$data/linked")
echo "start to first frame, headless: game $g ms, minimal SDL2 linked with the game's libraries $l ms (ratio $(ratio "$g" "$l")), bare $b ms (ratio $(ratio "$g" "$b"))"
# KiB / 1000 / 1.024 = MiB
gm=$(median <"$data/game_rss" | awk '{ printf "%.1f", $1 / 1.024 }')
lm=$(median <"$data/linked_rss" | awk '{ printf "%.1f", $1 / 1.024 }')
echo "peak resident memory, headless, start to home ($frames frames): game $gm MiB, minimal SDL2 linked $lm MiB, ratio $(ratio "$gm" "$lm")"
