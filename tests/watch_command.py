"""Runs the real eyeline-watch under a virtual X display (Xvfb), its
clipboard set by xclip, or, for Windows, under the emulator (wine) with its
clipboard set by the tests' set_clipboard program: the JSON lines it writes
for copies, checked against eyeline-hunt's answer to the same address;
clipboard contents that are no throw; and the served routes and their
refusals, with curl and raw sockets. Every process started here is ended by
its id.

Usage: watch_command.py [--set-clipboard SET_CLIPBOARD EMULATOR...] EYELINE_WATCH EYELINE_HUNT
       watch_command.py [--x11-owner X11_OWNER] EYELINE_WATCH EYELINE_HUNT
(X11_OWNER: the tests' own clipboard owner, for a late answer and a flood)
"""

import json
import os
import queue
import re
import signal
import socket
import subprocess
import sys
import threading
import time
import unittest

ARGUMENTS = sys.argv[1:]
# Windows: the program that sets the clipboard, and the emulator that runs
# it and the two programs.
SET_CLIPBOARD = None
X11_OWNER = None
if ARGUMENTS[0] == "--set-clipboard":
    SET_CLIPBOARD, ARGUMENTS = ARGUMENTS[1], ARGUMENTS[2:]
elif ARGUMENTS[0] == "--x11-owner":
    X11_OWNER, ARGUMENTS = ARGUMENTS[1], ARGUMENTS[2:]
EMULATOR, (WATCH, HUNT) = ARGUMENTS[:-2], ARGUMENTS[-2:]
WAIT = 30  # seconds: generous, for a loaded machine; no speed is judged here
# More for the watcher's command line (watch_browser.py names a full page).
WATCH_OPTIONS = []

xvfb = None
watcher = None
owner = None  # the xclip that holds the clipboard
lines = queue.Queue()
port = None
env = dict(os.environ)


def copied(dimension, numbers):
    return f"/execute in game:{dimension} run tp @s {numbers}".encode()


def setUpModule():
    global watcher, port
    if SET_CLIPBOARD:
        # The clipboard between Windows programs alone, whatever display
        # this machine has.
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
    else:
        start_xvfb()
    watcher = subprocess.Popen([*EMULATOR, WATCH, "--port", "0", *WATCH_OPTIONS], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    ready = watcher.stderr.readline().decode()
    match = re.fullmatch(r"eyeline-watch: serving http://127\.0\.0\.1:(\d+)/\r?\n", ready)
    assert match, ready
    port = int(match.group(1))
    threading.Thread(target=lambda: [lines.put(line) for line in watcher.stdout],
                     daemon=True).start()


def start_xvfb():
    global xvfb
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp"],
                            pass_fds=[write_end], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        env["DISPLAY"] = ":" + display.readline().strip()


def tearDownModule():
    if owner:
        end(owner)
    # wine turns SIGINT into Ctrl-C; SIGTERM would end the program unwarned.
    if watcher and watcher.poll() is None:
        watcher.send_signal(signal.SIGINT if SET_CLIPBOARD else signal.SIGTERM)
        status = watcher.wait(timeout=WAIT)
        assert status == 0, f"eyeline-watch ended with status {status} when asked to stop"
    if xvfb and xvfb.poll() is None:
        xvfb.send_signal(signal.SIGTERM)
        xvfb.wait(timeout=WAIT)


def end(clip):
    """Ends an xclip by its id, if it has not ended itself."""
    if clip.poll() is None:
        clip.kill()
    clip.wait()
    clip.stderr.close()


def start_xclip(content):
    """An xclip that owns the clipboard with `content` (bytes), its
    messages on a pipe."""
    clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], env=env,
                            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    clip.stdin.write(content)
    clip.stdin.close()
    return clip


def copy(content):
    """Puts `content` (bytes) on the clipboard and waits until the watcher
    has asked for it (xclip then waits for a second request).

    The xclip is left to own the clipboard, as a program that copies does:
    the X server closes a client that has gone without reading what it last
    sent, so an xclip ended now could take its answer with it. It ends
    itself when the next copy takes the clipboard."""
    global owner
    if SET_CLIPBOARD:
        copy_on_windows(content)
        return
    clip = start_xclip(content)
    try:
        if not any(b"request number 2" in line for line in clip.stderr):
            raise AssertionError("xclip ended before the watcher asked for the copy")
    except BaseException:
        end(clip)
        raise
    previous, owner = owner, clip
    if previous:
        try:
            previous.wait(timeout=WAIT)
        finally:
            end(previous)


