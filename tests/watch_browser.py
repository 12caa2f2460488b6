"""Opens the real eyeline-watch's page and overlay in headless Chromium,
the watcher under a virtual X display (Xvfb) and its clipboard set by
xclip, with watch_command.py's helpers: copies show on both with no reload,
against eyeline-hunt's answer to the same address; the page's Undo and New
hunt change the hunt; the overlay paints nothing while no hunt is under way.
Given the full page, eyeline.html, the watcher serves it (--page), and
copies fill its fields, while its settings and corrections become the
watcher's hunt, on standard output, /state and the overlay; it says a new
hunt started by a copy, and that it is reconnecting while refused.
Every process started here is ended by its id (Chromium by its driver,
which this test starts and ends).

Usage: /usr/bin/python3 watch_browser.py EYELINE_WATCH EYELINE_HUNT CHROMIUM CHROMEDRIVER [PAGE]
"""

import base64
import http.server
import threading
import json
import os
import shutil
import struct
import sys
import tempfile
import unittest
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

# Usage: watch_browser.py EYELINE_WATCH EYELINE_HUNT CHROMIUM CHROMEDRIVER [PAGE].
# watch_command.py reads the last two of its arguments as the programs it
# runs, so it is handed only those.
CHROMIUM, CHROMEDRIVER = sys.argv[3], sys.argv[4]
FULL_PAGE = sys.argv[5] if len(sys.argv) > 5 else None
del sys.argv[3:]

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import watch_command as watch  # noqa: E402  (reads EYELINE_WATCH and EYELINE_HUNT)

if FULL_PAGE:
    watch.WATCH_OPTIONS = ["--page", FULL_PAGE]

browser = None
profile = None
tabs = {}  # "overlay" and "page": their window handles


def start_browser(chromium, chromedriver, profile_dir):
    """Headless Chromium as root may run it, calling nowhere."""
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for flag in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--window-size=640,400",
                 "--user-data-dir=" + profile_dir]:
        options.add_argument(flag)
    return webdriver.Chrome(service=Service(chromedriver), options=options)


def setUpModule():
    global browser, profile
    watch.setUpModule()
    profile = tempfile.mkdtemp(prefix="eyeline-watch-chromium-")
    browser = start_browser(CHROMIUM, CHROMEDRIVER, profile)
    browser.get(watch.url("/overlay"))
    tabs["overlay"] = browser.current_window_handle
    browser.switch_to.new_window("tab")
    browser.get(watch.url("/"))
    tabs["page"] = browser.current_window_handle
    if FULL_PAGE:
        wait_until("page", FULL_PAGE_FOLLOWING)
    for tab in tabs:
        # Set at load: still there after the copies means no reload. The
        # count of events heard tells when a view has had a change that
        # leaves it as it was.
        stream = "watcherEvents" if FULL_PAGE and tab == "page" else "events"
        on(tab).execute_script("window.loadedOnce = true; window.heard = 0;"
                               f" {stream}.addEventListener('message', () => {{ window.heard += 1; }})")


def tearDownModule():
    try:
        if browser:
            browser.quit()  # ends Chromium, then the driver by its id
    finally:
        watch.tearDownModule()
        if profile:
            shutil.rmtree(profile, ignore_errors=True)


def on(tab):
    browser.switch_to.window(tabs[tab])
    return browser


def wait_until(tab, script):
    """Waits until `script`, run in the tab, returns something true; returns it."""
    driver = on(tab)
    return WebDriverWait(driver, watch.WAIT).until(lambda d: d.execute_script(script))


def texts(tab, ids):
    """Each element's text, "" for a hidden one, as a player sees it."""
    return on(tab).execute_script(
        "return arguments[0].map((id) => { const e = document.getElementById(id);"
        " return e.hidden ? '' : e.textContent; })", ids)


def throws_listed():
    return on("page").execute_script(
        "return [...document.querySelectorAll('#throws li')].map((li) => li.textContent)")


