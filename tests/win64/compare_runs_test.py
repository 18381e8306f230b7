#!/usr/bin/env python3
"""compare_runs.py against stand-in runners that write known traces: bit-identical runs
pass; a float off in its last bit, a zero of the other sign or a changed integer fail at
the default tolerance of zero; a tolerance lets the float through but not the integer;
scripts and recordings reach the runners as --script (with the script's own arguments)
and --replay, with the extra arguments after them."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
COMPARE = os.path.join(HERE, "compare_runs.py")

# A runner that checks how it was called, then writes the frames in its FRAMES file.
RUNNER = r'''#!/usr/bin/env python3
import sys
args = sys.argv[1:]
trace = args[args.index("--trace") + 1]
assert args[:4:2] == ["--workdir", "--trace"], args
given = args[4:]
if given[0] == "--replay":
    assert given[1].endswith(".qrpl") and given[2:] == ["--extra"], args
else:
    assert given[0] == "--script" and given[2:] == ["--seed", "7", "--extra"], args
with open(trace, "w") as out, open(FRAMES) as frames:
    out.write(frames.read())
'''


class CompareRuns(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.script = os.path.join(self.dir, "scenario.script")
        with open(self.script, "w") as f:
            f.write("#@ args --seed 7\n0 key ENTER down\n")

    def tearDown(self):
        self.tmp.cleanup()

    def runner(self, name, frames):
        path = os.path.join(self.dir, name)
        with open(path + ".jsonl", "w") as f:
            f.write(frames)
        with open(path, "w") as f:
            f.write(RUNNER.replace("FRAMES", repr(path + ".jsonl")))
        os.chmod(path, 0o755)
        return path

    def compare(self, a, b, scenario=None, tolerance=None):
        args = [sys.executable, COMPARE]
        if tolerance is not None:
            args += ["--tolerance", tolerance]
        args += [self.runner("a", a), self.runner("b", b), scenario or self.script, "--extra"]
        proc = subprocess.run(args, capture_output=True, text=True)
        return proc.returncode, proc.stdout

    def test_verdicts(self):
        base = '{"frame": 0, "x": 0.1, "z": 0, "n": 3, "s": "a"}\n'
        cases = [
            # name, other run, tolerance, status, words in the report
            ("identical", base, None, 0, "every floating-point value is bit-identical"),
            ("last bit", base.replace("0.1", "0.10000000000000002"), None, 1,
             "x: 1 values not bit-identical"),
            ("last bit, tolerated", base.replace("0.1", "0.10000000000000002"), "1e-9", 0,
             "x: 1 values not bit-identical"),
            ("negative zero", base.replace('"z": 0', '"z": -0'), None, 1, "z is 0 and -0"),
            ("integer", base.replace('"n": 3', '"n": 4'), "1e-9", 1, "n is 3 and 4"),
            ("string", base.replace('"a"', '"b"'), None, 1, "s is 'a' on one and 'b'"),
            ("frames", base + base, None, 1, "the runs have 1 and 2 frames"),
        ]
        for name, other, tolerance, status, words in cases:
            with self.subTest(name):
                code, out = self.compare(base, other, tolerance=tolerance)
                self.assertEqual(code, status, out)
                self.assertIn(words, out)

    def test_recording_is_replayed(self):
        recording = os.path.join(self.dir, "session.qrpl")
        open(recording, "wb").close()
        frame = '{"frame": 0, "x": 1.5}\n'
        code, out = self.compare(frame, frame, scenario=recording)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
