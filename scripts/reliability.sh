#!/bin/sh
# The long reliability runs: the preference store, the service files, picture exports and the
# game under kill -9, a short fuzz of every parser and the soak. Each prints its figure as its last
# line; the summary follows.
# Usage: scripts/reliability.sh BUILD_DIR [FUZZ_SECONDS] [JOBS]
set -eu
BUILD=${1:-build}
FUZZ_SECONDS=${2:-60}
JOBS=${3:-8}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
LOG=$(mktemp -d /tmp/inkdots-reliability.XXXXXX)
failed=0

step() {
	name=$1
	shift
	if "$@" > "$LOG/$name.log" 2>&1; then :; else failed=$((failed + 1)); fi
	grep -E "^(store|game|soak|event store|notifications|window place|exports)" "$LOG/$name.log" ||
		tail -5 "$LOG/$name.log"
}

step store env INKDOTS_STORE_KILLS=${STORE_KILLS:-1000} "$BUILD/tests/inkdots_tests" \
	--gtest_filter='StoreUnderKillTest.*'
step game env INKDOTS_GAME_KILLS=${GAME_KILLS:-300} "$BUILD/tests/inkdots_tests" \
	--gtest_filter='GameUnderKillTest.*'
step services env INKDOTS_SERVICE_KILLS=${SERVICE_KILLS:-1000} "$BUILD/tests/inkdots_tests" \
	--gtest_filter='EventStoreUnderKillTest.*:NotificationsUnderKillTest.*:WindowPlaceUnderKillTest.*'
step exports env INKDOTS_EXPORT_KILLS=${EXPORT_KILLS:-300} "$BUILD/tests/inkdots_tests" \
	--gtest_filter='ExportUnderKillTest.*'
step soak "$ROOT/scripts/soak.sh" "$BUILD"
"$ROOT/scripts/fuzz.sh" "$FUZZ_SECONDS" "$JOBS" > "$LOG/fuzz.log" 2>&1 || failed=$((failed + 1))
grep -E '^fuzz' "$LOG/fuzz.log" || tail -20 "$LOG/fuzz.log"
echo "reliability: $failed of 6 runs failed (logs in $LOG)"
[ "$failed" = 0 ]
