#!/bin/sh
# The level pack's sizes (level files, pictures, the regions' share, gzip of the whole) and
# the steps of difficulty along the catalogue's play order.
# Usage: bench/pack_stats.sh [LEVELS_DIR]
set -e
dir="${1:-content/levels}"
python3 - "$dir" <<'PY'
import gzip, io, json, os, statistics, sys, tarfile
d = sys.argv[1]
order = json.load(open(os.path.join(d, "catalogue.json")))["levels"]
names = [e if isinstance(e, str) else e.get("file", e.get("name")) for e in order]
files = sorted(os.listdir(d))
js = [f for f in files if f.endswith(".json")]
png = [f for f in files if f.endswith(".png")]
size = lambda fs: sum(os.path.getsize(os.path.join(d, f)) for f in fs)
regions = 0
scores = {}
for f in js:
    if f == "catalogue.json":
        continue
    text = open(os.path.join(d, f)).read()
    level = json.loads(text)
    scores[f[:-5]] = level.get("difficulty")
    for layer in level.get("layers", []):
        if "region" in layer:
            regions += len(json.dumps(layer["region"]))
buf = io.BytesIO()
with tarfile.open(fileobj=buf, mode="w:gz") as t:
    for f in files:
        t.add(os.path.join(d, f), arcname=f)
MB = 1e6
print(f"pack: {len(scores)} levels, {size(files) / MB:.1f} MB in all ({buf.tell() / MB:.1f} MB as tar.gz)")
print(f"level files {size(js) / MB:.1f} MB (regions' shapes {regions / MB:.1f} MB), pictures {size(png) / MB:.1f} MB, other {size([f for f in files if f not in js and f not in png]) / MB:.2f} MB")
seq = [scores[os.path.splitext(os.path.basename(n))[0]] for n in names if n and os.path.splitext(os.path.basename(n))[0] in scores]
steps = [b - a for a, b in zip(seq[10:], seq[11:])]
up = [s for s in steps if s > 0]
down = [s for s in steps if s < 0]
print(f"difficulty {min(seq):.2f}-{max(seq):.2f} (median {statistics.median(seq):.2f}); after level 10: {len(steps)} steps, {len(up)} up (mean {statistics.mean(up):.2f}, at most {max(up):.2f}), {len(down)} down (at most {-min(down):.2f})")
PY
