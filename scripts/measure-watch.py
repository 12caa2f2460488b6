#!/usr/bin/env python3
"""Measures eyeline-watch under a virtual X display: the time from a copy to
its JSON line, and the watcher's resident memory over a long session.

Usage: scripts/measure-watch.py [EYELINE_WATCH] [COPIES]
(defaults: build/default/eyeline-watch, 2000)

Each copy is made with xclip, as the tests make them; its time runs from
starting xclip to reading the line on the watcher's standard output, so it
includes starting xclip and the X round trips: an upper bound on what the
game's copy costs. The session repeats a hunt of three throws, a look down
and a new hunt, so every copy changes the answer. Memory is VmRSS from
/proc, at the start and every tenth of the way. Every process started here
is ended by its id.
"""

import os
import re
import signal
import statistics
import subprocess
import sys
import time
import urllib.request

WATCH = sys.argv[1] if len(sys.argv) > 1 else "build/default/eyeline-watch"
COPIES = int(sys.argv[2]) if len(sys.argv) > 2 else 2000

CYCLE = [
    "/execute in game:overworld run tp @s 100.50 70.00 200.50 -148.04 -31.20",
    "/execute in game:overworld run tp @s 700.50 70.00 50.50 -158.18 -31.20",
    "/execute in game:overworld run tp @s 1300.50 70.00 -2000.50 -125.02 -31.20",
    "/execute in game:overworld run tp @s 1320.50 64.00 -2050.50 12.00 90.00",
]


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        return int(re.search(r"VmRSS:\s+(\d+)", status.read()).group(1))


def main():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp"],
                            pass_fds=[write_end], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    env = dict(os.environ)
    with os.fdopen(read_end) as display:
        env["DISPLAY"] = ":" + display.readline().strip()
    watcher = subprocess.Popen([WATCH, "--port", "0"], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    port = re.search(rb":(\d+)/", watcher.stderr.readline()).group(1).decode()
    times, memory = [], [(0, resident_kib(watcher.pid))]
    try:
        for n in range(COPIES):
            if n % max(1, COPIES // 10) == 0 and n > 0:
                memory.append((n, resident_kib(watcher.pid)))
            step = n % (len(CYCLE) + 1)
            if step == len(CYCLE):
                urllib.request.urlopen(urllib.request.Request(
                    f"http://127.0.0.1:{port}/reset", method="POST")).read()
                watcher.stdout.readline()
                continue
            start = time.perf_counter()
            clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], env=env,
                                    stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            clip.stdin.write(CYCLE[step].encode())
            clip.stdin.close()
            watcher.stdout.readline()
            times.append(time.perf_counter() - start)
            clip.kill()
            clip.wait()
        memory.append((COPIES, resident_kib(watcher.pid)))
    finally:
        for process in (watcher, xvfb):
            process.send_signal(signal.SIGTERM)
            process.wait()
    times.sort()
    ms = [t * 1000 for t in times]
    print(f"{len(ms)} copies to JSON line, ms: median {statistics.median(ms):.1f}, "
          f"90th {ms[int(0.9 * len(ms))]:.1f}, 99th {ms[int(0.99 * len(ms))]:.1f}, "
          f"max {ms[-1]:.1f}")
    print("resident memory, KiB, after N copies and resets: " +
          ", ".join(f"{n}: {kib}" for n, kib in memory))


if __name__ == "__main__":
    main()
