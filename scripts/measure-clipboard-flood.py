#!/usr/bin/env python3
"""Measures eyeline-watch under a flood of clipboard owner changes on a
virtual X display: the watcher's resident memory (VmHWM, its peak, and
VmRSS after) and the time from the flood's end to the line of the next copy
made with xclip. Every process started here is ended by its id.

Usage: scripts/measure-clipboard-flood.py EYELINE_WATCH X11_OWNER [CHANGES]
(X11_OWNER: the tests' x11_owner, build/default/tests/x11_owner; CHANGES
defaults to 580000)
"""

import os
import subprocess
import sys
import time


def memory_kib(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def main():
    watch, owner = sys.argv[1], sys.argv[2]
    changes = sys.argv[3] if len(sys.argv) > 3 else "580000"
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp"],
                            pass_fds=[write_end], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    env = dict(os.environ)
    with os.fdopen(read_end) as display:
        env["DISPLAY"] = ":" + display.readline().strip()
    watcher = subprocess.Popen([watch, "--port", "0"], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    clip = None
    try:
        watcher.stderr.readline()
        before = memory_kib(watcher.pid, "VmRSS")
        start = time.monotonic()
        subprocess.run([owner, "flood", changes], env=env, stdout=subprocess.DEVNULL, check=True)
        flooded = time.monotonic()
        clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], env=env,
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        clip.stdin.write(b"/execute in game:overworld run tp @s 100.50 64.00 200.50 -30.00 -31.20")
        clip.stdin.close()
        watcher.stdout.readline()
        answered = time.monotonic()
        print(f"{changes} owner changes in {flooded - start:.1f} s")
        print(f"next copy's line {answered - flooded:.2f} s after the flood's end")
        print(f"memory: {before} KiB before, peak {memory_kib(watcher.pid, 'VmHWM')} KiB, "
              f"{memory_kib(watcher.pid, 'VmRSS')} KiB after")
    finally:
        for process in [clip, watcher, xvfb]:
            if process and process.poll() is None:
                process.terminate()
                process.wait()


if __name__ == "__main__":
    main()
