#!/bin/sh
# Installs the built package into this machine (apt resolves its dependencies), runs the
# installed game's --version and one headless autoplay level from the installed files, then
# removes the package. A machine that already has inkdots installed is left alone.
# Usage: scripts/test-package.sh PACKAGE_DIR
set -e
dir="${1:-build-package}"
deb=$(realpath "$(ls "$dir"/inkdots_*_amd64.deb | head -1)")
if dpkg-query -W -f='${Status}' inkdots 2>/dev/null | grep -q "install ok installed"; then
    echo "test-package: inkdots is already installed here; remove it first (dpkg -r inkdots)" >&2
    exit 1
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
work=$(mktemp -d)
trap '$SUDO dpkg -r inkdots >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends --no-upgrade \
    "$deb" > "$work/install.log" 2>&1 || { cat "$work/install.log" >&2; exit 1; }

fail() { echo "test-package: $*" >&2; exit 1; }
[ -x /usr/games/inkdots ] || fail "/usr/games/inkdots is not installed"
[ -x /usr/bin/inkdots-author ] || fail "/usr/bin/inkdots-author is not installed"
version=$(/usr/games/inkdots --version)
expected=$(dpkg-deb -f "$deb" Version)
case "$version" in *"$expected"*) ;; *) fail "--version says \"$version\", the package is $expected" ;; esac
echo "test-package: installed $(basename "$deb"); inkdots --version: $version"

# One level from the installed files only: run from an empty folder, the source tree out of
# reach of relative paths.
cd "$work"
SDL_AUDIODRIVER=dummy /usr/games/inkdots --headless --autoplay --levels 1 --seed 1 \
    --data-dir "$work/data" --screenshot "$work/end.png" > "$work/out.txt" 2> "$work/log.txt" ||
    { tail -20 "$work/log.txt" >&2; fail "the installed game's autoplay failed"; }
grep -q "result=ok" "$work/out.txt" || { cat "$work/out.txt" >&2; fail "no finished level"; }
[ -s "$work/data/level_1.png" ] || fail "the finished level left no snapshot"
if grep -q "$(cd "$(dirname "$0")/.." 2>/dev/null; pwd)/content" "$work/log.txt"; then
    fail "the installed game read the source tree's content"
fi
/usr/bin/inkdots-author --help > /dev/null 2>&1 || fail "inkdots-author --help failed"
echo "test-package: $(grep "^autoplay level=1 " "$work/out.txt")"
DEBIAN_FRONTEND=noninteractive $SUDO dpkg -r inkdots > /dev/null
[ ! -e /usr/games/inkdots ] || fail "dpkg -r left /usr/games/inkdots behind"
echo "test-package: removed; passed"
