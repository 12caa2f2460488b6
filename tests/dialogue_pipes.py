"""Runs the real eyeline binary through pipes and checks what it writes to
standard output and standard error, and its exit status.

Usage: dialogue_pipes.py [--crlf] [EMULATOR...] EYELINE

--crlf: the binary writes Windows' CR LF line endings, as it must there.
"""

import contextlib
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "data", "worked_example.out"), "rb") as f:
    WORKED_EXAMPLE = f.read().decode()

CRLF = sys.argv[1:2] == ["--crlf"]
COMMAND = sys.argv[2:] if CRLF else sys.argv[1:]

# Everything before the first question: checked byte for byte by the worked
# example, so the other sessions compare what follows it.
BOX_END = "*" * 62 + "\n\n"
PREAMBLE = WORKED_EXAMPLE[: WORKED_EXAMPLE.index(BOX_END) + len(BOX_END)]

Q1 = "\nFrom where did you throw the first eye of ender?\n"
Q2 = "\nWhere did the first eye of ender land?\n"
Q3 = "\nFrom where did you throw the second eye of ender?\n"
Q4 = "\nWhere did the second eye of ender land?\n"
XZ = "x: z: "
ALL_PROMPTS = Q1 + XZ + Q2 + XZ + Q3 + XZ + Q4 + XZ
REFUSED = "Please enter a number, such as 120 or -45.5.\n"
ENDED = "eyeline: input ended before all eight coordinates were entered; no location computed.\n"
NO_CROSSING = (
    "\n\nThe stronghold cannot be located: the two sight lines do not cross at one point.\n"
    "Check the coordinates, or make the second throw from a spot well away from the first sight line.\n"
    "\n"
)
WORKED_INPUT = "100 200\n110 193\n900 400\n905 389\n"


def located(x, z):
    return "\n\nThe stronghold is located at:\n\n     (%s, %s).  Enjoy!\n\n" % (x, z)


WORKED_RESULT = ALL_PROMPTS + located("1406.67", "-714.667")
# The first x refused once, then the worked example.
REFUSED_ONCE = Q1 + "x: " + REFUSED + "x: z: " + Q2 + XZ + Q3 + XZ + Q4 + XZ \
    + located("1406.67", "-714.667")
# Entries of 1,000 characters are read; longer ones are refused unread.
LONGEST = "0" * 997 + "100"
HUGE = 3 * 1000 * 1000


def run(stdin, args=(), stdout=subprocess.PIPE):
    return subprocess.run(COMMAND + list(args), input=stdin.encode(), stdout=stdout,
                          stderr=subprocess.PIPE, timeout=300)


def as_written(text):
    """The expected text with the line endings the binary must write."""
    return text.replace("\n", "\r\n") if CRLF else text