def rgba_rows(png):
    """The rows of an 8-bit, non-interlaced PNG, as bytes of RGBA (or RGB,
    which has no transparency) per pixel, and the number of channels."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    position, compressed = 8, b""
    while position < len(png):
        length, kind = struct.unpack(">I4s", png[position:position + 8])
        data = png[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", data)
        elif kind == b"IDAT":
            compressed += data
        position += 12 + length
    assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
    channels = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(compressed), width * channels
    rows, above = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride) if kind else ():
            left = row[i - channels] if i >= channels else 0
            up, corner = above[i], above[i - channels] if i >= channels else 0
            if kind == 1:
                guess = left
            elif kind == 2:
                guess = up
            elif kind == 3:
                guess = (left + up) // 2
            else:
                p = left + up - corner
                guess = min((abs(p - left), 0, left), (abs(p - up), 1, up),
                            (abs(p - corner), 2, corner))[2]
            row[i] = (row[i] + guess) & 255
        rows.append(row)
        above = row
    return rows, channels


def painted_pixels():
    """How many pixels of the overlay's tab are not wholly transparent, in
    a screenshot taken over no background, as a stream composites it."""
    driver = on("overlay")
    driver.execute_cdp_cmd("Emulation.setDefaultBackgroundColorOverride",
                           {"color": {"r": 0, "g": 0, "b": 0, "a": 0}})
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
    rows, channels = rgba_rows(base64.b64decode(shot["data"]))
    if channels == 3:
        return sum(len(row) // 3 for row in rows)
    return sum(len(row) // 4 - row[3::4].count(0) for row in rows)


IDLE = """
  const overlay = document.getElementById("overlay");
  const box = document.body.getBoundingClientRect();
  return overlay.hidden && getComputedStyle(overlay).display === "none" && box.height === 0;
