#!/usr/bin/env python3
"""Checks a screenshot of the real game (an X window dump, xwd) against the headless
runner's picture of the same screen, position by position.

  window_shot.py SHOT.xwd REFERENCE [--find BACKGROUND] [--min FRACTION]
  window_shot.py --ppm PICTURE.png PICTURE.ppm      (a reference read faster)
  window_shot.py --desktop-is RRGGBB SHOT.xwd       (an empty desktop of that colour)

Without --find the dump is the game window itself: its size must be the picture's
and the picture must lie at its top-left corner. With --find RRGGBB the dump is a
whole desktop painted in that colour where nothing is (a compositor's output): the
game's picture is looked for there, inside the area that is not background (window
decorations and placement are the compositor's; up to 24 pixels of it may lie off the
output), and then checked where it was found.

Points of a grid every 4 pixels count as matching when every channel is within 40 of
the picture's (the GPU path filters and blends a little differently); at least
FRACTION of them (default 0.9) must match, which leaves room for what moves on the
screen (the pointer, a highlighted button) but not for another screen, a blank window
or a picture out of place.
"""

import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import read_png  # noqa: E402

TOLERANCE = 40
GRID = 4
MARGIN = 24


class Picture:
    """Pixels as bytes with the offsets of red, green and blue within each pixel."""

    def __init__(self, width, height, data, stride, step, offsets):
        self.width, self.height, self.data = width, height, data
        self.stride, self.step, self.offsets = stride, step, offsets

    def index(self, x, y):
        return y * self.stride + x * self.step

    def rgb(self, i):
        r, g, b = self.offsets
        d = self.data
        return d[i + r], d[i + g], d[i + b]


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 100:
        raise ValueError("too short for a window dump")
    fields = struct.unpack(">25I", data[:100])
    header_size, version = fields[0], fields[1]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, ncolors = fields[14:17], fields[19]
    if version != 7 or bits_per_pixel != 32:
        raise ValueError("a %d-bit dump of version %d; 32-bit TrueColor expected"
                         % (bits_per_pixel, version))
    start = header_size + ncolors * 12
    raw = data[start:start + bytes_per_line * height]
    if len(raw) < bytes_per_line * height:
        raise ValueError("fewer pixels than the dump's size")
    offsets = []
    for mask in masks:
        byte = ((mask & -mask).bit_length() - 1) // 8  # from the least significant
        offsets.append(byte if byte_order == 0 else 3 - byte)
    return Picture(width, height, raw, bytes_per_line, 4, tuple(offsets))


def read_reference(path):
    """A binary PPM (P6, as written by --ppm) or an 8-bit RGB / RGBA PNG."""
    with open(path, "rb") as f:
        head = f.read(2)
    if head == b"P6":
        with open(path, "rb") as f:
            data = f.read()
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        if not header:
            raise ValueError("%s: not an 8-bit binary PPM" % path)
        width, height = int(header.group(1)), int(header.group(2))
        pixels = data[header.end():header.end() + width * height * 3]
        if len(pixels) < width * height * 3:
            raise ValueError("%s: fewer pixels than its size" % path)
        return Picture(width, height, pixels, width * 3, 3, (0, 1, 2))
    width, height, channels, rows = read_png(path)
    if rows is None or channels not in (3, 4):
        raise ValueError("%s: an 8-bit RGB or RGBA picture expected" % path)
    out = bytearray()
    for row in rows:
        if channels == 3:
            out += row
        else:
            for x in range(width):
                out += row[x * 4:x * 4 + 3]
    return Picture(width, height, bytes(out), width * 3, 3, (0, 1, 2))


def write_ppm(picture, path):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (picture.width, picture.height))
        f.write(picture.data)