def copy_on_windows(content):
    """Puts `content` on the clipboard as text: UTF-8 as its characters,
    other bytes as UTF-16 units as they are. set_clipboard ends once the
    watcher has read it; a run that outlasts WAIT is ended by its id."""
    try:
        content.decode("utf-8")
        mode = "text"
    except UnicodeDecodeError:
        mode = "units"
    subprocess.run([*EMULATOR, SET_CLIPBOARD, mode], input=content, env=env,
                   stdout=subprocess.DEVNULL, check=True, timeout=WAIT)


def windows_lines(text):
    """Windows writes CR LF; the lines compared as elsewhere."""
    return text.replace("\r\n", "\n") if SET_CLIPBOARD else text


def next_line():
    return windows_lines(lines.get(timeout=WAIT).decode())


def no_more_lines():
    return lines.empty()


def curl(*arguments):
    """Status, headers and body of a curl request to the watcher."""
    done = subprocess.run(["curl", "-s", "-i", "--max-time", str(WAIT), *arguments],
                          stdout=subprocess.PIPE, check=True)
    head, _, body = done.stdout.partition(b"\r\n\r\n")
    status = int(head.split(b" ")[1])
    return status, head.decode().lower(), body.decode()


def url(path):
    return f"http://127.0.0.1:{port}{path}"


def post(path, *arguments):
    return curl("-X", "POST", *arguments, url(path))


def raw(request, read_all=True):
    """What the server answers to `request` sent as bytes on a socket."""
    with socket.create_connection(("127.0.0.1", port), timeout=WAIT) as s:
        s.sendall(request)
        answer = b""
        while True:
            chunk = s.recv(65536)
            if not chunk:
                return answer
            answer += chunk
            if not read_all and b"\r\n\r\n" in answer:
                return answer


def without_additions(line):
    """The record as eyeline-hunt writes it: the address and stand taken off."""
    return "{" + line[line.index('"format"'):]


def hunt_records(addresses):
    done = subprocess.run([*EMULATOR, HUNT], input="\n".join(addresses).encode() + b"\n",
                          stdout=subprocess.PIPE, check=True, timeout=300)
    return windows_lines(done.stdout.decode()).split("\n")[:-1]


def start_afresh():
    """A new hunt, and its line read, so that each test reads its own lines."""
    state = json.loads(curl(url("/state"))[2])
    if state["address"] != "#" or state["stand"]:
        post("/reset")
        next_line()
    while not no_more_lines():
        next_line()


THROWS = [copied("overworld", "100.50 70.00 200.50 -148.04 -31.20"),
          copied("overworld", "700.50 70.00 50.50 -158.18 -31.20"),
          copied("overworld", "1300.50 70.00 -2000.50 -125.0 -31.2")]


