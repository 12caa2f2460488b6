#!/usr/bin/env python3
"""Measures eyeline-watch under a virtual X display: the time from a copy to
its JSON line, and the watcher's resident memory over a long session; or,
with --overlay, the time from a copy to the overlay painted in headless
Chromium.

Usage: scripts/measure-watch.py [EYELINE_WATCH] [COPIES]
(defaults: build/default/eyeline-watch, 2000)
       /usr/bin/python3 scripts/measure-watch.py --overlay [EYELINE_WATCH] [COPIES]
(defaults: build/default/eyeline-watch, 300; needs Debian's chromium,
chromium-driver and python3-selenium)

Each copy is made with xclip, as the tests make them; its time runs from
starting xclip to reading the line on the watcher's standard output, so it
includes starting xclip and the X round trips: an upper bound on what the
game's copy costs. The session repeats a hunt of three throws, a look down
and a new hunt, so every copy changes the answer. Memory is VmRSS from
/proc, at the start and every tenth of the way. Every process started here
is ended by its id.

With --overlay, /overlay is open in headless Chromium and each copy is timed
on one clock, the wall clock: from the moment xclip says it holds the
clipboard (its first line on standard error, written just after it takes
the selection) to three moments in the overlay, read back from the page as
performance.timeOrigin + performance.now(): the event heard (the overlay's
own listener has updated its text by then), the next animation frame (the
frame that paints the update), and the task after that frame (the paint
done). The clocks are checked against each other before the run. Chromium
is ended by its driver, which this script starts and ends.
"""

import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import time
import urllib.request

OVERLAY = "--overlay" in sys.argv[1:]
ARGUMENTS = [a for a in sys.argv[1:] if a != "--overlay"]
WATCH = ARGUMENTS[0] if ARGUMENTS else "build/default/eyeline-watch"
COPIES = int(ARGUMENTS[1]) if len(ARGUMENTS) > 1 else (300 if OVERLAY else 2000)

CYCLE = [
    "/execute in game:overworld run tp @s 100.50 70.00 200.50 -148.04 -31.20",
    "/execute in game:overworld run tp @s 700.50 70.00 50.50 -158.18 -31.20",
    "/execute in game:overworld run tp @s 1300.50 70.00 -2000.50 -125.02 -31.20",
    "/execute in game:overworld run tp @s 1320.50 64.00 -2050.50 12.00 90.00",
]


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        return int(re.search(r"VmRSS:\s+(\d+)", status.read()).group(1))


def start_display_and_watcher():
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
    return xvfb, watcher, env, port


def end(processes):
    for process in processes:
        process.send_signal(signal.SIGTERM)
        process.wait()


def percentiles(name, values):
    values = sorted(values)
    return (f"{name}: median {statistics.median(values):.1f}, 90th "
            f"{values[int(0.9 * len(values))]:.1f}, 99th {values[int(0.99 * len(values))]:.1f}, "
            f"max {values[-1]:.1f}")


def main():
    xvfb, watcher, env, port = start_display_and_watcher()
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
        end((watcher, xvfb))
    times.sort()
    ms = [t * 1000 for t in times]
    print(f"{len(ms)} copies to JSON line, ms: median {statistics.median(ms):.1f}, "
          f"90th {ms[int(0.9 * len(ms))]:.1f}, 99th {ms[int(0.99 * len(ms))]:.1f}, "
          f"max {ms[-1]:.1f}")
    print("resident memory, KiB, after N copies and resets: " +
          ", ".join(f"{n}: {kib}" for n, kib in memory))


