#!/bin/sh
# `make test-web`: serves the web build on a free loopback port and drives it in the system's
# headless Chromium through puppeteer-core (pinned in web/test/package.json, installed here
# into the test folder; never a downloaded browser).
# Usage: web/test/run.sh WEB_DIR TEST_DIR
set -e
cd "$(dirname "$0")/../.."
web="${1:-build-web}"
dir="${2:-build-web-test}"
mkdir -p "$dir"
if ! cmp -s web/test/package.json "$dir/package.json" || [ ! -d "$dir/node_modules/puppeteer-core" ]; then
    cp web/test/package.json "$dir/package.json"
    # The browser is Debian's chromium: puppeteer-core downloads none.
    (cd "$dir" && npm install --no-audit --no-fund --ignore-scripts --loglevel=error) ||
        { echo "test-web: npm could not install puppeteer-core" >&2; exit 1; }
fi
# The frame-rate anchor: the least frame of the game's GPU path, as a page of its own, built
# with the same emscripten and SDL2.
deps="${WEB_DEPS_DIR:-build-web-deps}/prefix"
mkdir -p "$dir/anchor"
if [ ! -f "$dir/anchor/anchor.js" ] || [ web/test/anchor/anchor.c -nt "$dir/anchor/anchor.js" ] ||
    [ "$deps/lib/libSDL2.a" -nt "$dir/anchor/anchor.js" ]; then
    NODE_PATH=/usr/share/nodejs emcc -O2 -pthread -fexceptions web/test/anchor/anchor.c \
        -I"$deps/include/SDL2" "$deps/lib/libSDL2.a" -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 \
        -Wno-pthreads-mem-growth -sALLOW_MEMORY_GROWTH=1 -o "$dir/anchor/anchor.js"
fi
cp web/test/anchor/index.html "$dir/anchor/index.html"

python3 web/serve.py "$web" 0 -q > "$dir/serve.log" 2>&1 &
server=$!
python3 web/serve.py "$dir/anchor" 0 -q > "$dir/serve-anchor.log" 2>&1 &
anchor_server=$!
trap 'kill "$server" "$anchor_server" 2>/dev/null || true' EXIT
# address LOG: the address a server prints once it listens.
address() {
    for _ in $(seq 50); do
        a=$(grep -o 'http://127.0.0.1:[0-9]*/' "$1" | head -1) && [ -n "$a" ] && { echo "$a"; return 0; }
        sleep 0.1
    done
    cat "$1" >&2
    echo "test-web: a server did not start ($1)" >&2
    return 1
}
url=$(address "$dir/serve.log")
anchor=$(address "$dir/serve-anchor.log")
node web/test/browser-test.mjs "$url" "$web" "$dir" "$anchor"
