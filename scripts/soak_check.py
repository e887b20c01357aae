#!/usr/bin/env python3
"""Checks one autoplay run over the whole pack (scripts/soak.sh) and prints its table.

Fails (exit 1, naming each fault) unless:
- the game exited 0 and its closing line says result=ok;
- every level of the catalogue was finished at least once;
- every finished level's snapshot reads back as a 250 x 250 PNG that is not one flat colour;
- every finished level's snapshot shows every outline dot the player traced (the autoplay
  counts the traced dots it does not show as outline_hidden);
- no line was logged at the error level beyond the expected diagnostics;
- resident memory stops growing: over the second half of the run, the fitted growth per
  finished level stays under RSS_SLACK_KIB (the snapshot library keeps a bounded number of
  pictures decoded, so a finished level adds nothing that lasts).
"""
import argparse
import json
import re
import struct
import sys
import zlib

SNAPSHOT_SIDE = 250
# Allocator and cache slack per level: a real leak of a level's dots (hundreds of objects of
# some 400 bytes) or of a texture shows well above it.
RSS_SLACK_KIB = 48

LINE = re.compile(r"^autoplay level=(\d+) dots=(\d+) frames=(\d+) game_s=([\d.]+) "
                  r"wall_ms=([\d.]+) rss_kib=(\d+) (?:outline_hidden=(-?\d+) )?snapshot=(.*)$")
CLOSING = re.compile(r"^autoplay done .*result=(.*)$")


def read_png(path):
    """(width, height, pixels as rows of bytes) of an 8-bit PNG; raises ValueError."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if not header:
        raise ValueError("no header")
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if depth != 8 or not channels or interlace:
        raise ValueError(f"unexpected format (depth {depth}, colour type {colour})")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def slope(points):
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / sxx if sxx else 0.0


def outline_faults(level, hidden):
    """What the autoplay's count of traced dots a snapshot does not show says is wrong."""
    if hidden < 0:
        return [f"level {level}: the autoplay could not read its snapshot's outline"]
    if hidden:
        return [f"level {level}: {hidden} traced outline dots do not show in its snapshot"]
    return []


def snapshot_faults(level, snapshot):
    """What is wrong with a finished level's snapshot: unreadable, the wrong size or blank."""
    try:
        width, height, rows = read_png(snapshot)
    except (OSError, ValueError, zlib.error) as e:
        return [f"level {level}: snapshot {snapshot} unreadable: {e}"]
    if (width, height) != (SNAPSHOT_SIDE, SNAPSHOT_SIDE):
        return [f"level {level}: snapshot {snapshot} is {width} x {height}"]
    if len(set(rows)) == 1 and len(set(rows[0])) <= 4:
        return [f"level {level}: snapshot {snapshot} is blank"]
    return []


def main():
    ap = argparse.ArgumentParser()
    for name in ("--out", "--log", "--catalogue", "--expected-errors"):
        ap.add_argument(name, required=True)
    ap.add_argument("--exit-code", type=int, required=True)
    ap.add_argument("--wall-start", type=float, required=True)
    ap.add_argument("--wall-end", type=float, required=True)
    args = ap.parse_args()
    faults = []

    plays, result = [], None
    with open(args.out, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if m := LINE.match(line):
                plays.append((int(m[1]), int(m[2]), int(m[3]), float(m[4]), float(m[5]),
                              int(m[6]), m[8], int(m[7] or 0)))
            elif m := CLOSING.match(line):
                result = m[1]

    print(f"{'#':>4} {'level':>5} {'dots':>6} {'frames':>6} {'game s':>7} {'wall ms':>8} "
          f"{'RSS MiB':>8}")
    for i, (level, dots, frames, game_s, wall_ms, rss, _, _) in enumerate(plays, 1):
        print(f"{i:>4} {level:>5} {dots:>6} {frames:>6} {game_s:>7.2f} {wall_ms:>8.1f} "
              f"{rss / 1024:>8.1f}")

    if args.exit_code != 0:
        faults.append(f"the game exited {args.exit_code}")
    if result != "ok":
        faults.append(f"the closing line says result={result}" if result else "no closing line")

    with open(args.catalogue, encoding="utf-8") as f:
        pack = len(json.load(f)["levels"])
    finished = {p[0] for p in plays}
    missing = [n for n in range(1, pack + 1) if n not in finished]
    if missing:
        faults.append(f"{len(missing)} of {pack} levels never finished, first {missing[:10]}")

    for level, hidden in sorted({(p[0], p[7]) for p in plays if p[7] != 0}):
        faults += outline_faults(level, hidden)
    for level, snapshot in sorted({(p[0], p[6]) for p in plays}):
        faults += snapshot_faults(level, snapshot)

    with open(args.expected_errors, encoding="utf-8") as f:
        expected = [re.compile(l.strip()) for l in f if l.strip() and not l.startswith("#")]
    with open(args.log, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            if not line.startswith("[error] "):
                continue
            text = line[len("[error] "):].rstrip("\n")
            if not any(e.fullmatch(text) for e in expected):
                faults.append(f"log line {number}: {line.rstrip()}")

    second_half = [(i, p[5]) for i, p in enumerate(plays)][len(plays) // 2:]
    if len(second_half) >= 10:
        growth = slope(second_half)
        print(f"resident memory: {plays[0][5] / 1024:.1f} MiB after the first level, "
              f"{plays[-1][5] / 1024:.1f} MiB after the last; growth over the second half "
              f": {growth:.1f} KiB a level "
              f"(bound {RSS_SLACK_KIB} KiB)")
        if growth > RSS_SLACK_KIB:
            faults.append(f"resident memory keeps growing: {growth:.1f} KiB a level "
                          f"(bound {RSS_SLACK_KIB})")
    else:
        faults.append("too few levels finished to judge resident memory")

    summary = (f"{len(plays)} levels finished ({len(finished)} of {pack} different) in "
               f"{args.wall_end - args.wall_start:.1f} s wall time")
    for fault in faults:
        print(f"soak: FAIL: {fault}", file=sys.stderr)
    sys.stderr.flush()
    # The last line is the figure (scripts/reliability.sh shows it).
    print(f"soak: {summary}, {'failed' if faults else 'passed'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
