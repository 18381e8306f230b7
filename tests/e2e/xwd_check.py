#!/usr/bin/env python3
"""Checks an X window dump (xwd): its size, and optionally that it shows a picture
(more than one colour) rather than a blank window.

Usage: xwd_check.py FILE.xwd WIDTH HEIGHT NEED_PICTURE(0|1)
"""

import struct
import sys


def main():
    path, want_w, want_h, need_picture = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == "1"
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 100:
        print("xwd_check: %s is too short for a window dump" % path)
        return 1
    # The header is 25 big-endian 32-bit fields.
    fields = struct.unpack(">25I", data[:100])
    header_size, version, _fmt, depth, width, height = fields[:6]
    bits_per_pixel, bytes_per_line, ncolors = fields[11], fields[12], fields[19]
    if version != 7:
        print("xwd_check: unexpected dump version %d" % version)
        return 1
    if (width, height) != (want_w, want_h):
        print("xwd_check: the window is %d x %d, expected %d x %d" % (width, height, want_w, want_h))
        return 1
    start = header_size + ncolors * 12
    pixels = data[start:start + bytes_per_line * height]
    if len(pixels) < bytes_per_line * height:
        print("xwd_check: the dump holds fewer pixels than its size")
        return 1
    step = max(1, bits_per_pixel // 8)
    colours = set()
    for y in range(0, height, 8):
        row = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
        for x in range(0, len(row), step * 8):
            colours.add(row[x:x + step])
    print("xwd_check: %d x %d, depth %d, %d sampled colours" % (width, height, depth, len(colours)))
    if need_picture and len(colours) < 2:
        print("xwd_check: the window is a single colour; the game drew nothing")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
