#!/bin/sh
# Resident memory across headless self-play: the game's RSS (from /proc) after each finished
# level, up to LEVELS levels, so growth across the pack shows.
# Usage: bench/memory_levels.sh [BUILD_DIR] [LEVELS]
set -e
build="${1:-build}"
levels="${2:-40}"
game="$build/inkdots"
[ -x "$game" ] || { echo "memory_levels: $game is missing; build it first" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# About 8 game seconds a level; frames are run flat out.
SDL_AUDIODRIVER=dummy "$game" --data-dir "$data/d" --headless --autoplay --scene Game \
    --frames $((levels * 60 * 12)) 2>"$data/log" &
pid=$!
seen=0
while kill -0 "$pid" 2>/dev/null && [ "$seen" -lt "$levels" ]; do
    done_now=$(grep -c "Snapshot saved" "$data/log" 2>/dev/null || true)
    if [ "$done_now" -gt "$seen" ]; then
        rss=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
        seen=$done_now
        echo "level $seen: $((rss / 1024)) MB"
    fi
    sleep 0.002
done
# The shared libraries mapped into the process (their code and data are most of what lies
# outside the heap).
libs=$(grep -o '/[^ ]*\.so[^ ]*$' "/proc/$pid/maps" 2>/dev/null | sort -u | wc -l || true)
echo "shared libraries mapped: $libs"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