class Dialogue(unittest.TestCase):
    def test_worked_example_transcript(self):
        result = run(WORKED_INPUT + "bye\n")
        self.assertEqual(result.stdout.decode(), as_written(WORKED_EXAMPLE))
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.returncode, 0)

    def test_sessions(self):
        # (name, standard input, arguments, output after the box, standard error, status)
        sessions = [
            ("one line for all", "100 200 110 193 900 400 905 389 bye\n", (),
             WORKED_RESULT, "", 0),
            ("blank lines change nothing", "\n\n100\n\n200\n110 193\n\n900 400\n905 389\n\nbye\n", (),
             WORKED_RESULT, "", 0),
            ("arguments are ignored", WORKED_INPUT + "bye\n", ("--help", "-v", "x"),
             WORKED_RESULT, "", 0),
            ("other spellings of numbers", "1e2 +200 110. 193.0 9E2 4e+2 905 389 bye\n", (),
             WORKED_RESULT, "", 0),
            ("leading point", "0 0 .5 .5 10 0 9 1 bye\n", (),
             ALL_PROMPTS + located("5", "5"), "", 0),
            ("north-south line", "-1.5e2 0 -150 5 0 0 1 1 bye\n", (),
             ALL_PROMPTS + located("-150", "-150"), "", 0),
            ("exponent notation", "0 0 1 1 2469134 0 2469133 1 bye\n", (),
             ALL_PROMPTS + located("1.23457e+06", "1.23457e+06"), "", 0),
            ("closing entry need not be a number", WORKED_INPUT + "\n\nthanks!\n", (),
             WORKED_RESULT, "", 0),
            ("input ends after the eighth number", "100 200 110 193 900 400 905 389", (),
             WORKED_RESULT, "", 0),
            ("refused entries are asked again",
             "abc\n100abc\n1,5\n0x10\n1e\n1e39\n100 200 110 193 900 400 905 389 bye\n", (),
             Q1 + "x: " + ("x: ".join([REFUSED] * 6)) + "x: z: " + Q2 + XZ + Q3 + XZ + Q4 + XZ
             + located("1406.67", "-714.667"), "", 0),
            ("rest of a refused line is dropped", "100 200\n110 z193 999 999\n193 900 400 905 389 bye\n", (),
             Q1 + XZ + Q2 + "x: z: " + REFUSED + "z: " + Q3 + XZ + Q4 + XZ
             + located("1406.67", "-714.667"), "", 0),
            ("an entry of 1,000 characters is read", LONGEST + WORKED_INPUT[3:] + "bye\n", (),
             WORKED_RESULT, "", 0),
            ("an entry of 1,001 characters is refused", "0" + LONGEST + " 5 5\n" + WORKED_INPUT + "bye\n",
             (), REFUSED_ONCE, "", 0),
            ("a huge entry of digits is refused", "7" * HUGE + "\n" + WORKED_INPUT + "bye\n", (),
             REFUSED_ONCE, "", 0),
            ("a huge fraction is refused", "0." + "7" * HUGE + "\n" + WORKED_INPUT + "bye\n", (),
             REFUSED_ONCE, "", 0),
            ("a huge entry of letters is refused", "a" * HUGE + "\n" + WORKED_INPUT + "bye\n", (),
             REFUSED_ONCE, "", 0),
            ("a huge closing entry ends the run", WORKED_INPUT + "7" * HUGE, (),
             WORKED_RESULT, "", 0),
            ("parallel lines", "0 0 1 1 0 5 1 6 bye\n", (),
             ALL_PROMPTS + NO_CROSSING, "", 1),
            ("a throw whose spots coincide", "3 4 3 4 10 0 9 1 bye\n", (),
             ALL_PROMPTS + NO_CROSSING, "", 1),
            ("crossing beyond float range", "0 0 1 0 0 3e38 3e38 2.9e38 bye\n", (),
             ALL_PROMPTS + NO_CROSSING, "", 1),
            ("no input at all", "", (),
             Q1 + "x: \n", ENDED, 1),
            ("input ends early", "100 200\n110\n", (),
             Q1 + XZ + Q2 + "x: z: \n", ENDED, 1),
            ("input ends after a refused entry", "100 200 110 193 900 400 905 oops", (),
             Q1 + XZ + Q2 + XZ + Q3 + XZ + Q4 + "x: z: " + REFUSED + "z: \n", ENDED, 1),
        ]
        # Side by side: each run pays for the pause, and under an emulator
        # for its start as well.
        with ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(lambda s: run(s[1], s[2]), sessions))
        for (name, _, _, after_box, stderr, status), result in zip(sessions, results):
            with self.subTest(name):
                self.assertEqual(result.stdout.decode(), as_written(PREAMBLE + after_box))
                self.assertEqual(result.stderr.decode(), as_written(stderr))
                self.assertEqual(result.returncode, status)

    def test_output_that_cannot_be_written_is_said_and_ends_with_status_1(self):
        # A full disk, or a reader that closed the pipe (`eyeline | head -1`):
        # said at the first failed write, not a silent signal nor success,
        # and the dialogue stops there. Its input is left open, as a player's
        # keyboard would be: nothing more is asked of it.
        outputs = [("closed pipe", closed_pipe)]
        if os.path.exists("/dev/full"):
            outputs.append(("full device", full_device))
        for name, output in outputs:
            with self.subTest(name), output() as stdout:
                keyboard, typing = os.pipe()
                program = subprocess.Popen(COMMAND, stdin=keyboard, stdout=stdout,
                                           stderr=subprocess.PIPE)
                os.close(keyboard)
                try:
                    _, stderr = program.communicate(timeout=300)
                except subprocess.TimeoutExpired:
                    program.kill()
                    program.communicate()
                    raise
                finally:
                    os.close(typing)
                self.assertEqual(program.returncode, 1)
                self.assertEqual(stderr.decode(),
                                 as_written("eyeline: could not write to standard output\n"))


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


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