"""


@unittest.skipIf(FULL_PAGE, "the compact page is served only without the full one")
class PageAndOverlay(unittest.TestCase):
    def setUp(self):
        watch.start_afresh()
        for tab in tabs:
            wait_until(tab, "return events.readyState === EventSource.OPEN")
        wait_until("page", "return document.querySelectorAll('#throws li').length === 0")
        wait_until("overlay", IDLE)

    def assert_paints_nothing(self):
        # Idle: the box hidden, and nothing under it but a transparent page.
        self.assertTrue(wait_until("overlay", IDLE))
        backgrounds = on("overlay").execute_script(
            "return [document.documentElement, document.body]"
            ".map((e) => getComputedStyle(e).backgroundColor)")
        self.assertEqual(backgrounds, ["rgba(0, 0, 0, 0)"] * 2)
        self.assertEqual(painted_pixels(), 0)

    def test_copies_show_on_the_overlay_and_the_page_with_no_reload(self):
        self.assert_paints_nothing()
        addresses = []
        for n, throw in enumerate(watch.THROWS, 1):
            watch.copy(throw)
            addresses.append(json.loads(watch.next_line())["address"])
            wait_until("page", f"return document.querySelectorAll('#throws li').length === {n}")
            wait_until("overlay", "return !document.getElementById('overlay').hidden")
        say = json.loads(watch.hunt_records(addresses)[-1])["say"]
        self.assertTrue(say["chunk"].startswith("Chunk (100, -139): "))
        self.assertEqual(say["location"], "(1608, -2216)")

        shown = wait_until("overlay", "return document.getElementById('chunk').textContent")
        self.assertEqual(shown, say["chunk"])
        self.assertEqual(texts("overlay", ["chunk", "location", "way", "nether", "next"]),
                         [say["chunk"], say["location"], say["way"], say["nether"],
                          say["dig"] or say["next"]])
        self.assertTrue(on("overlay").find_element(By.ID, "overlay").is_displayed())
        self.assertGreater(painted_pixels(), 0)

        self.assertEqual(throws_listed(), [
            "x 100.50, z 200.50, facing -148.04, pitch -31.20",
            "x 700.50, z 50.50, facing -158.18, pitch -31.20",
            "x 1300.50, z -2000.50, facing -125.0, pitch -31.2"])
        wait_until("page", "return document.getElementById('chunk').textContent !== ''")
        self.assertEqual(
            texts("page", ["heading", "location", "chunk", "otherChunks", "nether", "way", "next"]),
            [say["heading"], say["location"], say["chunk"], say["otherChunks"], say["nether"],
             say["way"], say["next"]])
        # A located hunt has nothing to warn of: the record's fixed texts,
        # kept for a page's refused fields, are not notes.
        self.assertEqual(texts("page", ["notes", "connection"]), ["", ""])
        self.assertEqual(texts("page", ["address"]), ["eyeline.html" + addresses[-1]])
        # No full page here: the page says where it is, and links the hunt.
        self.assertIn("--page", texts("page", ["fullPage"])[0])
        self.assertTrue(on("page").execute_script(
            "return document.getElementById('address').href").endswith(
                "/eyeline.html" + addresses[-1]))
        for tab in tabs:
            self.assertTrue(on(tab).execute_script("return window.loadedOnce === true"), tab)

    def test_undo_and_new_hunt_on_the_page(self):
        for throw in watch.THROWS[:2]:
            watch.copy(throw)
            watch.next_line()
        wait_until("page", "return document.querySelectorAll('#throws li').length === 2")
        on("page").find_element(By.ID, "undo").click()
        self.assertEqual(json.loads(watch.next_line())["address"],
                         "#100.50/200.50/@-148.04,-31.20")
        wait_until("page", "return document.querySelectorAll('#throws li').length === 1")
        self.assertEqual(throws_listed(), ["x 100.50, z 200.50, facing -148.04, pitch -31.20"])
        # One throw: the overlay says where to throw the second.
        one = json.loads(watch.hunt_records(["#100.50/200.50/@-148.04,-31.20"])[0])["say"]
        wait_until("overlay", "return document.getElementById('location').textContent"
                   f" === {json.dumps(one['next'])}")
        self.assertTrue(on("overlay").find_element(By.ID, "overlay").is_displayed())

        on("page").find_element(By.ID, "newHunt").click()
        self.assertEqual(json.loads(watch.next_line())["address"], "#")
        wait_until("page", "return document.querySelectorAll('#throws li').length === 0")
        self.assertEqual(texts("page", ["location", "chunk", "nether", "next"]), [""] * 4)
        self.assert_paints_nothing()

    def test_where_one_stands_before_any_throw_paints_nothing(self):
        # No throw, so no way to give from there: nothing to show yet.
        heard = on("overlay").execute_script("return window.heard")
        watch.copy(watch.copied("overworld", "300.70 64.00 -80.20 12.00 90.00"))
        stand = json.loads(watch.next_line())
        self.assertEqual((stand["address"], stand["stand"]["way"]), ("#", ""))
        wait_until("overlay", f"return window.heard > {heard}")
        self.assert_paints_nothing()
        watch.copy(watch.THROWS[0])
        watch.next_line()
        wait_until("overlay", "return !document.getElementById('overlay').hidden")


# The full page has loaded, and follows the watcher's stream.
FULL_PAGE_FOLLOWING = """
  return document.body.dataset.ready === "yes" && typeof watcherEvents !== "undefined" &&
    watcherEvents !== null && watcherEvents.readyState === EventSource.OPEN;
"""


def state():
    return json.loads(watch.curl(watch.url("/state"))[2])


def line_for(address):
    """The watcher's record line for `address`, the lines before it (the
    hunt as typed key by key) passed over."""
    while True:
        line = watch.next_line()
        if json.loads(line)["address"] == address:
            return line


def page_shows(address):
    """Waits until the page's fields hold the hunt of `address`."""
    wait_until("page", f"return huntAddressOf(location.hash) === {json.dumps(address)}")


def field_values(ids):
    return on("page").execute_script(
        "return arguments[0].map((id) => document.getElementById(id).value)", ids)


def overlay_follows(line):
    """Waits until the overlay shows `line`'s chunk, which must be
    eyeline-hunt's for its address."""
    record = json.loads(line)
    hunt = watch.hunt_records([record["address"]])[0]
    assert watch.without_additions(line).rstrip("\n") == hunt, (line, hunt)
    chunk = json.loads(hunt)["say"]["chunk"]
    wait_until("overlay", f"return document.getElementById('chunk').textContent === {json.dumps(chunk)}")
    return chunk


