"""Runs the real eyeline binary in a pseudo-terminal, as a person uses it:
what is on screen while it waits, and what ends each wait.

Usage: dialogue_terminal.py EYELINE
"""

import os
import pty
import select
import subprocess
import sys
import time
import unittest

COMMAND = sys.argv[1:]
# Generous: only reached when something is wrong.
PATIENCE = 60.0
# How long a waiting program is watched for output it should not write.
QUIET_SPELL = 0.5


class Terminal:
    def __init__(self):
        master, slave = pty.openpty()
        self.master = master
        self.process = subprocess.Popen(COMMAND, stdin=slave, stdout=slave, stderr=slave,
                                        close_fds=True)
        os.close(slave)
        self.screen = ""

    def _read(self, seconds):
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            return ""
        try:
            chunk = os.read(self.master, 4096)
        except OSError:  # the program has ended and closed the terminal
            return ""
        self.screen += chunk.decode()
        return chunk.decode()

    def read_until(self, text):
        deadline = time.monotonic() + PATIENCE
        while text not in self.screen and time.monotonic() < deadline:
            self._read(0.1)
        return self.screen

    def read_for(self, seconds):
        """Everything written within the next `seconds`."""
        start = len(self.screen)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self._read(deadline - time.monotonic())
        return self.screen[start:]

    def type(self, line):
        os.write(self.master, line.encode())

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        os.close(self.master)


class AtTheTerminal(unittest.TestCase):
    def setUp(self):
        self.terminal = Terminal()
        self.addCleanup(self.terminal.close)

    def assertWaiting(self):
        self.assertIsNone(self.terminal.process.poll(), "the program ended instead of waiting")

    def test_whole_session(self):
        t = self.terminal
        screen = t.read_until("x: ")
        self.assertIn("*                  INSTRUCTIONS FOR USE:                     *\r\n", screen)
        self.assertTrue(screen.endswith("\r\nFrom where did you throw the first eye of ender?\r\nx: "),
                        repr(screen[-80:]))
        self.assertEqual(t.read_for(QUIET_SPELL), "")
        self.assertWaiting()

        # An empty line: only its echo appears, and the same read goes on.
        t.type("\n")
        self.assertEqual(t.read_for(QUIET_SPELL), "\r\n")
        self.assertWaiting()

        t.type("100 200 110 193 900 400 905 389\n")
        screen = t.read_until("Enjoy!\r\n\r\n")
        self.assertTrue(screen.endswith("     (1406.67, -714.667).  Enjoy!\r\n\r\n"), repr(screen[-80:]))
        self.assertEqual(t.read_for(QUIET_SPELL), "")
        self.assertWaiting()

        # The closing wait outlasts an empty line, and ends on any entry.
        t.type("\n")
        self.assertEqual(t.read_for(QUIET_SPELL), "\r\n")
        self.assertWaiting()
        t.type("thanks\n")
        self.assertEqual(t.process.wait(timeout=PATIENCE), 0)

    def test_refused_entry_is_asked_again(self):
        t = self.terminal
        t.read_until("x: ")
        t.type("100abc\n")
        self.assertTrue(t.read_until("45.5.\r\nx: ").endswith(
            "x: 100abc\r\nPlease enter a number, such as 120 or -45.5.\r\nx: "))
        self.assertEqual(t.read_for(QUIET_SPELL), "")
        self.assertWaiting()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
