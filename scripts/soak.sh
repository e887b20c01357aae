#!/bin/sh
# The autoplay over the whole level pack, once, on a fresh data folder, headless (`make soak`).
# Fails unless every level is finished, every snapshot reads back as a non-blank 250 x 250 PNG,
# no unexpected error line is logged and resident memory stops growing; prints the table.
# Usage: scripts/soak.sh [BUILD_DIR | GAME] [inkdots options...]
set -e
cd "$(dirname "$0")/.."
build="${1:-build}"
[ $# -gt 0 ] && shift
# The game itself may be named in place of its build folder.
if [ -f "$build" ] && [ -x "$build" ]; then game="$build"; else game="$build/inkdots"; fi
if [ ! -x "$game" ]; then
    echo "soak: $game is missing; build it first (make build)" >&2
    exit 1
fi
# The older form took a frame count; the soak now plays the whole pack however long it takes.
case "$1" in
    '' | *[!0-9]*) ;;
    *)
        echo "soak: the frame count $1 is not used; the soak plays every level of the pack"
        shift
        ;;
esac
work=$(mktemp -d "${TMPDIR:-/tmp}/inkdots-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
start=$(date +%s.%N)
code=0
SDL_AUDIODRIVER=dummy "$game" --headless --autoplay --seed 1 --data-dir "$work/data" "$@" \
    >"$work/out" 2>"$work/log" || code=$?
end=$(date +%s.%N)
python3 scripts/soak_check.py --out "$work/out" --log "$work/log" --exit-code "$code" \
    --catalogue content/levels/catalogue.json --expected-errors scripts/soak-expected-errors.txt \
    --wall-start "$start" --wall-end "$end"
