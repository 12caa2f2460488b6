"""Runs the real eyeline-hunt binary through pipes: one JSON line for each
line of input, in order, whatever the line holds, and status 0 at the end of
input; its options, usage errors (status 2) and failed writes (status 1).

Usage: EYELINE_VERSION=VERSION hunt_command.py [EMULATOR...] EYELINE_HUNT
"""

import contextlib
import json
import os
import subprocess
import sys
import unittest

COMMAND = sys.argv[1:]
LONGEST = 32000
# A Windows program reads its standard input as text, where the C runtime
# makes each CR LF one LF before the program sees it.
WINDOWS = COMMAND[-1].lower().endswith(".exe")


def run(stdin):
    """The records written for `stdin` (bytes), its standard error and status."""
    done = subprocess.run(COMMAND, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=300)
    # Windows writes CR LF.
    lines = done.stdout.decode("utf-8").replace("\r\n", "\n").split("\n")
    assert lines[-1] == "", "the last record ends its line"
    return [json.loads(line) for line in lines[:-1]], done.stderr, done.returncode


def run_texts():
    """What --texts writes: one line of JSON, status 0, nothing read."""
    done = subprocess.run(COMMAND + ["--texts"], input=b"100/200/110/193\n",
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    assert (done.returncode, done.stderr) == (0, b""), done
    lines = done.stdout.decode("utf-8").replace("\r\n", "\n").split("\n")
    assert len(lines) == 2 and lines[1] == "", lines
    return json.loads(lines[0])


@contextlib.contextmanager
def closed_pipe():
    """The write end of a pipe whose reader has gone."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        yield write_end
    finally:
        os.close(write_end)


def full_device():
    """A file every write to which fails: no space left."""
    return open("/dev/full", "wb")


class Records(unittest.TestCase):
    def test_one_record_a_line_in_order(self):
        records, stderr, status = run(
            b"#100/200/110/193/900/400/905/389\n"
            b"#100/200/110/193/900/400/905/389/:anywhere\n"
            b"100/200/@-45.3/900/400/@-30.1\r\n"
            b"\n"
            b"100/200/110/193\n"
            b"abc")  # no line ending at the end of input
        self.assertEqual(status, 0)
        self.assertEqual(stderr, b"")
        self.assertEqual([r["kind"] for r in records],
                         ["located", "located", "located", "waiting", "oneThrow", "waiting"])
        worked = records[0]
        self.assertEqual(worked["format"], 2)
        self.assertEqual(worked["say"]["location"], "(1425.91, -738.965)")
        self.assertEqual(worked["say"]["spread"],
                         "9 times in 10 it lies within 202 blocks of this point.")
        # The same throws in a world placed otherwise: the flat prior.
        self.assertEqual(records[1]["say"]["location"], "(1436.95, -754.019)")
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
        # Pinned with a steady aim: a pin holds with either version's block.
        records, _, status = run(shown + b"/:from1.19/:steady\n" + turned +
                                 b"/:from1.19/:steady\n" + shown + b"\n")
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

    def test_a_record_says_only_what_is_shown_and_names_each_entry_left_out(self):
        texts = run_texts()
        fixed = texts["say"]
        long_entry = "7" * 1001
        # (line, kind, the entries left out as (throw, field, verdict), the
        # fixed texts the record holds)
        cases = [
            ("100/200/110/193/900/400/905/389", "located", [], ["heading", "assumption"]),
            ("100/200/110/193", "oneThrow", [], []),
            ("", "waiting", [], ["waiting"]),
            ("nan/200/110/193/900/400/905/389", "oneThrow", [(0, "fromX", "refused")],
             ["refusal"]),
            ("100/200/110/193/900/400/@-131072", "oneThrow", [(1, "facing", "facingOutOfRange")],
             ["facingRange"]),
            ("100/200/110/193/900/400/@-155.6/abc", "located", [(2, "fromX", "refused")],
             ["heading", "assumption", "refusal"]),
            ("100/200/110/193/%s/4e7/905/389" % long_entry, "oneThrow",
             [(1, "fromX", "tooLong"), (1, "fromZ", "beyondEdge")], ["refusal", "beyondEdge"]),
            ("1e39/200/110/193/900/400/905/abc", "waiting",
             [(0, "fromX", "refused"), (1, "hoverZ", "refused")], ["waiting", "refusal"]),
            # A line copied in the Nether: kept whole in an entry, and pasted
            # as it stands after the #, where its own slash comes first.
            ("%2Fexecute%20in%20game%3Athe_nether%20run%20tp%20%40s%20100.50%2064.00%20200.50"
             "%20-148.04%20-31.20/200/110/193/900/400/905/389", "oneThrow",
             [(0, "fromX", "otherDimension")], ["copiedElsewhere"]),
            ("/execute%20in%20game:the_end%20run%20tp%20@s%20100.50%2064.00%20200.50%20-148.04"
             "%20-31.20", "waiting", [(0, "fromZ", "otherDimension")],
             ["waiting", "copiedElsewhere"]),
        ]
        records, _, status = run("\n".join(c[0] for c in cases).encode() + b"\n")
        self.assertEqual(status, 0)
        for (line, kind, left_out, said), record in zip(cases, records):
            with self.subTest(line=line[:60]):
                self.assertEqual(record["format"], 2)
                self.assertEqual(record["kind"], kind)
                self.assertEqual([(e["throw"], e["field"], e["verdict"])
                                  for e in record["verdicts"]], left_out)
                self.assertEqual({name: record["say"][name] for name in fixed},
                                 {name: fixed[name] if name in said else "" for name in fixed})
                for entry in record["verdicts"]:
                    self.assertIn(texts["verdicts"][entry["verdict"]],
                                  record["say"].values())

    def test_the_fixed_texts_are_read_once(self):
        texts = run_texts()
        self.assertEqual(texts["format"], 2)
        self.assertEqual(set(texts["say"]), {"heading", "assumption", "waiting", "refusal",
                                             "beyondEdge", "facingRange", "copiedElsewhere"})
        self.assertEqual(texts["say"]["refusal"], "Please enter a number, such as 120 or -45.5.")
        self.assertIn("copied outside the overworld", texts["pasteRefusals"]["otherDimension"])
        self.assertEqual(texts["verdicts"], {
            "refused": texts["say"]["refusal"], "tooLong": texts["say"]["refusal"],
            "beyondEdge": texts["say"]["beyondEdge"],
            "facingOutOfRange": texts["say"]["facingRange"],
            "otherDimension": texts["say"]["copiedElsewhere"]})

    def test_every_sentence_ends_with_its_stop(self):
        # Each kind of answer, a pinned one and a pitch's note among them. A
        # place given by a label ("In the Nether: (x, z)") is no sentence.
        hunt = ("100/200/110/193/900/400/905/389/1300.25/-400.5/1304/-412/"
                "1600.75/-700.25/1589/-704/1482.43/-709.57/1473/-719/:from1.19")
        records, _, _ = run("\n".join([
            "100/200/110/193/900/400/905/389", "100/200/110/193", hunt,
            "0/0/12/0/0/5/12/5", "100/200/110/193/900/400/@-155.6,40", "0/0/12/0/0/500/12/501",
            "100/200/110/193/-900/400/905/389/1300.25/-400.5/1304/-412",
            "29999000/200/29999010/193/29999800/400/29999805/389", "100/200/110/193/900/400/1e39/389",
            "100/200/110/193/900/400/-905/389",
        ]).encode() + b"\n")
        self.assertTrue({r["pin"] for r in records} >= {"pinned", "notClose"})
        self.assertTrue({"located", "oneThrow", "unpinned", "noFit", "beyondEdge"}
                        <= {r["kind"] for r in records})
        for record in records:
            said = {name: text for name, text in record["say"].items()
                    if text and name not in ("location", "heading", "nether")}
            said.update(("pitchNote%d" % i, note) for i, note in enumerate(record["pitchNotes"])
                        if note)
            for name, text in said.items():
                with self.subTest(kind=record["kind"], name=name):
                    self.assertTrue(text.endswith("."), text)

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

    def test_a_line_over_the_limit_is_refused_whatever_follows(self):
        # A CR at the limit is no line ending when more follows it. On
        # Windows the second line reaches the program as the third does:
        # its CR CR LF is read as CR LF, a line ending.
        records, _, status = run(
            b"1" * LONGEST + b"\r/1/2/3/4\n"
            + b"1" * LONGEST + b"\r\r\n"
            + b"1" * LONGEST + b"\r\n"
            + b"100/200/110/193\r\n")
        self.assertEqual(status, 0)
        self.assertEqual([r["kind"] for r in records],
                         ["unreadable", "waiting" if WINDOWS else "unreadable", "waiting",
                          "oneThrow"])

    def test_the_options_answer_at_once_and_read_nothing(self):
        # (arguments, what standard output starts with)
        cases = [
            (["--version"], "eyeline-hunt %s\n" % os.environ["EYELINE_VERSION"]),
            (["--help"], "Usage: eyeline-hunt [--texts | --help | --version]\n"),
            (["--texts"], '{"format":2,'),
        ]
        for args, start in cases:
            with self.subTest(args=args):
                done = subprocess.run(COMMAND + args, input=b"100/200/110/193\n",
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      timeout=300)
                out = done.stdout.decode("utf-8").replace("\r\n", "\n")
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                self.assertTrue(out.startswith(start), out)
                self.assertNotIn("oneThrow", out)

    def test_a_usage_error_is_said_and_ends_with_status_2(self):
        # (arguments, what standard error says)
        cases = [
            (["--text"], b"eyeline-hunt: unknown argument --text; see eyeline-hunt --help"),
            (["-h"], b"eyeline-hunt: unknown argument -h; see eyeline-hunt --help"),
            ([""], b"eyeline-hunt: unknown argument ; see eyeline-hunt --help"),
            (["--texts", "--help"],
             b"eyeline-hunt: too many arguments (one option at most); see eyeline-hunt --help"),
        ]
        for args, said in cases:
            with self.subTest(args=args):
                done = subprocess.run(COMMAND + args, input=b"100/200/110/193\n",
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      timeout=300)
                self.assertEqual((done.returncode, done.stdout), (2, b""))
                self.assertEqual(done.stderr.replace(b"\r\n", b"\n"), said + b"\n")

    def test_output_that_cannot_be_written_is_said_and_ends_with_status_1(self):
        # As `eyeline-hunt < lines | head -1` (the reader goes, the next write
        # fails) or a full disk: a message and status 1, not a silent signal
        # nor success, for the answers and for each option alike.
        outputs = [("closed pipe", closed_pipe)]
        if os.path.exists("/dev/full"):
            outputs.append(("full device", full_device))
        for name, output in outputs:
            for args in ([], ["--texts"], ["--help"], ["--version"]):
                with self.subTest(output=name, args=args), output() as stdout:
                    done = subprocess.run(COMMAND + args, input=b"100/200/110/193\n" * 50,
                                          stdout=stdout, stderr=subprocess.PIPE, timeout=300)
                    self.assertEqual(done.returncode, 1)
                    self.assertEqual(done.stderr.replace(b"\r\n", b"\n"),
                                     b"eyeline-hunt: could not write to standard output\n")

    def test_no_input_no_records(self):
        self.assertEqual(run(b""), ([], b"", 0))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
