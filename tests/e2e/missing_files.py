#!/usr/bin/env python3
"""Missing and damaged game files are named once, on stderr and in qrnd.log.

1. No data at all: one line names the two places the game looked, the summary says
   every file failed, and the run still goes through loading to the logos.
2. A data folder with one picture deleted and one sound replaced by a damaged file:
   exactly those two files are named with their reasons and the summary says 2 of N
   (N: the files of the asset set); the screenshots are the same as with the complete
   set, on which neither file is shown. The complete set says nothing on stderr.

The damaged copy links every untouched file to the asset set instead of copying it.

Usage: missing_files.py RUNNER DATA_DIR DAMAGED_OGG
"""

import json
import os
import subprocess
import sys
import tempfile

TIMEOUT_S = 300
DELETED = "Image/bg/HelpScreen.png"  # the help screen's picture
DAMAGED = "sound/bgm/bgm01.ogg"  # the title music
ENTER = "0 key ENTER down\n1 key ENTER up\n"
SHOT_FRAMES = (60, 400, 1999)  # loading screen, first logo, title


def fail(msg):
    print("FAIL: " + msg)
    sys.exit(1)


def asset_count(data):
    """The game's pictures and sounds: the set less lang/, whose catalogues and other
    languages' pictures the Japanese game does not load."""
    count = 0
    for top, dirs, files in os.walk(data):
        dirs[:] = [d for d in dirs if not d.startswith(".")
                   and not (top == data and d == "lang")]
        count += sum(1 for f in files if not f.startswith("."))
    return count


def cheap_copy(source, target, changed):
    """A data folder at target whose files link to source's, except along the paths in
    `changed` (relative, '/'), whose folders are real so their files can be changed."""
    os.makedirs(target)
    for name in sorted(os.listdir(source)):
        inside = [c.split("/", 1)[1] for c in changed if "/" in c and c.split("/", 1)[0] == name]
        if inside:
            cheap_copy(os.path.join(source, name), os.path.join(target, name), inside)
        else:
            os.symlink(os.path.join(source, name), os.path.join(target, name))


def run(runner, tmp, name, data_parent, extra):
    out = os.path.join(tmp, name)
    work = os.path.join(out, "work")
    os.makedirs(work)
    script = os.path.join(out, "enter.script")
    with open(script, "w", encoding="utf-8") as f:
        f.write(ENTER)
    args = [runner, "--script", script, "--workdir", work, "--data", data_parent] + extra
    print("run: " + " ".join(args))
    try:
        proc = subprocess.run(args, cwd=out, capture_output=True, text=True, timeout=TIMEOUT_S)
    except subprocess.TimeoutExpired:
        fail("%s: the runner did not finish within %d s" % (name, TIMEOUT_S))
    sys.stdout.write(proc.stderr)
    if proc.returncode != 0:
        fail("%s: the runner exited with status %d" % (name, proc.returncode))
    with open(os.path.join(work, "qrnd.log"), encoding="utf-8") as f:
        log = f.read().splitlines()
    return proc.stderr.splitlines(), log


def check_lines(errors, name, stderr, log, expected):
    if stderr != expected:
        errors.append("%s: stderr is %s, expected %s" % (name, json.dumps(stderr),
                                                          json.dumps(expected)))
    for line in expected:
        if log.count(line) != 1:
            errors.append("%s: qrnd.log holds %r %d times, expected once"
                          % (name, line, log.count(line)))


def no_data(runner, tmp, total, errors):
    empty = os.path.join(tmp, "empty")
    os.makedirs(empty)
    dump = os.path.join(tmp, "nodata_519.json")
    stderr, log = run(runner, tmp, "nodata", empty, ["--frames", "520", "--dump", "519:" + dump])
    check_lines(errors, "no data", stderr, log, [
        "qrnd: no game data: looked for %s/data.QOVRAX and the folder %s/data/" % (empty, empty),
        "qrnd: %d of %d game files could not be loaded: no game data was found" % (total, total),
    ])
    # As before: loading ends and the second logo is on by frame 519.
    with open(dump, encoding="utf-8") as f:
        state = json.load(f)
    if state["loading"] != 0 or state["logoIndex"] != 1:
        errors.append("no data: frame 519 has loading %s, logoIndex %s; expected 0 and 1"
                      % (state["loading"], state["logoIndex"]))


def damaged_set(runner, data, damaged_ogg, tmp, total, errors):
    game = os.path.join(tmp, "game")
    os.makedirs(game)
    cheap_copy(data, os.path.join(game, "data"), [DELETED, DAMAGED])
    os.remove(os.path.join(game, "data", DELETED))
    os.remove(os.path.join(game, "data", DAMAGED))
    with open(damaged_ogg, "rb") as f, open(os.path.join(game, "data", DAMAGED), "wb") as g:
        g.write(f.read())

    # The complete set through a link too, so an archive beside the build's data/
    # never stands in for it.
    complete = os.path.join(tmp, "complete_game")
    os.makedirs(complete)
    os.symlink(data, os.path.join(complete, "data"))
    shots = {}
    for name, parent in (("complete", complete), ("damaged", game)):
        extra = ["--frames", str(SHOT_FRAMES[-1] + 1), "--seed", "3"]
        for frame in SHOT_FRAMES:
            path = os.path.join(tmp, "%s_%d.png" % (name, frame))
            extra += ["--screenshot", "%d:%s" % (frame, path)]
            shots[name, frame] = path
        stderr, log = run(runner, tmp, name, parent, extra)
        if name == "complete":
            check_lines(errors, name, stderr, log, [])
            if not log or log[-1] != "all %d game files loaded" % total:
                errors.append("complete: qrnd.log does not end with all %d files loaded" % total)
        else:
            check_lines(errors, name, stderr, log, [
                "qrnd: data/%s: missing" % DELETED,
                "qrnd: data/%s: bad Ogg stream" % DAMAGED,
                "qrnd: 2 of %d game files could not be loaded" % total,
            ])
    for frame in SHOT_FRAMES:
        with open(shots["complete", frame], "rb") as a, open(shots["damaged", frame], "rb") as b:
            if a.read() != b.read():
                errors.append("the screenshot of frame %d differs from the complete set's" % frame)


def main():
    if len(sys.argv) != 4:
        fail(__doc__)
    runner, data, damaged_ogg = (os.path.abspath(a) for a in sys.argv[1:])
    total = asset_count(data)
    if total == 0:
        fail("no asset set in " + data)
    errors = []
    with tempfile.TemporaryDirectory(prefix="qrnd-missing-") as tmp:
        no_data(runner, tmp, total, errors)
        damaged_set(runner, data, damaged_ogg, tmp, total, errors)
    for e in errors:
        print("FAIL: " + e)
    if errors:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
