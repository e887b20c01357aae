#!/usr/bin/env python3
"""The window soak's checker fails a run for each fault it must catch, naming it, passes a
sound run and writes its window captures out as PNGs. Runs from CTest:
soak_window_check_test.py SCRIPTS_DIR OUTPUT_DIR."""
import os
import struct
import subprocess
import sys
import unittest

SCRIPTS, OUTPUT = sys.argv[1], sys.argv[2]
# The soak check's test reads the same two arguments (and clears them) as it is imported.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from soak_check_test import picture, write_png, write_text  # noqa: E402
sys.argv[1:] = []

sys.path.insert(0, SCRIPTS)
from soak_check import read_png  # noqa: E402


def write_xwd(path, width, height, pixel):
    """A 32-bit ZPixmap capture as xwd writes it on a little-endian X server."""
    name = b"win\0"
    header = 100 + len(name)
    fields = [header, 7, 2, 24, width, height, 0, 0, 32, 0, 32, 32, width * 4, 4,
              0xFF0000, 0xFF00, 0xFF, 8, 256, 0, 0, width, height, 0, 0]
    with open(path, "wb") as f:
        f.write(struct.pack(">25I", *fields) + name)
        for y in range(height):
            f.write(b"".join(bytes((b, g, r, 0)) for r, g, b in
                             (pixel(x, y) for x in range(width))))


class SoakWindowCheck(unittest.TestCase):
    def setUp(self):
        self.dir = os.path.join(OUTPUT, "soak-window-check", self.id().split(".")[-1])
        os.makedirs(self.dir, exist_ok=True)
        self.snapshot = os.path.join(self.dir, "level_1.png")
        write_png(self.snapshot, 250, 250, picture)
        self.levels = 12
        self.plays = self.levels
        self.visits = "home=4 settings=3 gallery=3 shop=3 advert=5 rating=1 new_pen=1"
        self.log = ["[info] Snapshot saved", "[error] Load Level", "[warning] audio: silent"]
        self.closing = "autoplay done levels=12 dots=1 frames=1 game_s=1.00 wall_ms=1.0 " \
                       "speed=1.0 result=ok"
        self.exit_code = 0
        self.captures = os.path.join(self.dir, "xwd")
        os.makedirs(self.captures, exist_ok=True)
        write_xwd(os.path.join(self.captures, "shot_001.xwd"), 6, 4,
                  lambda x, y: (40 * x, 60 * y, 200))
        self.shots = os.path.join(self.dir, "shots")

    def run_check(self):
        out = os.path.join(self.dir, "out")
        with open(out, "w") as f:
            for _ in range(self.plays):
                f.write("autoplay level=1 dots=10 frames=60 game_s=1.00 wall_ms=2.0 "
                        f"rss_kib=1 snapshot={self.snapshot}\n")
            if self.visits is not None:
                f.write(f"autoplay visits {self.visits}\n")
            f.write(self.closing + "\n")
        log = os.path.join(self.dir, "log")
        write_text(log, "\n".join(self.log) + "\n")
        r = subprocess.run(
            [sys.executable, os.path.join(SCRIPTS, "soak_window_check.py"), "--size", "6x4",
             "--levels", str(self.levels), "--out", out, "--log", log,
             "--exit-code", str(self.exit_code),
             "--expected-errors", os.path.join(SCRIPTS, "soak-expected-errors.txt"),
             "--wall-start", "0", "--wall-end", "1", "--captures", self.captures,
             "--shots", self.shots], capture_output=True, text=True)
        return r.returncode, r.stderr + r.stdout

    def test_a_sound_run_passes_and_keeps_its_captures(self):
        code, text = self.run_check()
        self.assertEqual(code, 0, text)
        self.assertTrue(text.rstrip().endswith("passed"), text)
        width, height, rows = read_png(os.path.join(self.shots, "shot_001.png"))
        self.assertEqual((width, height), (6, 4))
        self.assertEqual(tuple(rows[3][5 * 3:5 * 3 + 3]), (200, 180, 200))

    def test_each_fault_is_named(self):
        cases = {
            "a sanitizer report": (lambda: self.log.extend([
                "==77==ERROR: AddressSanitizer: heap-use-after-free on address 0x60b0",
                "SUMMARY: AddressSanitizer: heap-use-after-free Sprite.h:45"]),
                "AddressSanitizer: heap-use-after-free"),
            "undefined behaviour": (lambda: self.log.append(
                "Canvas.cpp:12:5: runtime error: signed integer overflow"), "runtime error"),
            "a texture the renderer cannot draw": (lambda: self.log.append(
                "[warning] render: a 861740224 x 32707 texture is larger than the GPU takes"),
                "861740224 x 32707"),
            "an unexpected error line": (lambda: self.log.append("[error] render: no frame"),
                                         "[error] render: no frame"),
            "levels not finished": (lambda: setattr(self, "plays", 5), "5 of 12 levels"),
            "a blank snapshot": (lambda: write_png(self.snapshot, 250, 250,
                                                   lambda x, y: (255, 255, 255, 255)),
                                 "is blank"),
            "a screen never reached": (lambda: setattr(self, "visits", self.visits.replace(
                "rating=1", "rating=0")), "never reached the rating screen"),
            "no visits line": (lambda: setattr(self, "visits", None), "no visits line"),
            "a crash": (lambda: setattr(self, "exit_code", 139), "the game exited 139"),
            "a stuck run": (lambda: setattr(self, "closing", "autoplay done levels=3 "
                                            "result=stuck in Home"), "result=stuck in Home"),
        }
        for name, (spoil, fault) in cases.items():
            with self.subTest(name):
                self.setUp()
                spoil()
                code, text = self.run_check()
                self.assertEqual(code, 1, text)
                self.assertIn(fault, text)
                self.assertTrue(text.rstrip().endswith("failed"), text)


if __name__ == "__main__":
    unittest.main(verbosity=2)
