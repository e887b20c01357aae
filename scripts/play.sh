#!/bin/sh
# Opens the game (`make play`). Without a display it runs the game headless for a few
# seconds of game time and leaves screenshots in screenshots/.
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
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
    exec "$game" "$@"
fi
shots="screenshots"
mkdir -p "$shots"
rm -f "$shots"/shot_*.png "$shots/last.png"
echo "play: no display; the game plays itself (--autoplay) headless for 20 seconds of game time"
"$game" --headless --autoplay --frames 1200 --screenshot-dir "$shots" --screenshot "$shots/last.png" "$@"
count=$(ls "$shots"/*.png 2>/dev/null | wc -l)
echo "play: $count screenshots in $(pwd)/$shots/ (shot_0001.png is the first second, last.png the end)"
