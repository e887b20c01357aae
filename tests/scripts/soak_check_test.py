#!/usr/bin/env python3
"""The soak's checker fails a run for each fault it must catch, naming it, and passes a sound
run. Runs from CTest: soak_check_test.py SCRIPTS_DIR OUTPUT_DIR."""
import os
import struct
import subprocess
import sys
import unittest
import zlib

SCRIPTS, OUTPUT = sys.argv[1], sys.argv[2]
sys.argv[1:] = []


def write_png(path, width, height, pixel):
    """An RGBA PNG whose pixel (x, y) is pixel(x, y), each row Sub-filtered to exercise the
    checker's unfiltering."""
    raw = bytearray()
    for y in range(height):
        raw.append(1)
        previous = (0, 0, 0, 0)
        for x in range(width):
            p = pixel(x, y)
            raw.extend((p[i] - previous[i]) & 255 for i in range(4))
            previous = p
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


def write_text(path, text):
    with open(path, "w") as f:
        f.write(text)


def picture(x, y):
    return (0, 0, 0, 255) if (x - 125) ** 2 + (y - 125) ** 2 < 900 else (255, 255, 255, 255)


class SoakCheck(unittest.TestCase):
    def setUp(self):
        self.dir = os.path.join(OUTPUT, "soak-check", self.id().split(".")[-1])
        os.makedirs(self.dir, exist_ok=True)
        with open(os.path.join(self.dir, "catalogue.json"), "w") as f:
            f.write('{"format": 1, "levels": ["a.json", "b.json", "c.json"]}')
        self.snapshots = {}
        for level in (1, 2, 3):
            path = os.path.join(self.dir, f"level_{level}.png")
            write_png(path, 250, 250, picture)
            self.snapshots[level] = path
        # 24 finished plays of the three levels, memory flat but for allocator noise.
        self.plays = [((i % 3) + 1, 70000 + (i % 2) * 64) for i in range(24)]
        self.hidden = {}  # outline dots a level's snapshot does not show
        self.log = ["[info] Snapshot saved", "[error] Load Level", "[error] FIRE BASE: X_0001"]
        self.closing = "autoplay done levels=24 dots=1 frames=1 game_s=1.00 wall_ms=1.0 " \
                       "speed=1.0 result=ok"
        self.exit_code = 0

    def run_check(self):
        out = os.path.join(self.dir, "out")
        with open(out, "w") as f:
            for level, rss in self.plays:
                f.write(f"autoplay level={level} dots=10 frames=60 game_s=1.00 wall_ms=2.0 "
                        f"rss_kib={rss} outline_hidden={self.hidden.get(level, 0)} "
                        f"snapshot={self.snapshots[level]}\n")
            f.write(self.closing + "\n")
        log = os.path.join(self.dir, "log")
        with open(log, "w") as f:
            f.write("\n".join(self.log) + "\n")
        r = subprocess.run(
            [sys.executable, os.path.join(SCRIPTS, "soak_check.py"), "--out", out, "--log", log,
             "--exit-code", str(self.exit_code),
             "--catalogue", os.path.join(self.dir, "catalogue.json"),
             "--expected-errors", os.path.join(SCRIPTS, "soak-expected-errors.txt"),
             "--wall-start", "0", "--wall-end", "1"], capture_output=True, text=True)
        # The verdict is the last line of standard output; the faults go to standard error.
        return r.returncode, r.stderr + r.stdout

    def assertFails(self, fault):
        code, text = self.run_check()
        self.assertEqual(code, 1, text)
        self.assertIn(fault, text)
        self.assertTrue(text.rstrip().endswith("failed"), text)

    def test_a_sound_run_passes(self):
        code, text = self.run_check()
        self.assertEqual(code, 0, text)
        self.assertTrue(text.rstrip().endswith("passed"), text)

    def test_each_fault_is_named(self):
        cases = {
            "a level never finished": (lambda: setattr(self, "plays",
                                                       [p for p in self.plays if p[0] != 2]),
                                       "1 of 3 levels never finished, first [2]"),
            "a blank snapshot": (lambda: write_png(self.snapshots[3], 250, 250,
                                                   lambda x, y: (255, 255, 255, 255)),
                                 "is blank"),
            "a snapshot of another size": (lambda: write_png(self.snapshots[1], 100, 250,
                                                             picture), "is 100 x 250"),
            "a snapshot that is not a PNG": (lambda: write_text(self.snapshots[2], "x"),
                                             "unreadable: not a PNG"),
            "traced dots a snapshot hides": (lambda: self.hidden.update({2: 7}),
                                             "level 2: 7 traced outline dots do not show"),
            "an outline the autoplay could not read": (lambda: self.hidden.update({3: -1}),
                                                       "level 3: the autoplay could not read"),
            "an unexpected error line": (lambda: self.log.append("[error] Snapshot not saved"),
                                         "[error] Snapshot not saved"),
            "memory that keeps growing": (lambda: setattr(self, "plays", [
                (l, 70000 + i * 600) for i, (l, _) in enumerate(self.plays)]),
                                          "resident memory keeps growing"),
            "every snapshot kept decoded": (lambda: setattr(self, "plays", [
                (l, 70000 + i * 244) for i, (l, _) in enumerate(self.plays)]),
                                            "resident memory keeps growing"),
            "a stuck run": (lambda: setattr(self, "closing", "autoplay done levels=3 "
                                            "result=stuck in home"), "result=stuck in home"),
            "a failed exit": (lambda: setattr(self, "exit_code", 1), "the game exited 1"),
        }
        for name, (spoil, fault) in cases.items():
            with self.subTest(name):
                self.setUp()
                spoil()
                self.assertFails(fault)


if __name__ == "__main__":
    unittest.main(verbosity=2)