@unittest.skipUnless(FULL_PAGE, "needs the full page, eyeline.html")
class FullPage(unittest.TestCase):
    def setUp(self):
        # No throws and no settings, remembered by the browser either.
        on("page").execute_script("localStorage.clear()")
        now = state()
        if now["stand"] or not (now["address"] == "#" or now["address"].startswith("#:")):
            watch.post("/reset")
            watch.next_line()
        if state()["address"] != "#":
            watch.post("/address", "--data-binary", "#")
            watch.next_line()
        while not watch.no_more_lines():
            watch.next_line()
        wait_until("page", FULL_PAGE_FOLLOWING)
        page_shows("#")
        self.assertEqual(field_values(["from1-x", "facing1"]), ["", ""])

    def copy_throws(self):
        addresses = []
        for throw in watch.THROWS:
            watch.copy(throw)
            addresses.append(json.loads(watch.next_line())["address"])
        page_shows(addresses[-1])
        return addresses[-1]

    def test_copies_fill_the_page_and_its_version_reaches_the_watcher(self):
        address = self.copy_throws()
        self.assertEqual(field_values(["from1-x", "from1-z", "facing1", "from3-x", "facing3"]),
                         ["100.50", "200.50", "-148.04", "1300.50", "-125.0"])
        chunk = json.loads(watch.hunt_records([address])[0])["say"]["chunk"]
        wait_until("page", f"return document.getElementById('chunk').textContent === {json.dumps(chunk)}")

        Select(on("page").find_element(By.ID, "version")).select_by_value("before1.19")
        line = line_for(address + "/:before1.19")
        self.assertEqual(state()["address"], address + "/:before1.19")
        self.assertTrue(overlay_follows(line).startswith("Chunk (100, -139): "))
        # A copy keeps the version chosen on the page.
        watch.copy(watch.copied("overworld", "1900.50 70.00 -2000.50 126.38 -31.20"))
        added = json.loads(watch.next_line())["address"]
        self.assertTrue(added.endswith("/1900.50/-2000.50/@126.38,-31.20/:before1.19"), added)
        page_shows(added)
        self.assertEqual(on("page").find_element(By.ID, "version").get_attribute("value"),
                         "before1.19")
        for tab in tabs:
            self.assertTrue(on(tab).execute_script("return window.loadedOnce === true"), tab)

    def test_a_field_corrected_and_a_throw_removed_on_the_page_are_the_watchers(self):
        self.copy_throws()
        field = on("page").find_element(By.ID, "from1-x")
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys("101.50")
        corrected = "#101.50/200.50/@-148.04,-31.20/700.50/50.50/@-158.18,-31.20"
        line_for(corrected + "/1300.50/-2000.50/@-125.0,-31.2")
        self.assertEqual(state()["address"], corrected + "/1300.50/-2000.50/@-125.0,-31.2")
        self.assertEqual(field_values(["from1-x"]), ["101.50"])

        on("page").find_element(By.CSS_SELECTOR, "#throw3 .remove-throw").click()
        overlay_follows(line_for(corrected))
        self.assertEqual(state()["address"], corrected)
        # Undo at the watcher: the page follows it back to one throw.
        watch.post("/undo")
        page_shows(json.loads(watch.next_line())["address"])
        self.assertEqual(field_values(["from1-x", "from2-x"]), ["101.50", ""])


    def test_a_new_hunt_started_by_a_copy_is_said_until_undone(self):
        self.copy_throws()
        watch.copy(watch.copied("overworld", "1900.50 70.00 -2000.50 126.38 -31.20"))
        pinned = json.loads(watch.next_line())
        self.assertEqual((pinned["pin"], pinned["note"]), ("pinned", ""))
        page_shows(pinned["address"])
        self.assertEqual(texts("page", ["watch-note"]), [""])

        # Far from the pin: a new hunt, said where the fields were emptied.
        watch.copy(watch.copied("overworld", "4000.50 70.00 4000.50 -150.00 -31.20"))
        fresh = json.loads(watch.next_line())
        self.assertTrue(fresh["startedByCopy"])
        self.assertTrue(fresh["note"].startswith("A new hunt: "), fresh["note"])
        page_shows(fresh["address"])
        self.assertEqual(texts("page", ["watch-note"]), [fresh["note"]])

        # Undo at the watcher: the pinned hunt back, and nothing said.
        watch.post("/undo")
        self.assertEqual(json.loads(watch.next_line())["address"], pinned["address"])
        page_shows(pinned["address"])
        wait_until("page", "return document.getElementById('watch-note').hidden")


