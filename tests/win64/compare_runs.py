#!/usr/bin/env python3
"""Runs one headless scenario on two builds of the game (say Linux and Windows under
Wine, or the browser build under Node) and compares their traces frame by frame: every
value of every frame bit for bit. The trace prints each number as the shortest text that
reads back as the same value, in fixed or exponent form as the build's C++ library
chooses ("640" or "6.4e+02"), so two numbers agree when their texts stand for the same
double, the sign of zero included. Reports how many floats differ
and by how much, by name.

Usage: compare_runs.py [--tolerance REL] RUNNER_A RUNNER_B SCENARIO [ARG...]

SCENARIO is a headless script (its '#@ args' lines add arguments) or a recording made by
'qrnd --record' (a .qrpl file, played with --replay). ARG... go to both runners.
--tolerance lets floating-point numbers differ by up to REL relative (default 0: none).
"""

import json
import os
import struct
import subprocess
import sys
import tempfile

TIMEOUT_S = 1800


def script_args(script):
    args = []
    with open(script, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("#@") and line[2:].split()[:1] == ["args"]:
                args += line[2:].split()[1:]
    return args


class Number(str):
    """A number as the trace printed it."""

    def is_float(self):
        return any(c in self for c in ".eE")


def run(runner, scenario, extra, folder):
    work = os.path.join(folder, "work")
    os.makedirs(work)
    trace = os.path.join(folder, "trace.jsonl")
    if scenario.endswith(".qrpl"):
        given = ["--replay", scenario]
    else:
        given = ["--script", scenario] + script_args(scenario)
    args = [runner, "--workdir", work, "--trace", trace] + given + extra
    proc = subprocess.run(args, cwd=folder, capture_output=True, text=True, timeout=TIMEOUT_S)
    if proc.returncode != 0:
        sys.stdout.write(proc.stdout + proc.stderr)
        print("FAIL: %s exited with status %d" % (runner, proc.returncode))
        sys.exit(1)
    with open(trace, encoding="utf-8") as f:
        return [json.loads(line, parse_int=Number, parse_float=Number) for line in f]


def same_bits(a, b):
    return struct.pack("<d", float(a)) == struct.pack("<d", float(b))


class Tally:
    def __init__(self, tolerance):
        self.tolerance = tolerance
        self.errors = []
        self.floats = 0
        self.inexact = {}  # field -> (count, largest relative difference)

    def leaf(self, frame, path, a, b):
        if not (isinstance(a, Number) and isinstance(b, Number)):
            if a != b or type(a) is not type(b):
                self.errors.append("frame %d: %s is %r on one and %r on the other"
                                   % (frame, path, a, b))
            return
        if not (a.is_float() or b.is_float()):
            if a != b:
                self.errors.append("frame %d: %s is %s and %s" % (frame, path, a, b))
            return
        self.floats += 1
        if a == b or same_bits(a, b):
            return
        x, y = float(a), float(b)
        scale = max(abs(x), abs(y))
        rel = abs(x - y) / scale if scale else 0.0
        name = path.split("[")[0] if "[" in path else path
        count, worst = self.inexact.get(name, (0, 0.0))
        self.inexact[name] = (count + 1, max(worst, rel))
        if self.tolerance == 0 or rel > self.tolerance:
            self.errors.append("frame %d: %s is %s and %s (relative difference %.3g)"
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
    argv = sys.argv[1:]
    tolerance = 0.0
    if argv[:1] == ["--tolerance"] and len(argv) >= 2:
        tolerance = float(argv[1])
        argv = argv[2:]
    if len(argv) < 3:
        print(__doc__)
        sys.exit(2)
    runner_a, runner_b, scenario = argv[0], argv[1], os.path.abspath(argv[2])
    extra = argv[3:]
    with tempfile.TemporaryDirectory(prefix="qrnd-compare-") as tmp:
        os.makedirs(os.path.join(tmp, "a"))
        os.makedirs(os.path.join(tmp, "b"))
        a = run(runner_a, scenario, extra, os.path.join(tmp, "a"))
        b = run(runner_b, scenario, extra, os.path.join(tmp, "b"))
    tally = Tally(tolerance)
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
