#!/bin/sh
# `make web`: the libraries from Debian's source packages (cached in DEPS_DIR), then the game
# with Debian's emscripten into OBJ_DIR, and the page with its files into OUT_DIR.
# Usage: web/build.sh OUT_DIR DEPS_DIR OBJ_DIR JOBS
set -e
cd "$(dirname "$0")/.."
out="${1:-build-web}"
deps="${2:-build-web-deps}"
obj="${3:-build-web-obj}"
jobs="${4:-6}"
export NODE_PATH=/usr/share/nodejs
web/build-deps.sh "$deps" "$jobs" sources
# SDL2's configure checks run one process at a time for minutes: the other libraries, then
# the game's own code (all but the SDL backend), build beside them.
web/build-deps.sh "$deps" "$jobs" sdl2 &
sdl=$!
beside() {
    web/build-deps.sh "$deps" "$jobs" base || return 1
    if [ ! -f "$obj/build.ninja" ]; then
        emcmake cmake -S . -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=Release -DINKDOTS_TESTS=OFF \
            -DINKDOTS_WERROR=OFF -DINKDOTS_WEB_PREFIX="$(realpath "$deps")/prefix" \
            -DINKDOTS_CONTENT_DIR=/content > "$deps/game-configure.log" 2>&1 ||
            { cat "$deps/game-configure.log" >&2; return 1; }
    fi
    # Not inkdots_app: a library is built after those it links, and it links the backend.
    cmake --build "$obj" -j "$jobs" --target inkdots_engine inkdots_sandbox inkdots_frame_base \
        inkdots_level inkdots_frame inkdots_services inkdots_play inkdots_menus inkdots_web_pictures
}
beside || { wait $sdl; exit 1; }
wait $sdl
web/build-deps.sh "$deps" "$jobs" extras
cmake --build "$obj" -j "$jobs" --target inkdots inkdots_web_pictures
mkdir -p "$out"
cp web/index.html "$out/index.html"
for f in inkdots.js inkdots.wasm inkdots.worker.js inkdots.data inkdots-pictures.js inkdots-pictures.data; do
    cp "$obj/$f" "$out/$f"
done
# The level pictures one by one too: one asked for before its package arrives comes alone.
rm -rf "$out/content" && mkdir -p "$out/content/levels" && cp content/levels/*.png "$out/content/levels/"
cp content/remote_config.json "$out/remote_config.json"
rsvg-convert -w 192 -h 192 -o "$out/icon.png" content/ui/logo.svg
echo "web: $(realpath "$out")/index.html with inkdots.js, inkdots.wasm and the content (inkdots.data)"
