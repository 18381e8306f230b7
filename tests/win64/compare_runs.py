#!/usr/bin/env python3
"""Runs one headless scenario on two builds of the game (Linux and Windows under Wine)
and compares their traces frame by frame: integers, strings and flags exactly,
floating-point numbers within 1e-9 relative. Reports how many floats differ at all,
so a difference in the last bits of the C libraries' maths shows up by name.

Usage: compare_runs.py RUNNER_A RUNNER_B SCRIPT
"""

import json
import os
import subprocess
import sys
import tempfile

REL_TOLERANCE = 1e-9
TIMEOUT_S = 600


def script_args(script):
    args = []
    with open(script, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("#@") and line[2:].split()[:1] == ["args"]:
                args += line[2:].split()[1:]
    return args


def run(runner, script, folder):
    work = os.path.join(folder, "work")
    os.makedirs(work)
    trace = os.path.join(folder, "trace.jsonl")
    args = [runner, "--script", script, "--workdir", work, "--trace", trace] + script_args(script)
    proc = subprocess.run(args, cwd=folder, capture_output=True, text=True, timeout=TIMEOUT_S)
    if proc.returncode != 0:
        sys.stdout.write(proc.stdout + proc.stderr)
        print("FAIL: %s exited with status %d" % (runner, proc.returncode))
        sys.exit(1)
    with open(trace, encoding="utf-8") as f:
        return [json.loads(line) for line in f]


class Tally:
    def __init__(self):
        self.errors = []
        self.floats = 0
        self.inexact = {}  # field -> (count, largest relative difference)

    def leaf(self, frame, path, a, b):
        if isinstance(a, bool) or isinstance(b, bool) or not (
                isinstance(a, (int, float)) and isinstance(b, (int, float))):
            if a != b:
                self.errors.append("frame %d: %s is %r on one and %r on the other"
                                   % (frame, path, a, b))
            return
        if isinstance(a, int) and isinstance(b, int):
            if a != b:
                self.errors.append("frame %d: %s is %d and %d" % (frame, path, a, b))
            return
        self.floats += 1
        if a == b:
            return
        scale = max(abs(a), abs(b))
        rel = abs(a - b) / scale
        name = path.split("[")[0] if "[" in path else path
        count, worst = self.inexact.get(name, (0, 0.0))
        self.inexact[name] = (count + 1, max(worst, rel))
        if rel > REL_TOLERANCE:
            self.errors.append("frame %d: %s is %r and %r (relative difference %.3g)"
                               % (frame, path, a, b, rel))

    def walk(self, frame, path, a, b):
        if isinstance(a, dict) and isinstance(b, dict):
            if set(a) != set(b):
                self.errors.append("frame %d: %s has fields %s on one side only"
                                   % (frame, path or "the dump", sorted(set(a) ^ set(b))))
            for k in sorted(set(a) & set(b)):
                self.walk(frame, path + "." + k if path else k, a[k], b[k])
        elif isinstance(a, list) and isinstance(b, list):
            if len(a) != len(b):
                self.errors.append("frame %d: %s has %d and %d items" % (frame, path, len(a), len(b)))
            for i, (x, y) in enumerate(zip(a, b)):
                self.walk(frame, "%s[%d]" % (path, i), x, y)
        else:
            self.leaf(frame, path, a, b)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    runner_a, runner_b, script = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    with tempfile.TemporaryDirectory(prefix="qrnd-compare-") as tmp:
        os.makedirs(os.path.join(tmp, "a"))
        os.makedirs(os.path.join(tmp, "b"))
        a = run(runner_a, script, os.path.join(tmp, "a"))
        b = run(runner_b, script, os.path.join(tmp, "b"))
    tally = Tally()
    if len(a) != len(b):
        tally.errors.append("the runs have %d and %d frames" % (len(a), len(b)))
    for frame, (x, y) in enumerate(zip(a, b)):
        tally.walk(frame, "", x, y)
    print("%d frames, %d floating-point values compared" % (min(len(a), len(b)), tally.floats))
    for name, (count, worst) in sorted(tally.inexact.items()):
        print("  %s: %d values not bit-identical, largest relative difference %.3g"
              % (name, count, worst))
    if not tally.inexact:
        print("  every floating-point value is bit-identical")
    for e in tally.errors[:20]:
        print("FAIL: " + e)
    if tally.errors:
        print("FAIL: %d differences" % len(tally.errors))
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
