#!/bin/sh
# Installs the Debian packages given as arguments when any is missing.
set -e
missing=""
for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $pkg"
    fi
done
[ -z "$missing" ] && exit 0
echo "deps: installing$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "deps: cannot install$missing: not root and no sudo; install them by hand" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y -q $missing; then
    $SUDO apt-get update -q || { echo "deps: apt-get update failed" >&2; exit 1; }
    $SUDO apt-get install -y -q $missing || { echo "deps: apt-get could not install$missing" >&2; exit 1; }
fi
