#!/usr/bin/env python3
"""Checks one autoplay run in a real window (scripts/soak-window.sh) and keeps its captures.

Fails (exit 1, naming each fault) unless:
- the game exited 0 and its closing line says result=ok;
- it finished the levels it was asked for, each with a 250 x 250 snapshot that is not one
  flat colour;
- the autoplay visited every screen on its road (home, settings, gallery, shop, and from a
  dozen levels on an advert and the rating dialog);
- the log holds no sanitizer report, no crash, no error line beyond the expected diagnostics
  and no warning of the renderer (a texture it cannot draw, a frame it cannot make).
Window captures (xwd) are written out as PNGs for people to look at.
"""
import argparse
import os
import re
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from soak_check import CLOSING, LINE, outline_faults, snapshot_faults  # noqa: E402

VISITS = re.compile(r"^autoplay visits (.*)$")
# Screens every run reaches, and those a run of VISIT_ALL_FROM levels reaches too.
ALWAYS = ("home", "settings", "gallery", "shop")
VISIT_ALL_FROM = 12
LATER = ("advert", "rating")
REPORTS = re.compile(r"ERROR: \w+Sanitizer|SUMMARY: \w+Sanitizer|runtime error: |"
                     r"Segmentation fault|Aborted|terminate called|Assertion .* failed|"
                     r"^==\d+==")


def read_xwd(path):
    """(width, height, RGB rows) of an xwd ZPixmap capture of 24 or 32 bits a pixel."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 100:
        raise ValueError("too short")
    field = [struct.unpack(">I", data[i * 4:i * 4 + 4])[0] for i in range(25)]
    header, fmt, width, height = field[0], field[2], field[4], field[5]
    order, bpp, stride = field[7], field[11], field[12]
    masks, colours = field[14:17], field[19]
    start = header + colours * 12
    if fmt != 2 or bpp not in (24, 32) or len(data) < start + stride * height:
        raise ValueError(f"unexpected format {fmt}, {bpp} bits")
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    step = bpp // 8
    rows = []
    # Channels that fill whole bytes are sliced out at once; others pixel by pixel.
    aligned = all(m >> s == 0xFF and s % 8 == 0 for m, s in zip(masks, shifts))
    at = [s // 8 if order == 0 else step - 1 - s // 8 for s in shifts]
    for y in range(height):
        line = data[start + y * stride:start + y * stride + width * step]
        out = bytearray(width * 3)
        if aligned:
            for c in range(3):
                out[c::3] = line[at[c]::step]
        else:
            for x in range(width):
                v = int.from_bytes(line[x * step:x * step + step],
                                   "little" if order == 0 else "big")
                for c in range(3):
                    out[x * 3 + c] = (v & masks[c]) >> shifts[c]
        rows.append(bytes(out))
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser()
    for name in ("--out", "--log", "--expected-errors", "--size"):
        ap.add_argument(name, required=True)
    ap.add_argument("--levels", type=int, required=True)
    ap.add_argument("--exit-code", type=int, required=True)
    ap.add_argument("--wall-start", type=float, required=True)
    ap.add_argument("--wall-end", type=float, required=True)
    ap.add_argument("--captures", help="folder of xwd captures to write out as PNGs")
    ap.add_argument("--shots", help="where the PNGs go")
    args = ap.parse_args()
    faults = []

    plays, result, visits = [], None, None
    with open(args.out, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if m := LINE.match(line):
                plays.append((int(m[1]), float(m[5]), m[8], int(m[7] or 0)))
            elif m := CLOSING.match(line):
                result = m[1]
            elif m := VISITS.match(line):
                visits = dict(pair.split("=", 1) for pair in m[1].split())

    if args.exit_code != 0:
        faults.append(f"the game exited {args.exit_code}")
    if result != "ok":
        faults.append(f"the closing line says result={result}" if result else "no closing line")
    if len(plays) < args.levels:
        faults.append(f"{len(plays)} of {args.levels} levels finished")
    for level, _, snapshot, hidden in plays:
        faults += outline_faults(level, hidden) + snapshot_faults(level, snapshot)

    if visits is None:
        faults.append("no visits line: the autoplay did not say where it went")
    else:
        wanted = ALWAYS + (LATER if args.levels >= VISIT_ALL_FROM else ())
        for screen in wanted:
            if int(visits.get(screen, "0")) < 1:
                faults.append(f"the autoplay never reached the {screen} screen")

    with open(args.expected_errors, encoding="utf-8") as f:
        expected = [re.compile(l.strip()) for l in f if l.strip() and not l.startswith("#")]
    reports = 0
    with open(args.log, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if REPORTS.search(line):
                # The report's first lines name it; the rest is its stack.
                reports += 1
                if reports <= 12:
                    faults.append(f"log line {number}: {line}")
            elif line.startswith("[error] "):
                if not any(e.fullmatch(line[len("[error] "):]) for e in expected):
                    faults.append(f"log line {number}: {line}")
            elif line.startswith("[warning] render: "):
                faults.append(f"log line {number}: {line}")

    kept = 0
    if args.captures and args.shots and os.path.isdir(args.captures):
        os.makedirs(args.shots, exist_ok=True)
        for name in sorted(os.listdir(args.captures)):
            try:
                width, height, rows = read_xwd(os.path.join(args.captures, name))
            except (OSError, ValueError) as e:
                print(f"soak-window: capture {name} unreadable: {e}", file=sys.stderr)
                continue
            write_png(os.path.join(args.shots, os.path.splitext(name)[0] + ".png"),
                      width, height, rows)
            kept += 1

    wall = args.wall_end - args.wall_start
    per_level = sum(p[1] for p in plays) / len(plays) / 1000 if plays else 0
    seen = " ".join(f"{k}={v}" for k, v in (visits or {}).items())
    for fault in faults:
        print(f"soak-window: FAIL at {args.size}: {fault}", file=sys.stderr)
    sys.stderr.flush()
    print(f"soak-window: {args.size}: {len(plays)} levels in {wall:.1f} s wall time "
          f"({per_level:.1f} s a level in play); visits {seen or 'none'}; "
          f"{kept} captures in {args.shots}; {'failed' if faults else 'passed'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