# Added to the overlay once loaded: for each event, when it was heard, when
# the next frame began, and when the task after that frame ran, each on the
# wall clock in milliseconds; `window.nextPaint(n, done)` calls back with the
# nth once it is whole.
HOOK = """
const now = () => performance.timeOrigin + performance.now();
window.heardAt = [];
window.waiting = null;
const settle = () => {
  if (window.waiting && window.heardAt.length > window.waiting.n
      && window.heardAt[window.waiting.n].painted) {
    const { n, done } = window.waiting;
    window.waiting = null;
    done(window.heardAt[n]);
  }
};
window.nextPaint = (n, done) => { window.waiting = { n, done }; settle(); };
events.addEventListener("message", () => {
  const entry = { heard: now() };
  window.heardAt.push(entry);
  requestAnimationFrame(() => {
    entry.frame = now();
    const channel = new MessageChannel();
    channel.port1.onmessage = () => { entry.painted = now(); settle(); };
    channel.port2.postMessage(0);
  });
});
"""


def start_browser(profile):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    # Root needs --no-sandbox; the rest keeps Chromium from calling home.
    for flag in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--window-size=800,300",
                 "--user-data-dir=" + profile]:
        options.add_argument(flag)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def measure_overlay():
    import tempfile
    load_before = os.getloadavg()
    xvfb, watcher, env, port = start_display_and_watcher()
    profile = tempfile.mkdtemp(prefix="eyeline-measure-chromium-")
    browser = None
    heard, frame, painted, line = [], [], [], []
    try:
        browser = start_browser(profile)
        browser.set_script_timeout(60)
        browser.get(f"http://127.0.0.1:{port}/overlay")
        while not browser.execute_script("return events.readyState === EventSource.OPEN"):
            time.sleep(0.05)
        browser.execute_script(HOOK)
        # The two clocks: the page's reading lies between two of Python's.
        slack = []
        for _ in range(20):
            before = time.time() * 1000
            page = browser.execute_script("return performance.timeOrigin + performance.now()")
            after = time.time() * 1000
            slack.append((page - before, after - page))
        events = 0
        for n in range(COPIES):
            step = n % (len(CYCLE) + 1)
            if step == len(CYCLE):
                urllib.request.urlopen(urllib.request.Request(
                    f"http://127.0.0.1:{port}/reset", method="POST")).read()
                watcher.stdout.readline()
                browser.execute_async_script("window.nextPaint(arguments[0], arguments[1])",
                                             events)
                events += 1
                continue
            clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], env=env,
                                    stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE)
            clip.stdin.write(CYCLE[step].encode())
            clip.stdin.close()
            clip.stderr.readline()  # "Waiting for selection requests": it owns the clipboard
            taken = time.time() * 1000
            watcher.stdout.readline()
            line.append(time.time() * 1000 - taken)
            entry = browser.execute_async_script(
                "window.nextPaint(arguments[0], arguments[1])", events)
            events += 1
            heard.append(entry["heard"] - taken)
            frame.append(entry["frame"] - taken)
            painted.append(entry["painted"] - taken)
            clip.kill()
            clip.wait()
            clip.stderr.close()
        shown = browser.execute_script("return document.getElementById('overlay').hidden")
    finally:
        try:
            if browser:
                browser.quit()
        finally:
            end((watcher, xvfb))
            shutil.rmtree(profile, ignore_errors=True)
    load_after = os.getloadavg()
    print(f"clock check: the page's clock read {min(s[0] for s in slack):.2f} ms or more after "
          f"Python's before it, {min(s[1] for s in slack):.2f} ms or more before Python's after it")
    print(f"{len(painted)} copies, ms from xclip holding the clipboard:")
    for name, values in [("to the JSON line", line), ("to the overlay's event", heard),
                         ("to the frame that paints it", frame),
                         ("to the task after that frame", painted)]:
        print("  " + percentiles(name, values))
    print(f"overlay hidden at the end (after {COPIES} steps): {json.dumps(shown)}")
    print("load average (1, 5, 15 min) before: " + ", ".join(f"{x:.2f}" for x in load_before)
          + "; after: " + ", ".join(f"{x:.2f}" for x in load_after))


if __name__ == "__main__":
    if OVERLAY:
        measure_overlay()
    else:
        main()
