#!/usr/bin/env python3
"""The backend's own picture copies against SDL's, on the game's real frames.

Runs the tutorial script headless twice, with SDL's copies and with the backend's own
(QRND_DRAW=software, the drawing path of a window without a GPU), and compares the
screenshots of the start-up prompt, the loading screen, the title, the battle's start
and the busy battle pixel by pixel. The copies land on the same pixels from the same
picture pixels; only the rounding of blends differs (SDL rounds a pixel's alpha mix
down by a division by 256, ours to the nearest of a division by 255: at most 2 a
layer, a little more where soft layers pile up). So on every frame:
  - at most 0.05 % of the pixels differ by more than 8 in some channel (a picture
    misplaced by one pixel, a wrong turn or a lost mirror breaks this at once), and
  - the mean difference per channel is below 1.5.

Usage: soft_draw_frames.py QRND_HEADLESS SCRIPT
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import read_png  # noqa: E402

FRAMES = [0, 3, 300, 700, 1300, 1606, 1700, 1940, 2100]
MAX_OVER_SHARE = 0.0005
OVER = 8
MAX_MEAN = 1.5


def shots(runner, script, work, own):
    env = dict(os.environ)
    env.pop("QRND_DRAW", None)
    if own:
        env["QRND_DRAW"] = "software"
    side = "own" if own else "sdl"
    args = [runner, "--frames", str(FRAMES[-1] + 10), "--seed", "5", "--script", script,
            "--workdir", os.path.join(work, side + "-run")]
    paths = {}
    for f in FRAMES:
        paths[f] = os.path.join(work, "%s-%d.png" % (side, f))
        args += ["--screenshot", "%d:%s" % (f, paths[f])]
    subprocess.run(args, env=env, check=True, stdout=subprocess.DEVNULL, timeout=600)
    return paths


def main():
    runner, script = sys.argv[1], sys.argv[2]
    failed = False
    with tempfile.TemporaryDirectory(prefix="qrnd-soft-frames-") as work:
        sdl = shots(runner, script, work, False)
        own = shots(runner, script, work, True)
        for f in FRAMES:
            w, h, ch, a = read_png(sdl[f])
            w2, h2, ch2, b = read_png(own[f])
            if (w, h, ch) != (w2, h2, ch2) or ch is None:
                print("FAIL: frame %d: the screenshots differ in size or kind" % f)
                failed = True
                continue
            over = total = 0
            worst = 0
            for y in range(h):
                ra, rb = a[y], b[y]
                for x in range(0, w * ch, ch):
                    d = max(abs(ra[x] - rb[x]), abs(ra[x + 1] - rb[x + 1]),
                            abs(ra[x + 2] - rb[x + 2]))
                    if d:
                        total += abs(ra[x] - rb[x]) + abs(ra[x + 1] - rb[x + 1]) + \
                            abs(ra[x + 2] - rb[x + 2])
                        worst = max(worst, d)
                        over += d > OVER
            share = over / (w * h)
            mean = total / (w * h * 3)
            ok = share <= MAX_OVER_SHARE and mean < MAX_MEAN
            failed |= not ok
            print("%s: frame %d: %.4f %% of pixels differ by more than %d, mean %.3f, largest %d"
                  % ("ok" if ok else "FAIL", f, share * 100, OVER, mean, worst))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
