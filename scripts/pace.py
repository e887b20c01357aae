#!/usr/bin/env python3
"""The pace of the adverts and the worth of the coins, measured with the headless autoplay.

Pace: the autoplay plays LEVELS levels from a fresh install for each seed, with the shipped
remote configuration (content/remote_config.json, read through the sandbox service), and
this prints per seed the interstitials, the level after which the first came, the most in
any ten levels in a row, the share of the session they covered and the seconds of play
between two.

Economy: it plays ECONOMY_LEVELS levels for each seed and prints, for the coin pens of the
shop (app/scenes/HomeScene.cpp, PenOffers) bought cheapest first as soon as the coins
earned allow, the first level each is affordable; --plot draws coins earned against level
with those points (an SVG, turned into a PNG by rsvg-convert).

--config FILE measures another remote configuration document in place of the shipped one.

Usage: scripts/pace.py [BUILD_DIR] [--seeds N] [--levels N] [--economy-levels N]
                       [--plot FILE.png] [--config FILE.json] [--no-economy]
"""
import json
import pathlib
import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PACE = re.compile(r"^autoplay pace level=(\d+) coins=(-?\d+) earned=(\d+) spent=(\d+) "
                  r"interstitials=(\d+) interstitial_s=([\d.]+) rewarded=(\d+)$")
ADVERTS = re.compile(r"^autoplay adverts (.*)$")
DONE = re.compile(r"^autoplay done levels=(\d+) .*game_s=([\d.]+) .*result=(\S+)$")
OFFER = re.compile(r"\{PriceType::(Price|Watch|Level),\s*(\d+)\}")


def play(build, levels, seed, config=None):
    """(pace rows, adverts fields, total game seconds) of one autoplay run."""
    with tempfile.TemporaryDirectory(prefix="inkdots-pace-") as data:
        command = [os.path.join(build, "inkdots"), "--headless", "--autoplay", "--levels",
                   str(levels), "--seed", str(seed), "--data-dir", data, "--disable-log"]
        if config:
            sandbox = os.path.join(data, "pace-sandbox.json")
            with open(sandbox, "w") as f:
                url = pathlib.Path(os.path.abspath(config)).as_uri()
                json.dump({"remote_config": {"url": url}}, f)
            command += ["--sandbox", sandbox]
        out = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True, check=False)
    rows, adverts, total = [], None, None
    for line in out.stdout.splitlines():
        if m := PACE.match(line):
            rows.append({"level": int(m[1]), "earned": int(m[3]), "interstitials": int(m[5])})
        elif m := ADVERTS.match(line):
            adverts = dict(pair.split("=", 1) for pair in m[1].split())
        elif m := DONE.match(line):
            if m[3] != "ok":
                sys.exit(f"pace: the autoplay of seed {seed} ended: {m[3]}")
            total = float(m[2])
    if adverts is None or total is None or len(rows) < levels:
        sys.exit(f"pace: the autoplay of seed {seed} did not report its run "
                 f"(exit {out.returncode})")
    return rows, adverts, total


def offers():
    text = open(os.path.join(ROOT, "app", "scenes", "HomeScene.cpp")).read()
    body = text[text.index("PenOffers()"):]
    body = body[:body.index("}\n")]
    return [(kind, int(price)) for kind, price in OFFER.findall(body)]


def most_in_ten(rows):
    """The most interstitials in any ten finished plays in a row (from the first on)."""
    counts = [0] + [r["interstitials"] for r in rows]
    return max(counts[i] - counts[max(0, i - 10)] for i in range(len(counts)))


def earned_by_level(rows):
    """Coins earned when each level was first finished."""
    by = {}
    for r in rows:
        by.setdefault(r["level"], r["earned"])
    return by


def affordable(coin_offers, earned):
    """(pen id, price, coins needed, first level) for coin pens bought cheapest first."""
    out, total = [], 0
    last = max(earned)
    for pen, price in sorted(coin_offers, key=lambda p: (p[1], p[0])):
        total += price
        first = next((lvl for lvl in range(1, last + 1) if earned.get(lvl, -1) >= total), None)
        out.append((pen, price, total, first))
    return out


