#!/bin/sh
# The table of the player's own pictures in README.md: makes the inputs (bench/own_drawings.cpp),
# imports each as the game does and times it against potrace alone on the same bitmap.
#   bench/own_drawings.sh [BUILD_DIR] [OUT_DIR]
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/own-drawings}
cmake --build "$build" --target own_drawings inkdots-author >/dev/null
mkdir -p "$out"
"$build/bench/own_drawings" "$out"
# The finished pictures, in the art's colours.
for level in "$out"/*.level.json; do
    "$build/inkdots-author" render "$level" --size 300 -o "${level%.level.json}.finished.png" >/dev/null
done
