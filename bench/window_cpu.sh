#!/bin/sh
# The real game in a window beside its anchor, a 60 Hz SDL program presenting a static frame
# in a window of the same size on the same renderer, measured in the same run: CPU share of
# one core (from /proc) over the game screen left untouched (the idle help starts after about
# 5 s) at seconds 1.5-9.5 and, if asked, over a longer stretch; over tracing; then the time
# from closing the window to the process's end.
# Usage: bench/window_cpu.sh [BUILD_DIR] [SECONDS] [WIDTHxHEIGHT] [gpu|software] [LONG_SECONDS]
# SECONDS is the tracing time (0: none); LONG_SECONDS (0: none) an idle stretch of the game
# from second 1.5 on (the anchor's is always 1.5-9.5). GAME_FLAGS go to the game as they
# stand (e.g. --full-frames, to compare). GAME_SCREEN=shop measures the pen shop left open
# (its preview loops) instead of the game screen, with no tracing.
# bench/window_cpu_runs.sh runs the cases interleaved, several times, and gives medians.
# Needs a display (DISPLAY, e.g. Xvfb :NN) and xdotool.
set -e
build="${1:-build}"
secs="${2:-5}"
size="${3:-540x960}"
renderer="${4:-gpu}"
long="${5:-0}"
screen="${GAME_SCREEN:-game}"
game="$build/inkdots"
anchor="$build/bench/anchor_static_frame"
[ -x "$game" ] || { echo "window_cpu: $game is missing; build it first" >&2; exit 1; }
[ -x "$anchor" ] || { echo "window_cpu: $anchor is missing; build it first" >&2; exit 1; }
[ -n "$DISPLAY" ] || { echo "window_cpu: no DISPLAY" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "window_cpu: xdotool is missing" >&2; exit 1; }
data=$(mktemp -d)
pid=""
# The programs go with the script, however the script ends (a closed pipe too).
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$data"' EXIT
tick=$(getconf CLK_TCK)
w=${size%x*}
h=${size#*x}

cpu_ticks() {  # utime + stime of the process
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}
share() {  # percent of one core between two tick counts over $3 seconds
    awk -v a="$1" -v b="$2" -v t="$tick" -v s="$3" 'BEGIN { printf "%.1f", (b - a) * 100 / t / s }'
}
window_of() {  # waits for the window of process $1, sizes it and prints its id
    win=""
    for _ in $(seq 100); do
        win=$(xdotool search --pid "$1" 2>/dev/null | head -1) && [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || { echo "window_cpu: no window" >&2; return 1; }
    xdotool windowsize "$win" "$w" "$h" windowmove "$win" 0 0
    echo "$win"
}
idle() {  # share over seconds 1.5-9.5 from the window's opening, then over 1.5-(1.5+$2)
    stretch=$2
    sleep 1.5
    a=$(cpu_ticks "$pid"); sleep 8; b=$(cpu_ticks "$pid")
    echo "$1 $size ($renderer), seconds 1.5-9.5: $(share "$a" "$b" 8)% of one core"
    if [ "$stretch" -gt 8 ]; then
        sleep $((stretch - 8)); c=$(cpu_ticks "$pid")
        echo "$1 $size ($renderer), seconds 1.5-$((stretch + 1)).5: $(share "$a" "$c" "$stretch")% of one core"
    fi
}

# The anchor first, alone on the display.
if [ "$renderer" = software ]; then arend=software; else arend=gpu; fi
"$anchor" "$size" "$arend" &
pid=$!
window_of "$pid" >/dev/null
idle "anchor (60 Hz static frame)" 0
t0=$(date +%s%N)
kill -TERM "$pid"; wait "$pid" || true; pid=""
t1=$(date +%s%N)
echo "anchor exit after quit: $(((t1 - t0) / 1000000)) ms"

if [ "$screen" = shop ]; then
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" --scene home --renderer "$renderer" $GAME_FLAGS &
    pid=$!
    win=$(window_of "$pid")
    # The home screen's pen button, centred, four fifths down the portrait screen.
    sleep 1.5
    xdotool mousemove --window "$win" $((w / 2)) $((h * 803 / 1000)) click 1
    idle "pen shop open" "$long"
    secs=0
else
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" --scene Game --renderer "$renderer" $GAME_FLAGS &
    pid=$!
    win=$(window_of "$pid")
    idle "game screen untouched" "$long"
fi

# Tracing: the pointer held and circling over the picture.
if [ "$secs" -gt 0 ]; then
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
    echo "tracing $size ($renderer): $(share "$a" "$b" "$secs")% of one core"
fi

# SDL turns SIGTERM into the same quit event as the window's close button (Xvfb has no
# window manager to send one).
t0=$(date +%s%N)
kill -TERM "$pid"
wait "$pid" || true
t1=$(date +%s%N)
pid=""
echo "exit after quit: $(((t1 - t0) / 1000000)) ms"
