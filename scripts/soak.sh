#!/bin/sh
# Plays the game by itself, headless, for FRAMES frames and samples its resident memory ten times a
# second; fails when the last quarter of the run sits well above the second quarter (memory
# that keeps growing). Prints its figure as the last line.
# Usage: scripts/soak.sh [GAME] [FRAMES]
set -eu
GAME=${1:-build/inkdots}
FRAMES=${2:-12000}
DATA=$(mktemp -d /tmp/inkdots-soak.XXXXXX)
SAMPLES=$DATA.rss
: > "$SAMPLES"
start=$(date +%s)
"$GAME" --headless --demo --scene Game --offline --disable-log --frames "$FRAMES" \
	--data-dir "$DATA" > /dev/null 2>&1 &
pid=$!
while kill -0 "$pid" 2> /dev/null; do
	sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2> /dev/null >> "$SAMPLES" || true
	sleep 0.1
done
status=0
wait "$pid" || status=$?
seconds=$(($(date +%s) - start))
levels=$(find "$DATA" -name 'level_*.png' | wc -l)
rm -rf "$DATA"
if [ "$status" != 0 ]; then
	echo "soak: the game ended with status $status after $seconds s"
	exit 1
fi
# The mean of the second quarter against the mean of the last quarter, in kB.
verdict=$(awk '{ v[NR] = $1 } END {
	n = NR; if (n < 8) { print "short " n; exit }
	q = int(n / 4); early = 0; late = 0
	for (i = 1; i <= q; i++) { early += v[q + i]; late += v[n - q + i] }
	early /= q; late /= q
	ok = late - early <= early / 10 + 5120
	printf "%s %d %d\n", ok ? "pass" : "fail", early / 1024, late / 1024
}' "$SAMPLES")
rm -f "$SAMPLES"
set -- $verdict
if [ "$1" = short ]; then
	echo "soak: only $2 samples; run more frames"
	exit 1
fi
echo "soak: $levels levels in $seconds s, resident memory $2 MB -> $3 MB, $1"
[ "$1" = pass ]
