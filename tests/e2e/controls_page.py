#!/usr/bin/env python3
"""The controls page by position: runs controls_rebind.script headless and checks its
screenshots where the config screen's button, the page's rows and the waiting row
must be (places from src/frontend/controls_screen.h).

Usage: controls_page.py RUNNER SCRIPT_DIR
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import read_png  # noqa: E402

BUTTON = (190, 610, 300, 60)
ROW_X, ROW_Y0, ROW_PITCH, ROW_H = 140, 160, 32, 30
KEY_X = 560
RESET = (1010, 654, 250, 56)

# frame: what it shows (see controls_rebind.script)
SHOTS = {1165: "config, pointer elsewhere", 1170: "config, pointer on the button",
         1179: "page, first row chosen", 1193: "page, reload row waiting"}


def mean(shot, x0, y0, w, h):
    _, _, ch, rows = shot
    tot = [0, 0, 0]
    for y in range(y0, y0 + h):
        row = rows[y]
        for x in range(x0, x0 + w):
            for c in range(3):
                tot[c] += row[x * ch + c]
    n = w * h
    return [t / n for t in tot]


def bright(shot, x0, y0, w, h, level=200):
    _, _, ch, rows = shot
    return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
               if min(rows[y][x * ch:x * ch + 3]) >= level)


def region(shot, x0, y0, w, h):
    _, _, ch, rows = shot
    return b"".join(rows[y][x0 * ch:(x0 + w) * ch] for y in range(y0, y0 + h))


def amber(c):
    return c[0] > c[2] + 10


def cyan(c):
    return c[2] > c[0] + 40 and c[1] > c[0] + 20


def plain(c):
    # The panel's dark slate: a little more blue than red, far from the cyan highlight.
    return c[0] <= c[2] + 5 and c[2] - c[0] < 30


def row_strip(r):
    # Between the labels (x < 320) and the key column (x >= 560), clear of text.
    return (340, ROW_Y0 + ROW_PITCH * r + 2, 200, ROW_H - 4)


def main():
    runner, here = sys.argv[1], sys.argv[2]
    errors = []
    with tempfile.TemporaryDirectory(prefix="qrnd-controls-") as tmp:
        work = os.path.join(tmp, "work")
        os.mkdir(work)
        cmd = [runner, "--script", os.path.join(here, "controls_rebind.script"),
               "--workdir", work, "--frames", "1200", "--seed", "5"]
        for f in SHOTS:
            cmd += ["--screenshot", "%d:%s" % (f, os.path.join(tmp, "%d.png" % f))]
        r = subprocess.run(cmd, capture_output=True, text=True, timeout=300)
        if r.returncode != 0:
            print("FAIL: runner exited with %d\n%s" % (r.returncode, r.stderr))
            return 1
        shots = {f: read_png(os.path.join(tmp, "%d.png" % f)) for f in SHOTS}

    def check(ok, what):
        if not ok:
            errors.append(what)

    # The button's rim: steel at rest, amber under the pointer; inside it the label.
    bx, by, bw, bh = BUTTON
    rest = mean(shots[1165], bx + 40, by + 4, 200, 2)
    lit = mean(shots[1170], bx + 40, by + 4, 200, 2)
    check(rest[2] > rest[0] + 10, "button rim at rest (steel) %s" % rest)
    check(amber(lit), "button rim under the pointer %s" % lit)
    check(bright(shots[1170], bx + 10, by + 8, 130, 26) > 50, "button label")
    # Outside the button the config screen is the same in both frames (the sound panel
    # above it, the back button beside it): nothing else moved.
    for box in [(230, 250, 440, 300), (770, 200, 470, 470), (20, 654, 130, 56)]:
        check(mean(shots[1165], *box) == mean(shots[1170], *box),
              "config screen changed at %s" % (box,))

    page = shots[1179]
    check(amber(mean(page, *row_strip(0))), "first row chosen %s" % mean(page, *row_strip(0)))
    for r in range(1, 14):
        check(plain(mean(page, *row_strip(r))), "row %d not highlighted" % r)
        y = ROW_Y0 + ROW_PITCH * r
        check(bright(page, 160, y + 4, 120, 22) > 20, "row %d label" % r)
    # Menu back has no key by default: "-" is all its key column holds.
    check(bright(page, KEY_X, ROW_Y0 + ROW_PITCH * 13 + 4, 200, 22) < 40, "menu back key")
    check(bright(page, KEY_X, ROW_Y0 + ROW_PITCH * 7 + 4, 200, 22) > 20, "reload key R")
    rx, ry, rw, rh = RESET
    rim = mean(page, rx + 30, ry + 2, 190, 2)
    check(rim[2] > rim[0] + 10, "reset rim (steel) %s" % rim)
    check(bright(page, rx + 20, ry + 14, 210, 28, 120) > 50, "reset label")

    wait = shots[1193]
    check(cyan(mean(wait, *row_strip(7))), "reload row waiting")
    check(plain(mean(wait, *row_strip(0))), "first row no longer chosen")
    y7 = ROW_Y0 + ROW_PITCH * 7
    check(bright(wait, KEY_X, y7 + 4, 250, 22) == 0, "waiting row shows no key")
    # Fire now shows the right button: "Right button" is wider than "Left button".
    y5 = ROW_Y0 + ROW_PITCH * 5
    check(region(wait, KEY_X, y5 + 4, 200, 22) != region(page, KEY_X, y5 + 4, 200, 22),
          "fire key redrawn")

    for e in errors:
        print("FAIL: " + e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