class Copies(unittest.TestCase):
    def setUp(self):
        start_afresh()

    def test_each_throw_gives_eyeline_hunts_record_for_its_address(self):
        written = []
        for throw in THROWS:
            copy(throw)
            written.append(next_line().rstrip("\n"))
        addresses = [json.loads(line)["address"] for line in written]
        self.assertEqual(addresses[0], "#100.50/200.50/@-148.04,-31.20")
        self.assertEqual(addresses[2], addresses[1] + "/1300.50/-2000.50/@-125.0,-31.2")
        self.assertEqual([without_additions(line) for line in written], hunt_records(addresses))
        self.assertEqual(json.loads(written[2])["kind"], "located")

    def test_what_is_no_throw_becomes_none_and_the_program_goes_on(self):
        copy(THROWS[0])
        address = json.loads(next_line())["address"]
        for content in [
                THROWS[0],  # the same copy again
                b"7" * (10 * 1000 * 1000),
                bytes(range(256)) * 64,
                b"\x00\xd8A\x00",  # no UTF-8; on Windows a lone surrogate
                copied("overworld", "nan 70.00 200.50 -45.30 -31.20"),
                copied("overworld", "1e400 70.00 200.50 -45.30 -31.20"),
                copied("overworld", " ".join(["1.00"] * 500)),
                copied("overworld", "100.50 70.00 200.50 -45.30 0.00"),
                b"",
        ]:
            copy(content)
        time.sleep(0.5)
        self.assertTrue(no_more_lines())
        # A look down and a Nether copy: where the player stands, no throw.
        copy(copied("overworld", "300.70 64.00 -80.20 12.00 90.00"))
        stand = json.loads(next_line())
        self.assertEqual((stand["address"], stand["stand"]["dimension"]), (address, "overworld"))
        self.assertEqual(stand["stand"]["at"], [300.7, -80.2])
        copy(copied("the_nether", "37.50 40.00 -12.25 5.00 -31.00"))
        nether = json.loads(next_line())
        self.assertEqual((nether["address"], nether["stand"]["dimension"]), (address, "nether"))
        copy(THROWS[1])
        self.assertEqual(json.loads(next_line())["address"].count("@"), 2)
        self.assertIsNone(watcher.poll())

    def test_a_copy_whose_owner_goes_before_it_answers_holds_up_no_later_copy(self):
        # The owner ends as soon as it holds the clipboard: before the
        # watcher asks, before it answers, or, for the large text sent in
        # pieces, in the middle of them.
        for content in [b"no throw", b"7" * (10 * 1000 * 1000)]:
            if SET_CLIPBOARD:
                # Windows: the text promised, and the owner gone without
                # giving it.
                subprocess.run([*EMULATOR, SET_CLIPBOARD, "promise"], input=content, env=env,
                               stdout=subprocess.DEVNULL, check=True, timeout=WAIT)
                continue
            clip = start_xclip(content)
            clip.stderr.readline()
            end(clip)
        copy(THROWS[0])
        self.assertEqual(json.loads(next_line())["address"], "#100.50/200.50/@-148.04,-31.20")


@unittest.skipUnless(X11_OWNER, "the tests' own X11 clipboard owner is not given")
class LateAndFloodingOwners(unittest.TestCase):
    def setUp(self):
        start_afresh()

    def test_an_answer_that_comes_after_a_newer_copy_is_dropped(self):
        late = subprocess.Popen([X11_OWNER, "late", "2"], env=env, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE)
        try:
            late.stdin.write(THROWS[0])
            late.stdin.close()
            self.assertEqual(late.stdout.readline(), b"owning\n")
            self.assertEqual(late.stdout.readline(), b"asked\n")
            # A newer copy while the owner has not answered yet.
            copy(THROWS[1])
            self.assertEqual(json.loads(next_line())["address"], "#700.50/50.50/@-158.18,-31.20")
            self.assertEqual(late.wait(timeout=WAIT), 0)
        finally:
            if late.poll() is None:
                late.kill()
            late.wait()
            late.stdout.close()
        # Had the late answer been taken, it would come before this one.
        copy(THROWS[2])
        self.assertEqual(json.loads(next_line())["address"],
                         "#700.50/50.50/@-158.18,-31.20/1300.50/-2000.50/@-125.0,-31.2")

    def test_a_flood_of_owner_changes_holds_up_no_later_copy(self):
        subprocess.run([X11_OWNER, "flood", "50000"], env=env, stdout=subprocess.DEVNULL,
                       check=True, timeout=WAIT * 4)
        copy(THROWS[0])
        self.assertEqual(json.loads(next_line())["address"], "#100.50/200.50/@-148.04,-31.20")
        self.assertIsNone(watcher.poll())


