#!/usr/bin/env python3
"""The runner refuses a bad script or a bad option before the game starts: it exits
non-zero and names the file and line (or the option) on stderr.

Usage: script_errors.py RUNNER
"""

import os
import subprocess
import sys
import tempfile

# (script text, line the runner must name, words its message must contain)
BAD_SCRIPTS = [
    ("0 key F99 down\n", 1, "unknown key name 'F99'"),
    ("# comment\n\n5 key ESCAPEE down\n", 3, "unknown key name 'ESCAPEE'"),
    ("0 key 256 down\n", 1, "unknown key name '256'"),
    ("0 key -1 down\n", 1, "unknown key name '-1'"),
    ("0 key ENTER down\n1 key ENTER\n", 2, "expected"),
    ("0 key ENTER pressed\n", 1, "down or up"),
    ("0 key ENTER down extra\n", 1, "expected"),
    ("x key ENTER down\n", 1, "frame number"),
    ("-1 key ENTER down\n", 1, "frame number"),
    ("3\n", 1, "missing event"),
    ("0 jump\n", 1, "unknown event 'jump'"),
    ("0 pointer 10\n", 1, "expected"),
    ("0 pointer 10 y\n", 1, "whole numbers"),
    ("0 move 1.5 2\n", 1, "whole numbers"),
    ("0 button middle down\n", 1, "unknown button"),
    ("0 button left\n", 1, "expected"),
    ("0 close now\n", 1, "expected"),
    ("0 key ENTER down\n0 key ENTER up\n0 pointer 1 1\n7 frobnicate\n", 4, "unknown event"),
]

# (options, words the message must contain)
BAD_OPTIONS = [
    (["--frames", "-5"], "--frames"),
    (["--frames", "ten"], "--frames"),
    (["--seed", "x"], "--seed"),
    (["--dump", "out.json"], "--dump"),
    (["--screenshot", "a:b.png"], "--screenshot"),
    (["--frames"], "needs a value"),
    (["--colour"], "unknown option"),
    (["--script", "/nonexistent/dir/none.script"], "cannot read the script"),
]

# Lines that must be accepted (checked with --frames 0, so the game does not run).
GOOD_SCRIPT = """# every event form
0 key ESC down
0 key enter up          # names in any case
1 key 0 down
1 key 255 up
2 pointer 640 360
2 move -10 25
3 button left down
3 button right up
4 close

   # indented comment
10 key LBRACKET down
10 key RBRACKET up
"""


def run(runner, args, cwd):
    return subprocess.run([runner] + args, cwd=cwd, capture_output=True, text=True, timeout=60)


def main():
    runner = os.path.abspath(sys.argv[1])
    errors = []
    with tempfile.TemporaryDirectory(prefix="qrnd-e2e-") as tmp:
        for i, (text, line, words) in enumerate(BAD_SCRIPTS):
            path = os.path.join(tmp, "bad%d.script" % i)
            with open(path, "w") as f:
                f.write(text)
            out = os.path.join(tmp, "bad%d.json" % i)
            proc = run(runner, ["--script", path, "--frames", "5", "--dump", "0:" + out,
                                "--workdir", tmp], tmp)
            where = "%s:%d:" % (path, line)
            if proc.returncode == 0:
                errors.append("%r was accepted" % text)
            elif where not in proc.stderr or words not in proc.stderr:
                errors.append("%r: stderr %r lacks %r and %r" % (text, proc.stderr, where, words))
            elif os.path.exists(out):
                errors.append("%r: the game ran despite the bad script" % text)
        for args, words in BAD_OPTIONS:
            proc = run(runner, args, tmp)
            if proc.returncode == 0:
                errors.append("options %s were accepted" % args)
            elif words not in proc.stderr:
                errors.append("options %s: stderr %r lacks %r" % (args, proc.stderr, words))
        good = os.path.join(tmp, "good.script")
        with open(good, "w") as f:
            f.write(GOOD_SCRIPT)
        proc = run(runner, ["--script", good, "--frames", "0", "--workdir", tmp], tmp)
        if proc.returncode != 0:
            errors.append("a valid script was refused: %s" % proc.stderr)
    for e in errors:
        print("FAIL: " + e)
    if errors:
        sys.exit(1)
    print("ok: %d bad scripts, %d bad option sets refused" % (len(BAD_SCRIPTS), len(BAD_OPTIONS)))


if __name__ == "__main__":
    main()
