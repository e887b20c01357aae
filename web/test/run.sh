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
log="$dir/serve.log"
python3 web/serve.py "$web" 0 -q > "$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
url=""
for _ in $(seq 50); do
    url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1) && [ -n "$url" ] && break
    sleep 0.1
done
[ -n "$url" ] || { cat "$log" >&2; echo "test-web: the server did not start" >&2; exit 1; }
node web/test/browser-test.mjs "$url" "$web" "$dir"