def grid(width, height, step):
    return [(x, y) for y in range(step // 2, height, step) for x in range(step // 2, width, step)]


def score(shot, ref, points, ox, oy, give_up=None):
    """Matching points of the picture placed at (ox, oy) in the shot, and exact ones;
    points off the shot count as missed."""
    matched = exact = missed = 0
    for x, y in points:
        sx, sy = ox + x, oy + y
        if not (0 <= sx < shot.width and 0 <= sy < shot.height):
            missed += 1
            if give_up is not None and missed > give_up:
                return matched, exact
            continue
        a = shot.rgb(shot.index(sx, sy))
        b = ref.rgb(ref.index(x, y))
        if (abs(a[0] - b[0]) <= TOLERANCE and abs(a[1] - b[1]) <= TOLERANCE
                and abs(a[2] - b[2]) <= TOLERANCE):
            matched += 1
            if a == b:
                exact += 1
        else:
            missed += 1
            if give_up is not None and missed > give_up:
                return matched, exact
    return matched, exact


def not_background_box(shot, bg):
    """The box of rows and columns holding more than a few pixels other than bg (a
    pointer sprite alone is not enough)."""
    sw, sh = shot.width, shot.height
    rows, cols = [0] * sh, [0] * sw
    for y in range(0, sh, 2):
        for x in range(0, sw, 2):
            if shot.rgb(shot.index(x, y)) != bg:
                rows[y] += 1
                cols[x] += 1
    ys = [y for y in range(sh) if rows[y] > 12]
    xs = [x for x in range(sw) if cols[x] > 12]
    if not ys or not xs:
        return None
    return xs[0], ys[0], xs[-1] + 2, ys[-1] + 2


def find(shot, ref, bg):
    box = not_background_box(shot, bg)
    if box is None:
        return None, "the desktop shows nothing but its background"
    x0, y0, x1, y1 = box
    sw, sh, rw, rh = shot.width, shot.height, ref.width, ref.height
    coarse = grid(rw, rh, max(rw, rh) // 8)
    candidates = []
    # A compositor may put part of a window off its output: up to MARGIN pixels.
    for oy in range(max(-MARGIN, y0 - MARGIN), min(sh - rh + MARGIN, y1 - rh + 2) + 1):
        for ox in range(max(-MARGIN, x0 - MARGIN), min(sw - rw + MARGIN, x1 - rw + 2) + 1):
            m, _ = score(shot, ref, coarse, ox, oy, give_up=len(coarse) // 4)
            candidates.append((m, ox, oy))
    # The best few of the coarse look, compared on a finer grid.
    candidates.sort(reverse=True)
    finer = grid(rw, rh, 16)
    best, where = -1, None
    for _, ox, oy in candidates[:20]:
        m, _ = score(shot, ref, finer, ox, oy)
        if m > best:
            best, where = m, (ox, oy)
    if where is None:
        return None, "the area in use (%d,%d)-(%d,%d) is smaller than the picture" % box
    return where, "area in use (%d,%d)-(%d,%d)" % box


def main():
    args = sys.argv[1:]
    if args[:1] == ["--desktop-is"]:
        # Whether a dump has the colour RRGGBB a quarter of the way in from its top-left
        # corner (a desktop painted; its middle is where the pointer starts).
        shot = read_xwd(args[2])
        seen = shot.rgb(shot.index(shot.width // 4, shot.height // 4))
        return 0 if seen == tuple(bytes.fromhex(args[1])) else 1
    if args[:1] == ["--ppm"]:
        # Converts a PNG once, so that repeated checks read it fast.
        write_ppm(read_reference(args[1]), args[2])
        return 0
    background, minimum = None, 0.9
    if "--find" in args:
        i = args.index("--find")
        background = tuple(bytes.fromhex(args[i + 1]))
        del args[i:i + 2]
    if "--min" in args:
        i = args.index("--min")
        minimum = float(args[i + 1])
        del args[i:i + 2]
    shot_path, ref_path = args
    try:
        shot = read_xwd(shot_path)
        ref = read_reference(ref_path)
    except (OSError, ValueError) as e:
        print("window_shot: %s" % e)
        return 1
    if background is None:
        if (shot.width, shot.height) != (ref.width, ref.height):
            print("window_shot: the window is %d x %d, expected %d x %d"
                  % (shot.width, shot.height, ref.width, ref.height))
            return 1
        where, note = (0, 0), "the window itself"
    else:
        where, note = find(shot, ref, background)
        if where is None:
            print("window_shot: %s" % note)
            return 1
    points = grid(ref.width, ref.height, GRID)
    matched, exact = score(shot, ref, points, where[0], where[1])
    fraction = matched / len(points)
    print("window_shot: %d x %d picture at (%d,%d) of %d x %d (%s): %.1f%% of %d points "
          "match, %.1f%% exactly" % (ref.width, ref.height, where[0], where[1], shot.width,
                                     shot.height, note, 100 * fraction, len(points),
                                     100 * exact / len(points)))
    return 0 if fraction >= minimum else 1


if __name__ == "__main__":
    sys.exit(main())