@unittest.skipUnless(FULL_PAGE, "needs the full page, eyeline.html")
class FullPageReconnecting(unittest.TestCase):
    def test_the_page_says_reconnecting_while_refused_and_follows_once_back(self):
        address = "#100.50/200.50/@-148.04,-31.20/700.50/50.50/@-158.18,-31.20"
        hunt = json.loads(watch.hunt_records([address])[0])
        record = json.dumps({"address": address, "stand": None, "throws": [],
                             "startedByCopy": False, "note": "", **hunt})
        flaky = FlakyWatcher(record, refusals=0, let_through=False)
        browser.switch_to.new_window("tab")
        tabs["flaky"] = browser.current_window_handle
        try:
            browser.get(flaky.url("/"))
            said = wait_until("flaky", "return document.getElementById('watch-connection').textContent")
            self.assertIn("Reconnecting", said)
            self.assertTrue(browser.find_element(By.ID, "watch-connection").is_displayed())
            flaky.let_through.set()
            wait_until("flaky", f"return huntAddressOf(location.hash) === {json.dumps(address)}")
            wait_until("flaky", "return document.getElementById('watch-connection').hidden")
            self.assertGreater(flaky.asked, 1)
            self.assertEqual(browser.execute_script(
                "return document.getElementById('from2-x').value"), "700.50")
        finally:
            browser.close()
            del tabs["flaky"]
            on("page")
            flaky.close()


class FlakyWatcher:
    """Serves the watcher's page and overlay as they are, with an event
    stream that answers 503 to its first `refusals` requests, and to every
    one until `let_through` is set, and then one record, held open: a
    stand-in for a watcher whose streams were full."""

    def __init__(self, record, refusals, let_through=True):
        pages = {"/": watch.curl(watch.url("/"))[2], "/overlay": watch.curl(watch.url("/overlay"))[2]}
        self.asked = 0
        self.stop = threading.Event()
        self.let_through = threading.Event()
        if let_through:
            self.let_through.set()
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                if self.path in pages:
                    body = pages[self.path].encode()
                    self.send_response(200)
                    self.send_header("Content-Type", "text/html; charset=utf-8")
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                    return
                outer.asked += 1
                if outer.asked <= refusals or not outer.let_through.is_set():
                    self.send_error(503, "Too many event streams.")
                    return
                self.send_response(200)
                self.send_header("Content-Type", "text/event-stream")
                self.end_headers()
                self.wfile.write(b"data: " + record.encode() + b"\n\n")
                self.wfile.flush()
                outer.stop.wait(watch.WAIT * 4)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, path):
        return f"http://127.0.0.1:{self.server.server_address[1]}{path}"

    def close(self):
        self.stop.set()
        self.server.shutdown()
        self.server.server_close()


@unittest.skipIf(FULL_PAGE, "the compact page and the overlay, as the watcher serves them without the full one")
class Reconnecting(unittest.TestCase):
    def test_the_page_and_the_overlay_come_back_after_503(self):
        address = "#100.50/200.50/@-148.04,-31.20/700.50/50.50/@-158.18,-31.20"
        hunt = json.loads(watch.hunt_records([address])[0])
        record = json.dumps({"address": address, "stand": None, "throws": [],
                             "startedByCopy": False, "note": "", **hunt})
        for path in ["/", "/overlay"]:
            with self.subTest(path=path):
                flaky = FlakyWatcher(record, refusals=2)
                browser.switch_to.new_window("tab")
                tabs["flaky"] = browser.current_window_handle
                try:
                    browser.get(flaky.url(path))
                    shown = wait_until("flaky",
                                       "return document.getElementById('location').textContent")
                    self.assertTrue(shown.startswith(hunt["say"]["location"]), shown)
                    self.assertEqual(flaky.asked, 3)
                    if path == "/":
                        self.assertEqual(texts("flaky", ["connection"]), [""])
                    else:
                        # Nothing said of the connection on stream.
                        self.assertNotIn("onnect", browser.find_element(By.ID, "overlay").text)
                finally:
                    browser.close()
                    del tabs["flaky"]
                    on("page")
                    flaky.close()

if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
