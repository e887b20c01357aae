#!/bin/sh
# Checks the built Debian package: its desktop entry, its AppStream file and lintian (no
# errors; warnings are printed).
# Usage: scripts/check-package.sh PACKAGE_DIR
set -e
dir="${1:-build-package}"
deb=$(ls "$dir"/inkdots_*_amd64.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "check-package: no inkdots_*_amd64.deb in $dir" >&2; exit 1; }
cd "$(dirname "$0")/.."
desktop-file-validate packaging/org.inkdots.game.desktop
appstreamcli validate --no-net --explain packaging/org.inkdots.game.metainfo.xml
# lintian's exit code is 1 on errors; its tags go to the terminal either way.
lintian --fail-on error --no-tag-display-limit "$deb"
echo "check-package: $deb passes desktop-file-validate, appstreamcli and lintian (no errors)"