def plot(path, curves, points, top_level):
    w, h, left, right, top, bottom = 900, 520, 70, 30, 40, 60
    top_coins = max(max(c.values()) for c in curves)
    top_coins = max(top_coins, max(p[2] for p in points))
    top_coins = (top_coins // 250 + 1) * 250

    def x(level):
        return left + (w - left - right) * level / top_level

    def y(coins):
        return h - bottom - (h - top - bottom) * coins / top_coins

    parts = [f'<rect width="{w}" height="{h}" fill="#FFFDF8"/>',
             f'<text x="{w / 2}" y="24" font-family="sans-serif" font-size="17" '
             f'text-anchor="middle" fill="#3B4461">Coins earned by level, and the first level '
             f'each coin pen is affordable (bought cheapest first)</text>']
    for level in range(0, top_level + 1, 10):
        parts.append(f'<line x1="{x(level)}" y1="{y(0)}" x2="{x(level)}" y2="{y(top_coins)}" '
                     f'stroke="#E6E0D4" stroke-width="1"/>')
        parts.append(f'<text x="{x(level)}" y="{y(0) + 20}" font-family="sans-serif" '
                     f'font-size="12" text-anchor="middle" fill="#3B4461">{level}</text>')
    for coins in range(0, top_coins + 1, 250):
        parts.append(f'<line x1="{x(0)}" y1="{y(coins)}" x2="{x(top_level)}" y2="{y(coins)}" '
                     f'stroke="#E6E0D4" stroke-width="1"/>')
        parts.append(f'<text x="{x(0) - 8}" y="{y(coins) + 4}" font-family="sans-serif" '
                     f'font-size="12" text-anchor="end" fill="#3B4461">{coins}</text>')
    parts.append(f'<text x="{w / 2}" y="{h - 14}" font-family="sans-serif" font-size="13" '
                 f'text-anchor="middle" fill="#3B4461">level</text>')
    parts.append(f'<text x="18" y="{h / 2}" font-family="sans-serif" font-size="13" '
                 f'text-anchor="middle" fill="#3B4461" transform="rotate(-90 18 {h / 2})">'
                 f'coins earned</text>')
    parts.append(f'<text x="{x(0) + 10}" y="{y(top_coins) + 18}" font-family="sans-serif" '
                 f'font-size="12" fill="#3B4461">one line per autoplay seed; the points '
                 f'use their mean</text>')
    colours = ["#4FA3F7", "#9C7CF2", "#5DCB6A", "#FF9F45", "#FF6B6B"]
    for i, curve in enumerate(curves):
        pts = " ".join(f"{x(l):.1f},{y(c):.1f}" for l, c in sorted(curve.items()))
        parts.append(f'<polyline points="{pts}" fill="none" stroke="{colours[i % 5]}" '
                     f'stroke-width="2" opacity="0.8"/>')
    for pen, price, total, first in points:
        if first is None:
            parts.append(f'<line x1="{x(0)}" y1="{y(total)}" x2="{x(top_level)}" '
                         f'y2="{y(total)}" stroke="#D8434F" stroke-dasharray="4 4"/>')
            label, at = f"pen {pen} ({price}): not within {top_level}", x(top_level) - 4
            parts.append(f'<text x="{at}" y="{y(total) - 5}" font-family="sans-serif" '
                         f'font-size="11" text-anchor="end" fill="#D8434F">{label}</text>')
            continue
        parts.append(f'<circle cx="{x(first):.1f}" cy="{y(total):.1f}" r="5" fill="#FFC83D" '
                     f'stroke="#3B4461" stroke-width="1.5"/>')
        # Below and right of the point, left of it near the right edge; a halo keeps the
        # words readable over the curves.
        near_end = x(first) > w - right - 160
        tx = x(first) - 9 if near_end else x(first) + 9
        ty = y(total) - 8 if near_end else y(total) + 15
        parts.append(f'<text x="{tx:.1f}" y="{ty:.1f}" font-family="sans-serif" '
                     f'font-size="11" text-anchor="{"end" if near_end else "start"}" '
                     f'fill="#3B4461" stroke="#FFFDF8" stroke-width="3" paint-order="stroke">'
                     f'pen {pen} ({price}): level {first}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}">' + "".join(parts) + "</svg>\n")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
    try:
        subprocess.run(["rsvg-convert", f.name, "-o", path], check=True)
    finally:
        os.unlink(f.name)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    ap.add_argument("--seeds", type=int, default=5)
    ap.add_argument("--levels", type=int, default=60)
    ap.add_argument("--economy-levels", type=int, default=150)
    ap.add_argument("--plot")
    ap.add_argument("--config")
    ap.add_argument("--no-economy", action="store_true")
    a = ap.parse_args()

    print(f"pace: {a.levels} levels from a fresh install, seeds 1-{a.seeds}")
    # The sandbox's interstitial closes after 3 s; a network's often runs 15 s or more.
    print("seed  interstitials  first after level  most in 10 levels  share of session  "
          "play s between  share at 15 s each")
    shares = []
    for seed in range(1, a.seeds + 1):
        rows, adverts, total = play(a.build, a.levels, seed, a.config)
        count = int(adverts["interstitials"])
        seconds = float(adverts["interstitial_s"])
        share = seconds / total if total else 0.0
        shares.append(share)
        between = (total - seconds) / count if count else float("inf")
        long_share = 15.0 * count / (total - seconds + 15.0 * count)
        print(f"{seed:4}  {count:13}  {adverts['first_interstitial_after']:>17}  "
              f"{most_in_ten(rows):17}  {100 * share:15.1f}%  {between:14.1f}  "
              f"{100 * long_share:17.1f}%")
    print(f"pace: share of session {100 * min(shares):.1f}-{100 * max(shares):.1f}%")
    if a.no_economy:
        return

    coin_offers = [(pen, price) for pen, (kind, price) in enumerate(offers())
                   if kind == "Price" and price > 0]
    curves = []
    for seed in range(1, a.seeds + 1):
        # Replays pay again but do not move on: play past the last level wanted, then cut.
        rows, _, _ = play(a.build, a.economy_levels + a.economy_levels // 5, seed, a.config)
        curves.append({lvl: c for lvl, c in earned_by_level(rows).items()
                       if lvl <= a.economy_levels})
    common = set.intersection(*(set(c) for c in curves))
    mean = {lvl: sum(c[lvl] for c in curves) / len(curves) for lvl in common}
    print(f"economy: coins earned by level {max(common)}: "
          + ", ".join(str(c[max(common)]) for c in curves) + f" (seeds 1-{a.seeds})")
    print("pen  price  coins needed  first affordable (mean of seeds)")
    points = affordable(coin_offers, {lvl: int(v) for lvl, v in mean.items()})
    for pen, price, total, first in points:
        print(f"{pen:3}  {price:5}  {total:12}  {first if first else 'not within ' + str(max(common))}")
    if a.plot:
        plot(a.plot, curves, points, a.economy_levels)
        print(f"economy: plot drawn into {a.plot}")


if __name__ == "__main__":
    main()