@unittest.skipUnless(SET_CLIPBOARD, "a hung owner is tried on Windows, where reading waits on it")
class HungOwner(unittest.TestCase):
    def setUp(self):
        start_afresh()

    def test_an_owner_that_hangs_is_passed_over_and_copies_elsewhere_go_on(self):
        # Its text offered to be given on request, and then no answer: the
        # watcher must not wait on it with the clipboard open, or the next
        # program could not copy at all.
        hung = subprocess.Popen([*EMULATOR, SET_CLIPBOARD, "hang"], env=env,
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            hung.stdin.write(THROWS[1])
            hung.stdin.close()
            self.assertEqual(hung.stdout.readline().strip(), b"promised")
            copy(THROWS[0])
            self.assertEqual(json.loads(next_line())["address"], "#100.50/200.50/@-148.04,-31.20")
            # Passed over, not waited out: it hangs still.
            self.assertIsNone(hung.poll())
        finally:
            if hung.poll() is None:
                hung.kill()
            hung.wait()
            hung.stdout.close()
        copy(THROWS[2])
        self.assertEqual(json.loads(next_line())["address"],
                         "#100.50/200.50/@-148.04,-31.20/1300.50/-2000.50/@-125.0,-31.2")
        self.assertIsNone(watcher.poll())


class Routes(unittest.TestCase):
    def setUp(self):
        start_afresh()

    def test_the_pages_and_the_state(self):
        status, head, page = curl(url("/"))
        self.assertEqual(status, 200)
        self.assertIn("content-type: text/html", head)
        self.assertIn('new EventSource("/events")', page)
        status, _, overlay = curl(url("/overlay"))
        self.assertEqual(status, 200)
        self.assertIn("background: transparent", overlay)
        copy(THROWS[0])
        line = next_line()
        status, head, state = curl(url("/state"))
        self.assertEqual((status, state), (200, line))
        self.assertIn("content-type: application/json", head)
        self.assertEqual(curl("-H", f"Host: localhost:{port}", url("/state"))[0], 200)

    def test_head_is_answered_as_get_without_the_body(self):
        for path in ["/", "/overlay", "/state"]:
            with self.subTest(path=path):
                _, _, body = curl(url(path))
                status, head, nothing = curl("-I", url(path))
                self.assertEqual((status, nothing), (200, ""))
                self.assertIn(f"content-length: {len(body.encode())}", head.split("\r\n"))
        status, head, _ = curl("-I", url("/events"))
        self.assertEqual(status, 200)
        self.assertIn("content-type: text/event-stream", head)

    def test_undo_and_reset_change_the_hunt(self):
        copy(THROWS[0])
        copy(THROWS[1])
        next_line(), next_line()
        status, _, state = post("/undo", "-H", f"Origin: http://localhost:{port}")
        self.assertEqual(status, 200)
        self.assertEqual(json.loads(state)["address"].count("@"), 1)
        self.assertEqual(next_line(), state)
        self.assertEqual(json.loads(post("/reset")[2])["address"], "#")
        self.assertEqual(json.loads(next_line())["address"], "#")

    def test_refusals(self):
        copy(THROWS[0])
        next_line()
        for arguments, status in [
                (["-H", "Host: example.com", url("/state")], 403),
                (["-H", f"Host: 127.0.0.1:{port + 1}", url("/state")], 403),
                (["-H", "Host:", url("/state")], 403),
                (["-X", "POST", "-H", "Origin: http://example.com", url("/reset")], 403),
                (["-X", "POST", "-H", "Origin: null", url("/undo")], 403),
                (["-X", "POST", "-H", f"Origin: http://127.0.0.1:{port + 1}", url("/undo")], 403),
                ([url("/nowhere")], 404),
                (["-X", "POST", url("/state")], 405),
                ([url("/reset")], 405),
                (["-X", "POST", "--data-binary", "x" * 5000, url("/undo")], 413),
        ]:
            with self.subTest(arguments=arguments):
                self.assertEqual(curl(*arguments)[0], status)
        # None of them changed the hunt.
        self.assertEqual(json.loads(curl(url("/state"))[2])["address"].count("@"), 1)
        self.assertTrue(no_more_lines())

    def test_a_page_address_becomes_the_hunt_and_what_is_none_is_refused(self):
        typed = "#100/200/110/193/900/400/@-30.1/:from1.19"
        try:
            status, _, state = post("/address", "-H", f"Origin: http://127.0.0.1:{port}",
                                    "--data-binary", typed)
            self.assertEqual(status, 200)
            self.assertEqual(next_line(), state)
            self.assertEqual(without_additions(state), hunt_records([typed])[0] + "\n")
            # The same hunt again changes nothing.
            self.assertEqual(post("/address", "--data-binary", typed)[:3:2], (200, state))
            for arguments, status in [
                    (["--data-binary", "100/200/@-30.1"], 400),
                    (["--data-binary", "#100/200/@-30.1 "], 400),
                    (["--data-binary", "#100/200/@-30.1/:from 1.19"], 400),
                    (["--data-binary", "#" + "1/2/@3/" * 21], 400),
                    (["--data-binary", "#" + "1" * 5000], 413),
                    (["-H", "Origin: http://example.com", "--data-binary", "#1/2/@3"], 403),
                    (["-H", "Origin: null", "--data-binary", "#1/2/@3"], 403),
            ]:
                with self.subTest(arguments=arguments):
                    self.assertEqual(post("/address", *arguments)[0], status)
            self.assertEqual(curl(url("/address"))[0], 405)
            self.assertEqual(json.loads(curl(url("/state"))[2])["address"], typed)
            self.assertTrue(no_more_lines())
        finally:
            # No throws and no version: the hunt as the other tests begin it.
            if json.loads(curl(url("/state"))[2])["address"] != "#":
                post("/address", "--data-binary", "#")
                next_line()

    def test_malformed_requests_get_4xx_and_the_server_goes_on(self):
        # A client that sends nothing does not hold up the others.
        with socket.create_connection(("127.0.0.1", port), timeout=WAIT):
            for request, status in [
                    (b"GARBAGE\r\n\r\n", b"400"),
                    (b"GET / HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nX: " % port + b"a" * 20000
                     + b"\r\n\r\n", b"431"),
                    (b"GET / HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nContent-Length: nine\r\n\r\n"
                     % port, b"400"),
                    (b"\x00\xff\r\n\r\n", b"400"),
            ]:
                with self.subTest(request=request[:40]):
                    self.assertTrue(raw(request, read_all=False).startswith(b"HTTP/1.1 " + status))
            self.assertEqual(curl(url("/state"))[0], 200)

    def test_events_carry_the_record_of_each_change(self):
        s, reader = open_events(port)
        with s, reader:
            self.assertEqual(next_event(reader)["address"], "#")
            copy(THROWS[0])
            line = next_line()
            self.assertEqual(next_event(reader), json.loads(line))

    def test_a_quiet_stream_hears_a_heartbeat(self):
        s, reader = open_events(port)
        with s, reader:
            next_event(reader)
            self.assertEqual([reader.readline(), reader.readline(), reader.readline()],
                             [b"event: heartbeat\n", b"data: 10\n", b"\n"])

    def test_the_oldest_stream_gives_way_to_a_new_one(self):
        streams = [open_events(port) for _ in range(16)]
        try:
            for _, reader in streams:
                next_event(reader)
            newest, newest_reader = open_events(port)
            with newest, newest_reader:
                self.assertEqual(next_event(newest_reader)["address"], "#")
                with self.assertRaisesRegex(AssertionError, "ended"):
                    next_event(streams[0][1])
        finally:
            for s, reader in streams:
                reader.close()
                s.close()

    def test_held_connections_do_not_lock_the_page_out(self):
        held = [socket.create_connection(("127.0.0.1", port), timeout=WAIT) for _ in range(80)]
        try:
            for _ in range(3):
                self.assertEqual(curl(url("/state"))[0], 200)
        finally:
            for s in held:
                s.close()

def start_watcher(*arguments, stdout=subprocess.PIPE):
    """Another eyeline-watch on a free port, with its port once it serves."""
    started = subprocess.Popen([*EMULATOR, WATCH, "--port", "0", *arguments], env=env,
                               stdout=stdout, stderr=subprocess.PIPE)
    ready = started.stderr.readline().decode()
    match = re.fullmatch(r"eyeline-watch: serving http://127\.0\.0\.1:(\d+)/\r?\n", ready)
    if not match:
        started.kill()
        started.wait()
        raise AssertionError(ready)
    return started, int(match.group(1))


def stop_watcher(started):
    if started.poll() is None:
        started.send_signal(signal.SIGINT if SET_CLIPBOARD else signal.SIGTERM)
    status = started.wait(timeout=WAIT)
    started.stderr.close()
    if started.stdout:
        started.stdout.close()
    return status


def open_events(at_port):
    """An event stream's reader, its header read."""
    s = socket.create_connection(("127.0.0.1", at_port), timeout=WAIT)
    s.sendall(b"GET /events HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % at_port)
    reader = s.makefile("rb")
    head = b""
    while not head.endswith(b"\r\n\r\n"):
        head += reader.readline()
    return s, reader


def next_event(reader):
    """The record of the stream's next event, heartbeats passed over."""
    while True:
        block = []
        while not block or block[-1] != b"\n":
            line = reader.readline()
            if not line:
                raise AssertionError("the event stream ended")
            block.append(line)
        data = [line for line in block if line.startswith(b"data: ")]
        if not any(line.startswith(b"event: ") for line in block) and data:
            return json.loads(data[0][len(b"data: "):].decode())


class Edges(unittest.TestCase):
    def test_help_version_and_usage_errors(self):
        for arguments, status, output in [
                (["--help"], 0, r"Usage: eyeline-watch .*"),
                (["--version"], 0, r"eyeline-watch \d+\.\d+\.\d+\r?\n"),
                (["--port"], 2, r""),
                (["--port", "65536"], 2, r""),
                (["--aim", "0.2"], 2, r""),
                (["--game-version", "1.19"], 2, r""),
                (["--frobnicate"], 2, r""),
        ]:
            with self.subTest(arguments=arguments):
                done = subprocess.run([*EMULATOR, WATCH, *arguments], env=env, timeout=WAIT,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                self.assertEqual(done.returncode, status)
                self.assertRegex(done.stdout.decode(), re.compile("^" + output + "$", re.S))
                if status == 2:
                    self.assertIn("eyeline-watch: ", done.stderr.decode())
                    self.assertIn("Usage: eyeline-watch", done.stderr.decode())

    def test_the_settings_go_into_every_answer(self):
        started, at_port = start_watcher("--game-version", "from1.19")
        try:
            state = json.loads(curl(f"http://127.0.0.1:{at_port}/state")[2])
            self.assertEqual((state["address"], state["version"]), ("#:from1.19", "from1.19"))
        finally:
            self.assertEqual(stop_watcher(started), 0)

    def test_on_port_80_a_host_without_its_port_is_served(self):
        try:
            started, at_port = start_watcher("--port", "80")
        except AssertionError as cannot:
            self.skipTest(f"port 80 is not to be had here: {cannot}")
        try:
            self.assertEqual(at_port, 80)
            for arguments, status in [
                    (["-H", "Host: 127.0.0.1"], 200),
                    (["-H", "Host: localhost"], 200),
                    (["-X", "POST", "-H", "Host: localhost", "-H", "Origin: http://localhost"], 200),
                    (["-H", "Host: example.com"], 403),
                    (["-X", "POST", "-H", "Origin: http://localhost:8080"], 403),
            ]:
                with self.subTest(arguments=arguments):
                    path = "/undo" if "POST" in arguments else "/state"
                    self.assertEqual(curl(*arguments, f"http://127.0.0.1{path}")[0], status)
        finally:
            self.assertEqual(stop_watcher(started), 0)

    @unittest.skipIf(SET_CLIPBOARD, "a closed pipe is tried on Linux")
    def test_a_closed_output_pipe_is_said_and_ends_with_status_1(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            started, at_port = start_watcher(stdout=write_end)
        finally:
            os.close(write_end)
        try:
            s, reader = open_events(at_port)
            with s, reader:
                self.assertEqual(next_event(reader)["address"], "#")
                start_afresh()
                copy(THROWS[2])
                next_line()
                # The pages still get the line that could not be written.
                self.assertEqual(next_event(reader)["address"], "#1300.50/-2000.50/@-125.0,-31.2")
            self.assertEqual(started.wait(timeout=WAIT), 1)
            self.assertIn("eyeline-watch: could not write to standard output",
                          started.stderr.read().decode())
        finally:
            stop_watcher(started)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
