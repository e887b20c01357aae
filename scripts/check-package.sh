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
# Each screenshot's address names a picture kept in this repository, at its stated size.
python3 - packaging/org.inkdots.game.metainfo.xml <<'PY'
import re, struct, sys
text = open(sys.argv[1]).read()
shots = re.findall(r'<image type="source" width="(\d+)" height="(\d+)">([^<]+)</image>', text)
if not shots:
    sys.exit("check-package: the AppStream file names no screenshot")
for width, height, url in shots:
    m = re.match(r"https://raw\.githubusercontent\.com/[^/]+/[^/]+/[^/]+/(.+\.png)$", url)
    if not m:
        sys.exit(f"check-package: screenshot {url} is not a picture of the repository")
    try:
        head = open(m.group(1), "rb").read(24)
    except OSError:
        sys.exit(f"check-package: screenshot {url}: no {m.group(1)} in the repository")
    size = struct.unpack(">II", head[16:24])
    if head[:8] != b"\x89PNG\r\n\x1a\n" or size != (int(width), int(height)):
        sys.exit(f"check-package: screenshot {m.group(1)} is not a {width} x {height} PNG")
PY
# lintian's exit code is 1 on errors; its tags go to the terminal either way.
lintian --fail-on error --no-tag-display-limit "$deb"
echo "check-package: $deb passes desktop-file-validate, appstreamcli and lintian (no errors)"
