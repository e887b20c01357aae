#!/bin/sh
# The window cases of bench/window_cpu.sh run interleaved, RUNS times over: the game screen
# left untouched (the idle help from about 5 s, seconds 1.5-61.5) and tracing (10 s), at
# 540 x 960 and 1080 x 1920, on both paths; the pen shop left open at 1366 x 768. Each
# figure is the median over the runs, and each ratio the median of the runs' ratios against
# the anchor of the same run (a 60 Hz SDL program presenting a static frame in a window of
# the same size on the same renderer), since the machine is shared and noisy.
# Usage: bench/window_cpu_runs.sh [BUILD_DIR] [RUNS]; needs a display at least 1366 x 1920.
set -e
build="${1:-build}"
runs="${2:-3}"
here=$(dirname "$0")
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for run in $(seq "$runs"); do
    for renderer in gpu software; do
        for size in 540x960 1080x1920; do
            "$here/window_cpu.sh" "$build" 10 "$size" "$renderer" 60 |
                sed "s/^/run$run game /" >>"$out"
        done
        GAME_SCREEN=shop "$here/window_cpu.sh" "$build" 0 1366x768 "$renderer" 20 |
            sed "s/^/run$run shop /" >>"$out"
    done
done
# Lines: runN CASE WHAT... SIZE (RENDERER), [seconds A-B:] X% of one core
awk '
function median(list,    n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
/% of one core/ {
    run = $1; kase = $2
    pct = $(NF - 3); sub(/%/, "", pct)
    match($0, /[0-9]+x[0-9]+ \((gpu|software)\)/); where = substr($0, RSTART, RLENGTH)
    stretch = "tracing"
    if (match($0, /seconds [0-9.]+-[0-9.]+/)) stretch = substr($0, RSTART, RLENGTH)
    if ($3 == "anchor") { anchor[run, kase, where] = pct; next }
    key = kase " " where " " stretch
    if (!(key in seen)) { seen[key] = 1; order[++keys] = key }
    share[key] = share[key] " " pct
    runsOf[key] = runsOf[key] " " run
}
END {
    printf "%-48s %10s %10s %8s\n", "case", "game %", "anchor %", "ratio"
    for (k = 1; k <= keys; k++) {
        key = order[k]; split(key, p, " ")
        kase = p[1]; where = p[2] " " p[3]
        n = split(runsOf[key], rs, " "); split(share[key], ss, " ")
        as = ""; ratios = ""
        for (i = 1; i <= n; i++) {
            a = anchor[rs[i], kase, where]
            as = as " " a
            if (a > 0) ratios = ratios " " ss[i] / a
        }
        printf "%-48s %10.1f %10.1f %8.2f\n", key, median(share[key]), median(as), ratios == "" ? 0 : median(ratios)
    }
}' "$out"
echo "all lines:"
cat "$out"
