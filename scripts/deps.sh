#!/bin/sh
# Installs the Debian packages given as arguments that are missing, after saying what apt
# will install with them. Recommended packages are left out and nothing already installed is
# upgraded unless a new package needs a newer version of it.
# DEPS_YES=1 skips the question asked on a terminal (CI has none and is never asked).
set -e
missing=""
for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $pkg"
    fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "deps: cannot install$missing: not root and no sudo; install them by hand" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
APT_OPTS="-q --no-install-recommends --no-upgrade"

# What apt would do, from a dry run; a stale or absent package list is refreshed once.
plan() {
    apt-get install -s $APT_OPTS $missing 2>/dev/null | grep '^Inst ' || return 1
}
if ! steps=$(plan); then
    $SUDO apt-get update -q || { echo "deps: apt-get update failed" >&2; exit 1; }
    steps=$(plan) || { echo "deps: apt-get cannot install$missing" >&2; exit 1; }
fi
new=$(printf '%s\n' "$steps" | grep -v '^Inst [^ ]* \[' | awk '{print $2}' | tr '\n' ' ')
upgraded=$(printf '%s\n' "$steps" | grep '^Inst [^ ]* \[' | awk '{print $2}' | tr '\n' ' ')
echo "deps: missing:$missing"
echo "deps: apt will install $(printf '%s\n' $new | grep -c .) new packages: $new"
if [ -n "$upgraded" ]; then
    echo "deps: and upgrade $(printf '%s\n' $upgraded | grep -c .) installed ones that they need newer: $upgraded"
fi
if [ -t 0 ] && [ -z "$DEPS_YES" ] && [ -z "$CI" ]; then
    printf 'deps: go on? [Y/n] '
    read -r answer
    case "$answer" in [nN]*) echo "deps: nothing installed" >&2; exit 1 ;; esac
fi
$SUDO apt-get install -y $APT_OPTS $missing || { echo "deps: apt-get could not install$missing" >&2; exit 1; }
