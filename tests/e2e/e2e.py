#!/usr/bin/env python3
"""Runs one end-to-end scenario of qrnd-headless and checks what it wrote.

A scenario is an input script whose `#@` comment lines (ignored by the runner) say
how to run it and what to expect:

  #@ args --frames 300 --seed 7     more runner options (--frames belongs here)
  #@ data none                      run with an empty data folder
  #@ data replace PATH FILE         run with a copy of the data folder in which PATH
                                    is replaced by FILE (beside the script)
  #@ save FILE                      copy FILE (beside the script) to Save.dat first
  #@ expect FRAME FIELD OP VALUE    dump FRAME and compare FIELD (a.b for nested
                                    keys, a[3] for list items) with the JSON VALUE;
                                    OP is one of == != < <= > >= ~= (within 1e-6)
  #@ screenshot FRAME WxH [nonblank]  screenshot FRAME: a PNG of that size
                                    (nonblank: more than one colour)
  #@ trace                          one trace line per frame, numbered in order
  #@ deterministic                  run twice: identical dumps, screenshots, trace
  #@ saved absent|present|SIZE|same  Save.dat in the working folder after the run
                                    (same: byte for byte the file of `#@ save`)
  #@ screen-size FRAME WxH          like screenshot, only the size
  #@ then FILE                      afterwards run FILE (beside the script, its own
                                    #@ lines) in the same working folder: a restart
  #@ saved-bytes OFFSET HEX...      Save.dat holds these bytes (two hex digits
                                    each) from OFFSET on

Usage: e2e.py RUNNER SCRIPT
"""

import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

TIMEOUT_S = 300


def fail(msg):
    print("FAIL: " + msg)
    sys.exit(1)


# ---- PNG reading (8-bit RGB / RGBA / grey, non-interlaced) ----------------------

