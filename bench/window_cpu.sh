#!/bin/sh
# The real game in a window: its CPU use (share of one core, from /proc) over a static screen
# and over tracing, then the time from closing the window to the process's end.
# Usage: bench/window_cpu.sh [BUILD_DIR] [SECONDS] [WIDTHxHEIGHT] [gpu|software]
# Needs a display (DISPLAY, e.g. Xvfb :NN) and xdotool.
set -e
build="${1:-build}"
secs="${2:-5}"
size="${3:-540x960}"
renderer="${4:-gpu}"
game="$build/inkdots"
[ -x "$game" ] || { echo "window_cpu: $game is missing; build it first" >&2; exit 1; }
[ -n "$DISPLAY" ] || { echo "window_cpu: no DISPLAY" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "window_cpu: xdotool is missing" >&2; exit 1; }
data=$(mktemp -d)
pid=""
# The game goes with the script, however the script ends (a closed pipe too).
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$data"' EXIT
tick=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of the process
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}
share() {  # percent of one core between two tick counts over $secs seconds
    awk -v a="$1" -v b="$2" -v t="$tick" -v s="$secs" 'BEGIN { printf "%.1f", (b - a) * 100 / t / s }'
}

SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" --scene Game --renderer "$renderer" &
pid=$!
win=""
for _ in $(seq 50); do
    win=$(xdotool search --pid "$pid" 2>/dev/null | head -1) && [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "window_cpu: no window" >&2; kill "$pid"; exit 1; }
w=${size%x*}
h=${size#*x}
xdotool windowsize "$win" "$w" "$h" windowmove "$win" 0 0
sleep 2  # start-up and the level's entrance settle

a=$(cpu_ticks "$pid"); sleep "$secs"; b=$(cpu_ticks "$pid")
echo "static screen $size ($renderer): $(share "$a" "$b")% of one core"

# Tracing: the pointer held and circling over the picture.
xdotool mousemove --window "$win" $((w / 2)) $((h / 2)) mousedown 1
a=$(cpu_ticks "$pid")
end=$(($(date +%s) + secs))
i=0
while [ "$(date +%s)" -lt "$end" ]; do
    x=$(awk -v i="$i" -v w="$w" -v h="$h" 'BEGIN { printf "%d", w / 2 + w / 4 * cos(i / 10) }')
    y=$(awk -v i="$i" -v w="$w" -v h="$h" 'BEGIN { printf "%d", h / 2 + w / 4 * sin(i / 10) }')
    xdotool mousemove --window "$win" "$x" "$y"
    i=$((i + 1))
    sleep 0.02
done
b=$(cpu_ticks "$pid")
xdotool mouseup 1
echo "tracing $size ($renderer): $(share "$a" "$b")% of one core"

# SDL turns SIGTERM into the same quit event as the window's close button (Xvfb has no
# window manager to send one).
t0=$(date +%s%N)
kill -TERM "$pid"
wait "$pid" || true
t1=$(date +%s%N)
pid=""
echo "exit after quit: $(((t1 - t0) / 1000000)) ms"
