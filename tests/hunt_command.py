"""Runs the real eyeline-hunt binary through pipes: one JSON line for each
line of input, in order, whatever the line holds, and status 0 at the end of
input.

Usage: hunt_command.py [EMULATOR...] EYELINE_HUNT
"""

import json
import subprocess
import sys
import unittest

COMMAND = sys.argv[1:]
LONGEST = 32000


def run(stdin):
    """The records written for `stdin` (bytes), its standard error and status."""
    done = subprocess.run(COMMAND, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=300)
    # Windows writes CR LF.
    lines = done.stdout.decode("utf-8").replace("\r\n", "\n").split("\n")
    assert lines[-1] == "", "the last record ends its line"
    return [json.loads(line) for line in lines[:-1]], done.stderr, done.returncode


class Records(unittest.TestCase):
    def test_one_record_a_line_in_order(self):
        records, stderr, status = run(
            b"#100/200/110/193/900/400/905/389\n"
            b"100/200/@-45.3/900/400/@-30.1\r\n"
            b"\n"
            b"100/200/110/193\n"
            b"abc")  # no line ending at the end of input
        self.assertEqual(status, 0)
        self.assertEqual(stderr, b"")
        self.assertEqual([r["kind"] for r in records],
                         ["located", "located", "waiting", "oneThrow", "waiting"])
        worked = records[0]
        self.assertEqual(worked["format"], 2)
        self.assertEqual(worked["say"]["location"], "(1433.93, -750.009)")
        self.assertEqual(worked["say"]["spread"],
                         "9 times in 10 it lies within 224 blocks of this point.")
        self.assertTrue(worked["say"]["next"].startswith("Next, throw an eye from ("))
        self.assertEqual(worked["marks"][-1]["kind"], "next")
        self.assertEqual(worked["marks"][-1]["at"], worked["next"])
        self.assertEqual([u["throw"] for u in worked["used"]], [0, 1])

    def test_the_chunk_by_version_and_facings_of_any_turns(self):
        # Three facings toward block (1424, -752), chunk (89, -47)'s corner;
        # the same facings again with whole turns, as a copy counts them.
        throws = [(b"1100.500/-1900.500/@", b"-15.73", b"704.27"),
                  (b"1700.200/-1300.700/@", b"26.72", b"-333.28"),
                  (b"1300.100/-900.300/@", b"-39.88", b"1400.12")]
        shown = b"/".join(spot + facing + b",-31.50" for spot, facing, _ in throws)
        turned = b"/".join(spot + facing + b",-31.50" for spot, _, facing in throws)
        records, _, status = run(shown + b"/:from1.19\n" + turned + b"/:from1.19\n" + shown + b"\n")
        self.assertEqual(status, 0)
        pinned, again, unsure = records
        self.assertEqual(pinned, again)
        self.assertEqual(pinned["version"], "from1.19")
        self.assertEqual(pinned["pin"], "pinned")
        self.assertEqual(pinned["chunks"][0]["chunk"], [89, -47])
        self.assertEqual(pinned["say"]["chunk"], "Chunk (89, -47): over 99% likely.")
        self.assertEqual(pinned["say"]["dig"], "Dig down at block (1424, -752), in chunk (89, -47).")
        self.assertIsNone(pinned["next"])
        # Not sure of the version: the same chunk, less sure, not pinned.
        self.assertEqual(unsure["version"], "notSure")
        self.assertEqual(unsure["say"]["chunk"], "Chunk (89, -47): 98% likely.")
        self.assertEqual(unsure["pin"], "notClose")
        self.assertTrue(unsure["say"]["next"].startswith("Next, throw an eye from ("))

    def test_a_line_no_address_is_says_why_and_the_next_is_read(self):
        records, _, status = run(
            b"1" * (LONGEST + 1) + b"\n"
            + b"1" * LONGEST + b"\n"
            + b"100/200/\x00/193\n"
            + b"100/200/\xff/193\n"
            + b"#100/200/110/193/900/400/905/389\n")
        self.assertEqual(status, 0)
        self.assertEqual([r["kind"] for r in records],
                         ["unreadable", "waiting", "unreadable", "unreadable", "located"])
        self.assertIn("32000", records[0]["error"])
        self.assertIn("UTF-8", records[3]["error"])

    def test_a_huge_line_is_read_past(self):
        records, _, status = run(b"7" * (20 * 1000 * 1000) + b"\n100/200/110/193\n")
        self.assertEqual(status, 0)
        self.assertEqual([r["kind"] for r in records], ["unreadable", "oneThrow"])

    def test_no_input_no_records(self):
        self.assertEqual(run(b""), ([], b"", 0))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