def read_png(path):
    """Returns (width, height, channels, rows) with rows as bytes per row."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, ihdr = 8, b"", None
    while pos < len(data):
        length, ctype = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if ctype == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif ctype == b"IDAT":
            idat += body
        elif ctype == b"IEND":
            break
        pos += 12 + length
    if ihdr is None:
        raise ValueError("no IHDR chunk")
    width, height, depth, color, _, _, interlace = ihdr
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(color)
    if depth != 8 or channels is None or interlace:
        return width, height, None, None
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        ftype, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def colour_count(channels, rows, limit=2):
    seen = set()
    for row in rows[::4]:
        for x in range(0, len(row), channels * 4):
            seen.add(row[x:x + channels])
            if len(seen) >= limit:
                return len(seen)
    return len(seen)


# ---- Scenario directives ---------------------------------------------------------

def parse_directives(path):
    d = {"args": [], "data": None, "replace": [], "save": None, "expect": [], "shots": [],
         "trace": False, "deterministic": False, "saved": None, "then": None,
         "savedBytes": []}
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.strip()
            if not line.startswith("#@"):
                continue
            words = line[2:].split()
            where = "%s:%d" % (path, lineno)
            if not words:
                fail(where + ": empty #@ line")
            kind, rest = words[0], words[1:]
            if kind == "args":
                d["args"] += rest
            elif kind == "data" and rest == ["none"]:
                d["data"] = "none"
            elif kind == "data" and len(rest) == 3 and rest[0] == "replace":
                d["data"] = "copy"
                d["replace"].append((rest[1], os.path.join(os.path.dirname(path), rest[2])))
            elif kind == "save" and len(rest) == 1:
                d["save"] = os.path.join(os.path.dirname(path), rest[0])
            elif kind == "expect" and len(rest) >= 4:
                d["expect"].append((int(rest[0]), rest[1], rest[2], " ".join(rest[3:]), where))
            elif kind in ("screenshot", "screen-size") and len(rest) >= 2:
                w, h = rest[1].split("x")
                d["shots"].append((int(rest[0]), int(w), int(h),
                                   "nonblank" in rest[2:], where))
            elif kind == "trace":
                d["trace"] = True
            elif kind == "deterministic":
                d["deterministic"] = True
            elif kind == "saved" and len(rest) == 1:
                d["saved"] = rest[0]
            elif kind == "then" and len(rest) == 1:
                d["then"] = os.path.join(os.path.dirname(path), rest[0])
            elif kind == "saved-bytes" and len(rest) >= 2:
                d["savedBytes"].append((int(rest[0]), bytes.fromhex("".join(rest[1:])), where))
            else:
                fail(where + ": unknown #@ line: " + line)
    return d


def lookup(obj, field):
    for part in re.findall(r"[^.\[\]]+|\[\d+\]", field):
        if part.startswith("["):
            obj = obj[int(part[1:-1])]
        else:
            obj = obj[part]
    return obj


def compare(actual, op, expected):
    if op == "==":
        return actual == expected
    if op == "!=":
        return actual != expected
    if op == "~=":
        return abs(actual - expected) <= 1e-6
    ops = {"<": lambda a, b: a < b, "<=": lambda a, b: a <= b,
           ">": lambda a, b: a > b, ">=": lambda a, b: a >= b}
    if op not in ops:
        raise ValueError("unknown comparison " + op)
    return ops[op](actual, expected)


def run_once(runner, script, d, out_dir, work=None):
    """One run in a fresh working folder (or in `work`, kept from an earlier run);
    returns the folder and the paths it was asked to write."""
    if work is None:
        work = os.path.join(out_dir, "work")
        os.makedirs(work)
    if d["save"]:
        shutil.copyfile(d["save"], os.path.join(work, "Save.dat"))
    args = [runner, "--script", script, "--workdir", work] + d["args"]
    if d["data"] == "none":
        empty = os.path.join(out_dir, "nodata")
        os.makedirs(empty)
        args += ["--data", empty]
    elif d["data"] == "copy":
        game = os.path.join(out_dir, "game")
        copy = os.path.join(game, "data")
        shutil.copytree(os.path.join(os.path.dirname(runner), "data"), copy)
        for target, source in d["replace"]:
            shutil.copyfile(source, os.path.join(copy, target))
        args += ["--data", game]
    outputs = {}
    for frame in sorted({e[0] for e in d["expect"]}):
        path = os.path.join(out_dir, "dump_%d.json" % frame)
        args += ["--dump", "%d:%s" % (frame, path)]
        outputs["dump_%d" % frame] = path
    for frame in sorted({s[0] for s in d["shots"]}):
        path = os.path.join(out_dir, "shot_%d.png" % frame)
        args += ["--screenshot", "%d:%s" % (frame, path)]
        outputs["shot_%d" % frame] = path
    if d["trace"] or d["deterministic"]:
        outputs["trace"] = os.path.join(out_dir, "trace.jsonl")
        args += ["--trace", outputs["trace"]]
    print("run: " + " ".join(args))
    try:
        # errors="replace": a runner that mangles a path still has its messages shown.
        proc = subprocess.run(args, cwd=out_dir, capture_output=True, text=True,
                              errors="replace", timeout=TIMEOUT_S)
    except subprocess.TimeoutExpired:
        fail("the runner did not finish within %d s" % TIMEOUT_S)
    if proc.stderr:
        sys.stdout.write(proc.stderr)
    if proc.returncode != 0:
        fail("the runner exited with status %d" % proc.returncode)
    return work, outputs


def check(d, work, outputs):
    errors = []
    dumps = {}
    for frame, field, op, value, where in d["expect"]:
        if frame not in dumps:
            path = outputs["dump_%d" % frame]
            if not os.path.exists(path):
                errors.append("%s: no dump for frame %d (the game ended earlier?)" % (where, frame))
                dumps[frame] = None
                continue
            with open(path, encoding="utf-8") as f:
                dumps[frame] = json.load(f)
        if dumps[frame] is None:
            continue
        try:
            actual = lookup(dumps[frame], field)
        except (KeyError, IndexError, TypeError):
            errors.append("%s: frame %d has no field %s" % (where, frame, field))
            continue
        expected = json.loads(value)
        if not compare(actual, op, expected):
            errors.append("%s: frame %d: %s is %s, expected %s %s"
                          % (where, frame, field, json.dumps(actual), op, value))
    for frame, w, h, nonblank, where in d["shots"]:
        path = outputs["shot_%d" % frame]
        if not os.path.exists(path):
            errors.append("%s: no screenshot for frame %d" % (where, frame))
            continue
        try:
            pw, ph, channels, rows = read_png(path)
        except (ValueError, zlib.error, struct.error) as e:
            errors.append("%s: screenshot %d unreadable: %s" % (where, frame, e))
            continue
        if (pw, ph) != (w, h):
            errors.append("%s: screenshot %d is %dx%d, expected %dx%d" % (where, frame, pw, ph, w, h))
        elif nonblank and not channels:
            errors.append("%s: screenshot %d: cannot read its pixels to check nonblank"
                          % (where, frame))
        elif nonblank and colour_count(channels, rows) < 2:
            errors.append("%s: screenshot %d is a single colour" % (where, frame))
    if d["trace"]:
        with open(outputs["trace"], encoding="utf-8") as f:
            lines = f.read().splitlines()
        if not lines:
            errors.append("the trace is empty")
        for i, line in enumerate(lines):
            if json.loads(line).get("frame") != i:
                errors.append("trace line %d is not frame %d" % (i + 1, i))
                break
    saved = os.path.join(work, "Save.dat")
    if d["saved"] == "absent" and os.path.exists(saved):
        errors.append("Save.dat was written")
    elif d["saved"] == "present" and not os.path.exists(saved):
        errors.append("Save.dat was not written")
    elif d["saved"] == "same":
        if not d["save"]:
            errors.append("#@ saved same needs a #@ save file")
        elif not os.path.exists(saved):
            errors.append("Save.dat was not written")
        else:
            with open(d["save"], "rb") as f1, open(saved, "rb") as f2:
                if f1.read() != f2.read():
                    errors.append("Save.dat differs from %s" % os.path.basename(d["save"]))
    elif d["saved"] and d["saved"].isdigit():
        size = os.path.getsize(saved) if os.path.exists(saved) else -1
        if size != int(d["saved"]):
            errors.append("Save.dat has %d bytes, expected %s" % (size, d["saved"]))
    errors += check_saved_bytes(d, saved)
    return errors


def check_saved_bytes(d, saved):
    if not d["savedBytes"]:
        return []
    if not os.path.exists(saved):
        return ["Save.dat was not written"]
    with open(saved, "rb") as f:
        data = f.read()
    errors = []
    for offset, want, where in d["savedBytes"]:
        got = data[offset:offset + len(want)]
        if got != want:
            errors.append("%s: Save.dat bytes %d..%d are %s, expected %s"
                          % (where, offset, offset + len(want) - 1, got.hex(" "), want.hex(" ")))
    return errors


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    runner, script = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    d = parse_directives(script)
    with tempfile.TemporaryDirectory(prefix="qrnd-e2e-") as tmp:
        first = os.path.join(tmp, "a")
        os.makedirs(first)
        work, outputs = run_once(runner, script, d, first)
        errors = check(d, work, outputs)
        if d["then"]:
            d_then = parse_directives(d["then"])
            restart = os.path.join(tmp, "then")
            os.makedirs(restart)
            _, outputs_then = run_once(runner, d["then"], d_then, restart, work)
            errors += [os.path.basename(d["then"]) + ": " + e
                       for e in check(d_then, work, outputs_then)]
        if d["deterministic"]:
            second = os.path.join(tmp, "b")
            os.makedirs(second)
            _, outputs2 = run_once(runner, script, d, second)
            for name, path in sorted(outputs.items()):
                path2 = outputs2[name]
                if not os.path.exists(path) or not os.path.exists(path2):
                    errors.append("%s missing in one of the two runs" % name)
                    continue
                with open(path, "rb") as f1, open(path2, "rb") as f2:
                    if f1.read() != f2.read():
                        errors.append("%s differs between two runs with the same script and seed"
                                      % name)
    for e in errors:
        print("FAIL: " + e)
    if errors:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
