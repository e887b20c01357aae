#!/bin/sh
# The autoplay in a real X window (Xvfb), default renderer, at a phone size and a laptop size,
# normally the sanitizer build (`make soak-window`): the road a player meets, through the
# menus, adverts, rating dialog, gallery and shop, with the window's own frames presented.
# Fails unless every run finishes its levels, every snapshot is a non-blank 250 x 250 PNG,
# the autoplay visited every menu, and no sanitizer report, crash or unexpected error line
# showed. Keeps a few window captures of each size in SHOTS (default screenshots/soak-window).
# Usage: scripts/soak-window.sh [BUILD_DIR | GAME] [LEVELS] [WIDTHxHEIGHT...]
set -e
cd "$(dirname "$0")/.."
build="${1:-build-asan}"
[ $# -gt 0 ] && shift
levels="${1:-40}"
[ $# -gt 0 ] && shift
sizes="${*:-1080x1920 1366x768}"
shots="${SHOTS:-screenshots/soak-window}"
# Seconds between window captures; each is an 8 MB xwd at the phone size, so only a few.
every="${SHOT_EVERY:-30}"
if [ -f "$build" ] && [ -x "$build" ]; then game="$build"; else game="$build/inkdots"; fi
if [ ! -x "$game" ]; then
    echo "soak-window: $game is missing; build it first (make test-asan)" >&2
    exit 1
fi
case "$levels" in
    '' | *[!0-9]*)
        echo "soak-window: the level count '$levels' is not a number" >&2
        exit 2
        ;;
esac
for tool in Xvfb xdotool xwd python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "soak-window: $tool is missing (make deps installs it)" >&2
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/inkdots-soak-window.XXXXXX")
xvfb=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

failed=0
for size in $sizes; do
    width=${size%x*}
    height=${size#*x}
    case "$width$height" in
        '' | *[!0-9]*)
            echo "soak-window: the size '$size' is not WIDTHxHEIGHT" >&2
            exit 2
            ;;
    esac
    run="$work/$size"
    mkdir -p "$run/data" "$run/xwd"
    # The window fills the screen: kept in the data folder as the game keeps its place.
    printf 'x=0\ny=0\nwidth=%s\nheight=%s\nfullscreen=0\n' "$width" "$height" \
        >"$run/data/window.ini"
    # A free display of its own: Xvfb names the number it took.
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp \
        3>"$run/display" >"$run/xvfb.log" 2>&1 &
    xvfb=$!
    tries=0
    while [ ! -s "$run/display" ] && [ $tries -lt 150 ] && kill -0 "$xvfb" 2>/dev/null; do
        sleep 0.1
        tries=$((tries + 1))
    done
    if [ ! -s "$run/display" ]; then
        echo "soak-window: Xvfb did not start at $size:" >&2
        cat "$run/xvfb.log" >&2
        exit 1
    fi
    display=":$(head -n 1 "$run/display")"

    echo "soak-window: $levels levels at $size on display $display ($game)"
    start=$(date +%s.%N)
    # The X and D-Bus client libraries keep a few blocks to the end: no leak check in a window
    # (the headless runs keep it). Any other report ends the game with its own exit code.
    DISPLAY="$display" SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="detect_leaks=0:exitcode=86${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}" \
        "$game" --autoplay --levels "$levels" --seed "${SEED:-1}" --data-dir "$run/data" \
        >"$run/out" 2>"$run/log" &
    game_pid=$!
    # Captures of the window while it plays, as a person would see it.
    shot=0
    next=$(($(date +%s) + every / 2))
    while kill -0 "$game_pid" 2>/dev/null; do
        if [ "$(date +%s)" -ge "$next" ]; then
            shot=$((shot + 1))
            DISPLAY="$display" xwd -root -silent >"$run/xwd/$(printf 'shot_%03d' $shot).xwd" \
                2>/dev/null || true
            next=$(($(date +%s) + every))
        fi
        sleep 1
    done
    code=0
    wait "$game_pid" || code=$?
    game_pid=
    end=$(date +%s.%N)
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=

    rm -rf "$shots/$size"
    mkdir -p "$shots/$size"
    if python3 scripts/soak_window_check.py --size "$size" --levels "$levels" \
        --out "$run/out" --log "$run/log" --exit-code "$code" \
        --expected-errors scripts/soak-expected-errors.txt \
        --wall-start "$start" --wall-end "$end" --captures "$run/xwd" --shots "$shots/$size"; then
        :
    else
        failed=1
        # What the game said, for the report.
        mkdir -p "$shots/$size"
        cp "$run/out" "$shots/$size/out.txt"
        cp "$run/log" "$shots/$size/log.txt"
        echo "soak-window: the run's output and log are kept in $shots/$size" >&2
    fi
done
exit $failed
