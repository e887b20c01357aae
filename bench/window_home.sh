#!/bin/sh
# The game in a window at its home screen beside its anchors, in turn RUNS times, medians:
# its resident memory against a minimal SDL program presenting one frame on the same renderer
# in a window of the same size (anchor_one_frame), then the time from closing the window to
# the process's end against a 60 Hz SDL program's (anchor_static_frame).
# Usage: bench/window_home.sh [BUILD_DIR] [RUNS] [WIDTHxHEIGHT] [gpu|software] [SECONDS]
# SECONDS: how long after its window opens the game's memory is read (the home screen).
# Needs a display (DISPLAY, e.g. Xvfb :NN) and xdotool.
set -e
build="${1:-build}"
runs="${2:-5}"
size="${3:-1080x1920}"
renderer="${4:-gpu}"
wait_s="${5:-4}"
game="$build/inkdots"
one="$build/bench/anchor_one_frame"
sixty="$build/bench/anchor_static_frame"
for f in "$game" "$one" "$sixty"; do
    [ -x "$f" ] || { echo "window_home: $f is missing; build it first" >&2; exit 1; }
done
[ -n "$DISPLAY" ] || { echo "window_home: no DISPLAY" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "window_home: xdotool is missing" >&2; exit 1; }
data=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$data"' EXIT
w=${size%x*}
h=${size#*x}
export SDL_AUDIODRIVER=dummy

opened() {  # waits for the window of process $1 and sizes it
    win=""
    for _ in $(seq 100); do
        win=$(xdotool search --pid "$1" 2>/dev/null | head -1) && [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || { echo "window_home: no window" >&2; return 1; }
    xdotool windowsize "$win" "$w" "$h" windowmove "$win" 0 0
}
rss() { awk '/VmRSS/ { print $2 }' "/proc/$1/status"; }  # KiB
quit() {  # ms from SIGTERM (SDL's quit event, as the close button sends) to the process's end
    t0=$(date +%s%N)
    kill -TERM "$pid"
    wait "$pid" || true
    t1=$(date +%s%N)
    pid=""
    echo $(((t1 - t0) / 1000000))
}
for f in one_rss game_rss sixty_exit game_exit; do : >"$data/$f"; done
for _ in $(seq "$runs"); do
    "$one" "$size" & pid=$!
    opened "$pid"; sleep 1
    rss "$pid" >>"$data/one_rss"
    quit >/dev/null

    "$sixty" "$size" "$renderer" & pid=$!
    opened "$pid"; sleep 1
    quit >>"$data/sixty_exit"

    rm -rf "$data/d"
    "$game" --data-dir "$data/d" --renderer "$renderer" >/dev/null 2>&1 & pid=$!
    opened "$pid"; sleep "$wait_s"
    rss "$pid" >>"$data/game_rss"
    quit >>"$data/game_exit"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v g="$1" -v a="$2" 'BEGIN { printf "%.2f", g / a }'; }
go=$(median <"$data/game_rss"); ao=$(median <"$data/one_rss")
echo "resident memory at home, $size ($renderer): game $(awk -v k="$go" 'BEGIN { printf "%.1f", k / 1024 }') MiB, one-frame SDL program $(awk -v k="$ao" 'BEGIN { printf "%.1f", k / 1024 }') MiB, ratio $(ratio "$go" "$ao")"
ge=$(median <"$data/game_exit"); ae=$(median <"$data/sixty_exit")
echo "exit after the window closes, $size ($renderer): game $ge ms, 60 Hz SDL program $ae ms, ratio $(ratio "$ge" "$ae")"
echo "  game exits: $(sort -n "$data/game_exit" | tr '\n' ' ')/ anchor: $(sort -n "$data/sixty_exit" | tr '\n' ' ')"
