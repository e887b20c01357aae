#!/bin/sh
# Builds the libFuzzer targets (clang, ASan, UBSan) in their own folder and runs each for
# SECONDS, seeded from the project's own files. Prints one line per target, the total last.
# Usage: scripts/fuzz.sh [SECONDS] [JOBS]
set -eu
SECONDS_EACH=${1:-60}
JOBS=${2:-8}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$ROOT/build-fuzz
mkdir -p "$OUT"
cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINKDOTS_FUZZ=ON -DINKDOTS_WERROR=OFF \
	-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > "$OUT/build.log" 2>&1 ||
	{ cat "$OUT/build.log"; exit 1; }
TARGETS="fuzz_level_file fuzz_level_builder fuzz_catalogue fuzz_palette fuzz_colour fuzz_png fuzz_string_table fuzz_pen_list fuzz_svg fuzz_picture fuzz_drawing \
	fuzz_sandbox_settings fuzz_notification_schedule fuzz_pending_notifications fuzz_review_quota \
	fuzz_window_place fuzz_finish_record fuzz_remote_document fuzz_convert_string_to_int \
	fuzz_ad_sandbox_settings"
# shellcheck disable=SC2086
cmake --build "$OUT" -j "$JOBS" --target $TARGETS >> "$OUT/build.log" 2>&1 || { tail -40 "$OUT/build.log"; exit 1; }

seeds() {
	case $1 in
	fuzz_level_file | fuzz_level_builder) ls "$ROOT"/content/levels/*.json "$ROOT"/tests/fixtures/levels/*.json \
		"$ROOT"/tests/fixtures/levels/bad/*.json "$ROOT"/tests/fixtures/damaged/pack/*.json ;;
	fuzz_catalogue) find "$ROOT/content/levels" "$ROOT/tests/fixtures" -name catalogue.json ;;
	fuzz_palette) find "$ROOT/tests/fixtures" -name ColorData.json ;;
	fuzz_png) ls "$ROOT"/content/levels/*.png | head -20; ls "$ROOT"/tests/fixtures/damaged/*.png ;;
	fuzz_picture) ls "$ROOT"/content/levels/*.png | head -20; ls "$ROOT"/tests/fixtures/pictures/* ;;
	fuzz_string_table) ls "$ROOT"/content/strings/*.json ;;
	fuzz_pen_list) ls "$ROOT"/content/pens/*.json ;;
	fuzz_svg) find "$ROOT/tests/fixtures" "$ROOT/content/pens" -name '*.svg' ;;
	fuzz_drawing) find "$ROOT/tests/fixtures" -name '*.svg' | head -20; ls "$ROOT"/tests/fixtures/pictures/* ;;
	fuzz_finish_record) ls "$ROOT"/tests/fixtures/sandbox/saved/level_*.json ;;
	fuzz_remote_document) ls "$ROOT"/content/remote_config.json "$ROOT"/tests/fixtures/sandbox/remote/*.json ;;
	fuzz_convert_string_to_int) ls "$ROOT"/tests/fixtures/sandbox/remote/*.txt ;;
	fuzz_sandbox_settings | fuzz_ad_sandbox_settings) ls "$ROOT"/tests/fixtures/sandbox/*.json ;;
	fuzz_notification_schedule) ls "$ROOT"/content/notifications/*.json ;;
	fuzz_pending_notifications | fuzz_review_quota) ls "$ROOT"/tests/fixtures/sandbox/saved/*.json ;;
	fuzz_window_place) ls "$ROOT"/tests/fixtures/sandbox/saved/*.ini ;;
	fuzz_colour) ;;
	esac
}

total=0
crashes=0
for t in $TARGETS; do
	corpus=$OUT/corpus/$t
	mkdir -p "$corpus" "$OUT/crashes/$t"
	for f in $(seeds $t); do cp "$f" "$corpus/"; done
	[ "$t" = fuzz_colour ] && for c in '#FFF' '#ff000080' 'RRGGBB' '#12345678' 'F0F0F0'; do
		printf '%s' "$c" > "$corpus/$(printf '%s' "$c" | md5sum | cut -c1-8)"; done
	dict=""
	case $t in fuzz_level_*) dict="-dict=$ROOT/fuzz/level.dict" ;; esac
	log=$OUT/$t.log
	# shellcheck disable=SC2086
	if "$OUT/fuzz/$t" "$corpus" $dict -max_total_time="$SECONDS_EACH" -rss_limit_mb=1024 \
		-timeout=10 -print_final_stats=1 -artifact_prefix="$OUT/crashes/$t/" > "$log" 2>&1; then
		found=0
	else
		found=1
	fi
	runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
	runs=${runs:-0}
	echo "$t: $runs executions, $found crashes"
	[ "$found" = 0 ] || grep -m3 -E "ERROR|runtime error|==[0-9]+==" "$log" || true
	total=$((total + runs))
	crashes=$((crashes + found))
done
echo "fuzz: $(echo $TARGETS | wc -w) targets, $total executions, $crashes crashes"
[ "$crashes" = 0 ]
