#!/bin/sh
# Opens the game (`make play`). Without a display it runs the game headless for a few
# seconds of game time and leaves screenshots in screenshots/.
# The game's log goes to BUILD_DIR/play.log, not the terminal: a healthy run writes some
# fifty diagnostic lines tagged [error] (such as "LOADING 01") that are no fault.
# LOG=terminal (make play LOG=terminal) shows the log in the terminal instead.
# Usage: scripts/play.sh BUILD_DIR [inkdots options...]
set -e
cd "$(dirname "$0")/.."
build="${1:-build}"
[ $# -gt 0 ] && shift
game="$build/inkdots"
if [ ! -x "$game" ]; then
    echo "play: $game is missing; build it first (make build)" >&2
    exit 1
fi
log="$build/play.log"

# run ARGS...: the game with its log where asked; a failed run shows the log's end.
run() {
    if [ "$LOG" = "terminal" ]; then
        "$game" "$@"
        return
    fi
    echo "play: the game's log goes to $log (make play LOG=terminal shows it here)"
    rc=0
    "$game" "$@" 2> "$log" || rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "play: the game exited $rc; the end of its log:" >&2
        tail -20 "$log" >&2
    fi
    return "$rc"
}

if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
    run "$@"
    exit
fi
shots="screenshots"
mkdir -p "$shots"
rm -f "$shots"/shot_*.png "$shots/last.png"
echo "play: no display; the game plays itself (--autoplay) headless for 20 seconds of game time"
run --headless --autoplay --frames 1200 --screenshot-dir "$shots" --screenshot "$shots/last.png" "$@"
count=$(ls "$shots"/*.png 2>/dev/null | wc -l)
echo "play: $count screenshots in $(pwd)/$shots/ (shot_0001.png is the first second, last.png the end)"
