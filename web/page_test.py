"""The browser page in headless Chromium, checked against the console.

Usage: page_test.py PAGE EYELINE [-k NAME]   (-k: only the tests whose names hold NAME)
       page_test.py --measure PAGE [OTHER...]
                                      (size, load time, and typed key by key: each key's
                                       time to the next frame and the last key's to the
                                       painted answer; nothing checked. OTHER pages, an
                                       older build say, are typed into turn about with
                                       PAGE, so that each meets the same load)

PAGE is the built eyeline.html, EYELINE the console program built from the
same sources, with eyeline-hunt built beside it. The page is served from a local server that records every
request, so that a request for anything but the page itself shows.

Needs Debian's chromium, chromium-driver and python3-selenium (for
/usr/bin/python3).
"""

import base64
import functools
import http.server
import itertools
import json
import math
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from urllib.parse import quote
from concurrent.futures import ThreadPoolExecutor

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.print_page_options import PrintOptions
from selenium.webdriver.support.ui import Select, WebDriverWait

PAGE = os.path.abspath(sys.argv[2] if sys.argv[1:2] == ["--measure"] else sys.argv[1])
EYELINE = None if sys.argv[1:2] == ["--measure"] else sys.argv[2]
EYELINE_HUNT = None if EYELINE is None else os.path.join(
    os.path.dirname(os.path.abspath(EYELINE)), "eyeline-hunt" + os.path.splitext(EYELINE)[1])

# The page's two questions of a throw, with the throw's ordinal: the first
# the console's own, the second asking for the block a player notes (the
# console asks where the eye landed).
ASKED = ["From where did you throw the %s eye of ender?",
         "Above which block did the %s eye of ender hover?"]
QUESTIONS = [question % n for n in ["first", "second"] for question in ASKED]
MAX_THROWS = 20
REFUSAL = "Please enter a number, such as 120 or -45.5."
# The coordinate fields, four to a throw, in the console's order.
FIELDS = "#throw-list .pair input"
# The pause in typing after which the page brings what to do next into view.
ADVICE_AFTER_MS = 1000
# Records on the page's clock when a field changed, when one was left, and
# when the page moved itself (by scrollBy, its one way to move).
SCROLL_RECORDER = (
    "window.changedAt = []; window.leftAt = []; window.movedAt = [];"
    "const change = () => changedAt.push(performance.now());"
    "document.addEventListener('input', change, true);"
    "document.addEventListener('paste', change, true);"
    "document.addEventListener('focusout', () => leftAt.push(performance.now()), true);"
    "const scrollBy = window.scrollBy.bind(window);"
    "window.scrollBy = (...by) => { movedAt.push(performance.now()); scrollBy(...by); };")
NO_CROSSING = [
    "The stronghold cannot be located: the two sight lines do not cross at one point.",
    "Check the coordinates, or make the second throw from a spot well away from the first sight line.",
]
WORKED = ["100", "200", "110", "193", "900", "400", "905", "389"]
# What the page says the console answers for two throws.
CONSOLE_ANSWERS = ("For these numbers the eyeline console program answers %s, where the sight "
                   "lines through the numbers as typed cross.")
CONSOLE_NO_LOCATION = ("For these numbers the eyeline console program finds no location: the "
                       "sight lines through the numbers as typed do not cross at one point.")
# The page's own estimate for the worked example.
WORKED_ESTIMATE = "(1425.91, -738.965)"
# What the page says after a first throw alone: the worked example's.
FIRST_ALONE = {
    "next": "Next, throw an eye from (354.147, -343.249) or from (698.224, 148.29): "
            "600 blocks from where you threw the first eye, turned 30\u00b0 to the "
            "left of where it flew (facing -155.0\u00b0) or to the right (facing "
            "-95.0\u00b0).",
    "next-farther": "Or, to need slightly fewer eyes on average, walk 1000 "
                    "blocks turned 30\u00b0 to the left, to (523.244, -705.749) (facing "
                    "-155.0\u00b0), or to the right, to (1096.71, 113.483) (facing "
                    "-95.0\u00b0)."}
# The console's answer for the worked example.
WORKED_CONSOLE = "(1406.67, -714.667)"
# A third and a fourth throw that fit the worked example's.
THIRD = ["1300.25", "-400.5", "1304", "-412"]
FOURTH = ["1600.75", "-700.25", "1589", "-704"]
# A fifth throw from beside the two chunks that the fourth left, across
# them: with the version from 1.19 on (PINNING_VERSION), it pins the
# stronghold, which needs the same chunk over the pin's chance with either
# version's block.
FIFTH = ["1482.43", "-709.57", "1473", "-719"]
PINNING_VERSION = "#:from1.19"
LONGEST = "0" * 997 + "100"
# What a field beyond the world's edge says.
BEYOND_EDGE = ("This lies beyond the world's edge: the world ends 30,000,000 blocks from its "
               "centre.")
# Two throws noted by facing, as copied with their pitch, and a third that
# pins the stronghold once the game's version is known.
TWO_FACINGS = "1100.500/-1900.500/@-15.73,-31.50/1700.200/-1300.700/@26.72,-31.50"
THIRD_FACING = "1300.100/-900.300/@-39.88,-31.50"
THREE_FACINGS = TWO_FACINGS + "/" + THIRD_FACING
# Four facings pinned to chunk (95, -60), whose target block is (1520, -960)
# whichever the version, and each one's error against it (by hand, the
# facings and spots as single floats: the facing minus the bearing from
# the spot to the block).
FOUND_FACINGS = ("20.000/-60.000/@-121.0/311.474/-583.847/@-107.4/1328.698/-1053.498/@-64.2/"
                 "1506.549/-998.371/@-19.6")
FOUND_ERRORS = [-0.0362434679265, -0.111278323288, -0.246874258319, -0.281744786541]
# Once pinned: the block to dig at, and what Copy gives.
PINNED_ESTIMATE = "(1440, -752)"
DIG = "Dig down at block (1440, -752), in chunk (90, -47)."


def beyond_edge(entry):
    """Whether the page leaves an entry out as beyond the world's edge
    (the console takes it)."""
    try:
        return abs(float(entry)) > 30000000
    except ValueError:
        return False

# Throws as typed: (name, eight entries). Each goes through the console and
# the page, whose printed locations must be the same text.
THROWS = [
    ("worked example", WORKED),
    ("exact crossing", "0 0 1 1 10 0 9 1".split()),
    ("z from the rounded x", "-1319 1327 -1318 1356 -2779 1326 -2776 1319".split()),
    ("swapped throws, z in one order", "4969 897 4968 910 3841 -2438 3842 -2424".split()),
    ("swapped throws, z in the other", "3841 -2438 3842 -2424 4969 897 4968 910".split()),
    ("due north", "-150 0 -150 5 0 0 1 1".split()),
    ("due south, second throw", "0 0 1 1 37.5 9 37.5 -20".split()),
    ("exponent notation", "0 0 1 1 2469134 0 2469133 1".split()),
    # Throws whose crossing, worked out in doubles, prints other digits.
    ("doubles differ: z", "2969.69995 2732.69995 2970 2729 3316.30005 2325.30005 3316 2330".split()),
    ("doubles differ: z, near", "-2831.3999 -795.400024 -2833 -795 -3233.7998 -3.30004883 -3224 -6".split()),
    ("doubles differ: x", "-435.200012 2242 -440 2240 54.7999878 2157 45 2157".split()),
    ("doubles differ: z, close by", "1251.19995 2239.6001 1245 2247 1881.09998 1637.30005 1878 1642".split()),
    ("doubles differ: x and z", "575.299988 646.299988 586 657 796.099976 130.099976 797 127".split()),
    ("doubles differ: far out",
     "-13600945 -25026600 -13600940 -25026588 6631390 28082310 6631386.5 28082300".split()),
    ("parallel lines", "0 0 1 1 0 5 1 6".split()),
    ("the same line twice", "0 0 1 1 2 2 3 3".split()),
    ("a throw whose spots coincide", "3 4 3 4 10 0 9 1".split()),
    ("both lines north-south", "0 0 0 1 5 0 5 1".split()),
    ("crossing beyond float range", "0 0 1 0 0 3e38 3e38 2.9e38".split()),
]

# Entries at the first x, the other seven from the worked example.
REFUSED_ENTRIES = ["100abc", "1,5", "0x10", "0x1p3", "inf", "nan", "-infinity", "1e39", "1e",
                   ".", "abc", "0" + LONGEST, "7" * 5000, "7" * 3000000, "5\x00abc", "\x00"]
ACCEPTED_ENTRIES = ["-0", ".5", "-1.5e2", "+100", "100.", "1e-50", LONGEST, "  250  ",
                    "3.4028235e38", "1.4e-45", "30000000", "-3e7", "30000000.5"]


def ordinal(n):
    """The word the page numbers throw n (from 1) with."""
    words = ["first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth",
             "ninth", "tenth"]
    return words[n - 1] if n <= len(words) else "%dth" % n  # 11th to 20th alike


def fragment(entries):
    return "#" + "/".join(entries)


def console(entries):
    """What the console prints as the answer: the location, the no-crossing
    sentences, or None when it never got eight numbers."""
    result = subprocess.run([EYELINE], input=(" ".join(entries) + " bye\n").encode(),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    out = result.stdout.decode()
    found = re.search(r"The stronghold is located at:\n\n     (\(.*\))\.  Enjoy!\n", out)
    if found:
        return found.group(1)
    if NO_CROSSING[0] in out:
        return " ".join(NO_CROSSING)
    return None


def hunt_record(address):
    """eyeline-hunt's answer to an address: the record the page shows for it."""
    done = subprocess.run([EYELINE_HUNT], input=(address + "\n").encode(),
                          stdout=subprocess.PIPE, timeout=60, check=True)
    return done.stdout.decode().rstrip("\n")


def consoles(table):
    # Side by side: each run pays for the console's pause.
    with ThreadPoolExecutor(max_workers=4) as pool:
        return list(pool.map(console, table))


class RecordingServer:
    """Serves the page's folder on loopback and records each request's path."""

    def __init__(self, folder):
        self.paths = []
        recorder = self.paths

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                recorder.append(self.path)

        handler = functools.partial(Handler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]

    def close(self):
        self.server.shutdown()


def start_browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    # Root needs --no-sandbox; the rest keeps Chromium from calling home.
    for flag in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--window-size=1200,900"]:
        options.add_argument(flag)
    options.add_argument("--user-data-dir=" + tempfile.mkdtemp(prefix="eyeline-chromium-"))
    # Every request the page makes, to any address, is in the performance log.
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = RecordingServer(os.path.dirname(PAGE))
        cls.browser = start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.close()

    def open(self, url=None):
        self.browser.get(url or self.server.url + os.path.basename(PAGE))
        self.wait_until_ready()

    def wait_until_ready(self):
        WebDriverWait(self.browser, 30).until(
            lambda b: b.execute_script("return document.body.dataset.ready === 'yes'"))

    def inputs(self):
        return self.browser.find_elements(By.CSS_SELECTOR, FIELDS)

    def fill(self, entries, leave=True):
        """Sets the fields as if typed (and left), faster than key by key,
        with as many throws shown as the entries fill (two at least)."""
        self.browser.execute_script(
            "var entries = arguments[0], leave = arguments[1];"
            "var wanted = Math.max(2, Math.ceil(entries.length / 4));"
            "var throws = function () { return document.querySelectorAll('.throw').length; };"
            "while (throws() < wanted) document.getElementById('add-throw').click();"
            "while (throws() > wanted) {"
            "  var buttons = document.querySelectorAll('.remove-throw');"
            "  buttons[buttons.length - 1].click(); }"
            "var inputs = document.querySelectorAll('#throw-list .pair input');"
            "entries.forEach(function (text, i) {"
            "  inputs[i].value = text; inputs[i].dispatchEvent(new Event('input'));"
            "  if (leave) inputs[i].dispatchEvent(new Event('blur')); });",
            list(entries), leave)
        self.settle()  # the answer follows, as it does the keys

    def values(self):
        return [field.get_attribute("value") for field in self.inputs()]

    def settle(self):
        """Lets the page finish what the last change set going: the answer
        follows the keystroke (or the address), worked out in a worker or
        after the keystroke's frame."""
        for _ in range(2):
            self.browser.execute_async_script("setTimeout(arguments[0], 0);")
        self.browser.execute_async_script(
            "const done = arguments[0];"
            "const answered = () => document.body.dataset.pending === 'yes'"
            "  ? setTimeout(answered, 5) : done();"
            "answered();")

    def shown(self, element_id):
        self.settle()
        return self.browser.find_element(By.ID, element_id).is_displayed()

    def said(self, element_id):
        """An element's text once the answer has settled; None while it is hidden."""
        self.settle()
        element = self.browser.find_element(By.ID, element_id)
        return element.text if element.is_displayed() else None

    def answer(self):
        """What the page says the console answers, in the console's terms:
        its location, or the no-crossing sentences; None where the page says
        nothing of the console (anything but two complete throws)."""
        sentence = self.said("console")
        if sentence is None:
            return None
        if sentence == CONSOLE_NO_LOCATION:
            return " ".join(NO_CROSSING)
        found = re.fullmatch(re.escape(CONSOLE_ANSWERS).replace("%s", r"(\(.*\))"), sentence)
        self.assertIsNotNone(found, sentence)
        return found.group(1)

    def estimate(self):
        """The page's own most likely location, or None when it gives none."""
        return self.said("location")

    def refusals(self):
        """What each field says of its entry, in the fields' order."""
        return self.browser.execute_script(
            "return Array.prototype.map.call(document.querySelectorAll('#throw-list .pair input'), function (e) {"
            "  return document.getElementById(e.id + '-refusal').textContent; });")

    def refusal(self, i):
        return self.browser.find_element(By.ID, self.inputs()[i].get_attribute("id") + "-refusal").text

    def wait_until_still(self):
        """Until the page is still: its answer shown, and the pause after which
        it brings the advice into view passed on its own timers, so that a
        move it was to make is made, however slow the machine."""
        self.settle()
        self.browser.execute_async_script(
            "const pause = arguments[0], done = arguments[1];"
            "setTimeout(() => requestAnimationFrame(() => setTimeout(done, 0)), pause);",
            ADVICE_AFTER_MS)
        self.settle()

    def paste(self, i, text):
        """Pastes text into field i, as the browser would; says whether the
        page took the paste over (True) or left it to the browser."""
        return not self.browser.execute_script(
            "var data = new DataTransfer(); data.setData('text/plain', arguments[1]);"
            "var input = document.querySelectorAll('#throw-list .pair input')[arguments[0]]; input.focus();"
            "return input.dispatchEvent(new ClipboardEvent('paste',"
            "    {clipboardData: data, bubbles: true, cancelable: true}));", i, text)

    def assert_throws(self, count):
        """The page shows `count` throws' fields, each named and asked as its
        throw's number says, and a Remove button on each once there are three."""
        inputs = self.inputs()
        self.assertEqual(len(inputs), 4 * count)
        shown = self.browser.execute_script(
            "return Array.prototype.map.call(document.querySelectorAll('#throw-list .pair input'), function (e) {"
            "  return [e.id, e.closest('fieldset').querySelector('legend').textContent,"
            "          e.getAttribute('enterkeyhint')]; });")
        points = ["where you threw it", "the block it hovered above"]
        for i, (field, (field_id, legend, hint)) in enumerate(zip(inputs, shown)):
            n, point, axis = i // 4 + 1, i // 2 % 2, "xz"[i % 2]
            with self.subTest(field=i):
                self.assertEqual(field_id, "%s%d-%s" % (["from", "eye"][point], n, axis))
                self.assertEqual(legend, ASKED[point] % ordinal(n))
                # What a screen reader calls it: not just "x:" or "z:".
                self.assertEqual(field.accessible_name,
                                 "%s throw, %s, %s" % (ordinal(n), points[point], axis))
                # A phone's Enter key says where it goes.
                self.assertEqual(hint, "done" if i == len(inputs) - 1 else "next")
        removes = self.browser.find_elements(By.CLASS_NAME, "remove-throw")
        self.assertEqual([button.text for button in removes],
                         ["Remove the %s throw" % ordinal(n) for n in range(1, count + 1)]
                         if count > 2 else [])
        self.assertEqual(self.shown("add-throw"), count < MAX_THROWS)

    def test_worked_example_typed_key_by_key(self):
        self.open()
        inputs = self.inputs()
        self.assertEqual(len(inputs), 8)  # two throws to begin with
        inputs[0].click()
        for n, entry in enumerate(WORKED):
            # No location before both throws hold all their numbers; with the
            # first throw in, where to throw the second, also while it is
            # typed; else a wait.
            self.assertIsNone(self.answer())
            self.assertIsNone(self.estimate())
            alone = n >= 4
            self.assertEqual(self.said("next") is not None, alone)
            self.assertEqual(self.shown("waiting"), not alone)
            active = self.browser.switch_to.active_element
            active.send_keys(entry)
            active.send_keys(Keys.ENTER)  # Enter moves to the next field
        self.assertEqual(self.answer(), WORKED_CONSOLE)
        self.assertEqual(self.estimate(), WORKED_ESTIMATE)
        self.assertEqual(self.said("heading"), "The stronghold is most likely at:")
        self.assertFalse(self.shown("waiting"))
        # Any change shows at once, with no button to press.
        inputs[7].send_keys(Keys.BACKSPACE)
        self.assertEqual(self.answer(), console(WORKED[:7] + ["38"]))
        # 362 blocks from where it was thrown: no eye flies so far.
        self.assertIsNone(self.estimate())
        self.assertTrue(self.said("disagreement").startswith(
            "The second throw has its hover block too near or too far"))

    def test_fields_questions_and_labels(self):
        self.open()
        self.assert_throws(2)  # two throws to begin with
        inputs = self.inputs()
        legends = [e.text for e in self.browser.find_elements(By.TAG_NAME, "legend")]
        self.assertEqual(legends, QUESTIONS)
        self.fill(WORKED)  # the Copy button shows with the answer
        self.assertEqual(self.browser.find_element(By.ID, "copy-location").accessible_name,
                         "Copy the stronghold's location")
        for i, field in enumerate(inputs):
            with self.subTest(field=i):
                self.assertEqual(field.get_attribute("type"), "text")
                label = self.browser.find_element(By.CSS_SELECTOR,
                                                  "label[for='%s']" % field.get_attribute("id"))
                self.assertEqual(label.text, "x:" if i % 2 == 0 else "z:")
        # Tab walks the eight fields in the console's order, by way of each
        # throw's choice of how its eye was noted.
        inputs[0].click()
        for i in range(1, 8):
            self.browser.switch_to.active_element.send_keys(Keys.TAB)
            if i % 4 == 2:
                self.assertEqual(self.browser.switch_to.active_element.get_attribute("id"),
                                 "kind%d" % (i // 4 + 1))
                self.browser.switch_to.active_element.send_keys(Keys.TAB)
            self.assertEqual(self.browser.switch_to.active_element.get_attribute("id"),
                             inputs[i].get_attribute("id"))

    def test_adding_and_removing_throws(self):
        self.open()
        self.fill(WORKED)
        add = self.browser.find_element(By.ID, "add-throw")
        self.assertEqual(add.text, "Add a throw")
        add.click()
        # A blank throw below the others, to type in at once; blank, it
        # changes no answer.
        self.assert_throws(3)
        self.assertEqual(self.values(), WORKED + [""] * 4)
        self.assertEqual(self.browser.switch_to.active_element.get_attribute("id"), "from3-x")
        self.assertEqual(self.estimate(), WORKED_ESTIMATE)
        self.assertEqual(self.answer(), WORKED_CONSOLE)
        self.assertIsNone(self.said("unfinished"))
        for entry in THIRD:
            self.browser.switch_to.active_element.send_keys(entry, Keys.ENTER)
        self.assertEqual(self.said("spread"),
                         "9 times in 10 it lies within 163 blocks of this point.")
        self.assertIsNone(self.answer())  # the console takes two throws, no more
        WebDriverWait(self.browser, 5).until(
            lambda b: b.current_url.endswith(fragment(WORKED + THIRD)))
        add.click()
        self.fill(WORKED + THIRD + FOURTH)
        self.assert_throws(4)
        WebDriverWait(self.browser, 5).until(
            lambda b: b.current_url.endswith(fragment(WORKED + THIRD + FOURTH)))
        # Removing the third moves the fourth up into its fields.
        self.browser.find_elements(By.CLASS_NAME, "remove-throw")[2].click()
        self.assert_throws(3)
        self.assertEqual(self.values(), WORKED + FOURTH)
        self.assertEqual(self.browser.switch_to.active_element.get_attribute("id"), "add-throw")
        WebDriverWait(self.browser, 5).until(
            lambda b: b.current_url.endswith(fragment(WORKED + FOURTH)))
        moved_up = self.estimate()
        self.assertNotIn(moved_up, [None, WORKED_ESTIMATE])
        # A throw added again is blank: nothing of the one removed is left.
        add.click()
        self.assertEqual(self.values(), WORKED + FOURTH + [""] * 4)
        self.assertEqual(self.estimate(), moved_up)
        self.assertIsNone(self.said("unfinished"))
        for _ in range(2):
            self.browser.find_elements(By.CLASS_NAME, "remove-throw")[-1].click()
        self.assert_throws(2)
        self.assertEqual(self.estimate(), WORKED_ESTIMATE)
        self.assertEqual(self.answer(), WORKED_CONSOLE)
        # The same three throws opened afresh give what the moved-up one gave.
        self.browser.get("about:blank")
        self.open(self.server.url + os.path.basename(PAGE) + fragment(WORKED + FOURTH))
        self.assertEqual(self.estimate(), moved_up)
        # Up to twenty throws, numbered on past the tenth.
        self.fill([""] * 4 * MAX_THROWS)
        self.assert_throws(MAX_THROWS)

    def test_any_throw_can_be_removed(self):
        # The first throw may be the one noted wrongly: with three throws or
        # more, each has its Remove, and the others keep their entries, their
        # kind and their order, in the fields and in the address.
        first, facing, third = "100/200/110/193", "900.5/400.5/@-155.6", "/".join(THIRD)
        # (the throw removed, from 1; the address after)
        cases = [
            (1, facing + "/" + third),
            (2, first + "/" + third),
            (3, first + "/" + facing),
        ]
        throws = ("return Array.prototype.map.call(document.querySelectorAll('.throw'),"
                  "  function (t) { return [t.querySelector('select').value].concat("
                  "    Array.prototype.map.call(t.querySelectorAll('input'),"
                  "      function (e) { return e.value; })); });")
        removes = lambda: [b.text for b in self.browser.find_elements(By.CLASS_NAME, "remove-throw")]
        for removed, after in cases:
            with self.subTest(removed=removed):
                self.browser.get("about:blank")
                self.open(self.server.url + os.path.basename(PAGE) + "#" + "/".join(
                    [first, facing, third]))
                self.assertEqual(removes(), ["Remove the %s throw" % ordinal(n) for n in [1, 2, 3]])
                self.browser.find_elements(By.CLASS_NAME, "remove-throw")[removed - 1].click()
                self.assertEqual(removes(), [])  # two throws are the fewest
                WebDriverWait(self.browser, 5).until(
                    lambda b: b.current_url.endswith("#" + after))
                # The page shows what the address now holds, as it opens.
                shown = [self.browser.execute_script(throws), self.said("answer")]
                self.browser.get("about:blank")
                self.open(self.server.url + os.path.basename(PAGE) + "#" + after)
                self.assertEqual([self.browser.execute_script(throws), self.said("answer")],
                                 shown)

    def test_instructions_are_the_pages_own(self):
        # How to craft an eye is the console's, word for word.
        result = subprocess.run([EYELINE], input=b"", stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=60)
        box = result.stdout.decode().split("*" * 62)[1]
        steps = box.split("INSTRUCTIONS FOR USE:")[1].split(" 2. ")[0]
        console_words = " ".join(line.strip(" *") for line in steps.splitlines()).split()
        recipe = " ".join(console_words[console_words.index("These"):])
        self.open()
        page = self.browser.find_element(By.ID, "instructions")
        steps = [li.text for li in page.find_elements(By.TAG_NAME, "li")]
        self.assertIn(recipe, " ".join(steps[0].split()))
        # The rest is the page's own hunt, which may take more than two
        # throws, and holds for every version of the game: the console's
        # "repeat steps 2 and 3" and "3 strongholds" do not.
        text = " ".join(page.text.split())
        self.assertNotRegex(text, r"\bsteps? \d")
        self.assertNotRegex(text, r"\d+ strongholds")

    def test_throws_give_the_consoles_answers(self):
        expected = consoles([entries for _, entries in THROWS])
        self.open()
        for (name, entries), want in zip(THROWS, expected):
            with self.subTest(name):
                self.assertIsNotNone(want)
                self.fill(entries)
                # Beyond the world's edge the page gives no answer; the console does.
                beyond = any(beyond_edge(e) for e in entries)
                self.assertEqual(self.answer(), None if beyond else want)

    def test_refusals_and_acceptances_are_the_consoles(self):
        entries = REFUSED_ENTRIES + ACCEPTED_ENTRIES
        expected = consoles([[entry.strip()] + WORKED[1:] for entry in entries])
        self.open()
        for entry, want in zip(entries, expected):
            with self.subTest(entry=entry[:20]):
                refused = entry in REFUSED_ENTRIES
                self.assertEqual(want is None, refused)  # the console agrees
                # A number beyond the world's edge, which the console takes,
                # the page leaves out, saying why.
                beyond = beyond_edge(entry)
                self.fill([entry] + WORKED[1:])
                self.assertEqual(self.refusal(0),
                                 REFUSAL if refused else BEYOND_EDGE if beyond else "")
                self.assertEqual(self.inputs()[0].get_attribute("aria-invalid"),
                                 "true" if refused or beyond else "false")
                self.assertEqual(self.answer(), None if beyond else want)

    def test_the_worlds_edge(self):
        # A position or hover block beyond 30,000,000 in x or z is no place
        # in the world: that throw gives no answer, and its field says why.
        # (entries, the field beyond the edge)
        cases = [
            (["30000001"] + WORKED[1:], 0),
            (WORKED[:3] + ["-4e7"] + WORKED[4:], 3),
            (WORKED[:4] + ["1e30"] + WORKED[5:], 4),
            (WORKED[:6] + ["-30000000.5", WORKED[7]], 6),
        ]
        self.open()
        for entries, beyond in cases:
            with self.subTest(entries=entries):
                self.fill(entries)
                self.assertEqual(self.refusals(),
                                 [BEYOND_EDGE if i == beyond else "" for i in range(8)])
                self.assertEqual(self.inputs()[beyond].get_attribute("aria-invalid"), "true")
                self.assertIsNone(self.estimate())
                self.assertIsNone(self.answer())
                self.assertEqual(self.said("unfinished"), (
                    "The %s throw is left out of the answer: its field says why a number in it "
                    "is refused." % ordinal(beyond // 4 + 1)))
                # At the edge itself, the field takes it.
                self.fill(entries[:beyond] + ["3e7" if beyond % 2 else "-3e7"]
                          + entries[beyond + 1:])
                self.assertEqual(self.refusals(), [""] * 8)
        # A facing is no place: it counts turns, up to where its hundredths
        # are lost.
        self.fill(WORKED)
        Select(self.browser.find_element(By.ID, "kind2")).select_by_value("facing")
        facing = self.browser.find_element(By.ID, "facing2")
        for text, refused in [("360", False), ("-360", False), ("360.5", False),
                              ("30000001", True), ("131072", True)]:
            with self.subTest(facing=text):
                facing.clear()
                facing.send_keys(text, Keys.TAB)
                self.settle()
                self.assertEqual(facing.get_attribute("aria-invalid"),
                                 "true" if refused else "false")
                self.assertEqual(self.browser.find_element(By.ID, "facing2-refusal").text != "",
                                 refused)

    def test_refusal_shows_once_the_field_is_left_and_goes_when_mended(self):
        self.open()
        first = self.inputs()[0]
        first.click()
        first.send_keys("100abc")
        self.assertEqual(self.refusal(0), "")  # not while still typing
        first.send_keys(Keys.TAB)
        self.assertEqual(self.refusal(0), REFUSAL)
        first.click()
        for _ in range(3):
            first.send_keys(Keys.BACKSPACE)
        self.assertEqual(self.refusal(0), "")
        self.fill([""] + WORKED[1:])
        self.assertIsNone(self.answer())  # an empty field is not refused, but no answer
        self.assertEqual(self.refusal(0), "")

    def test_answer_is_announced_once_typing_settles(self):
        # A field typed key by key, as a player mends it: each step shows at
        # once, but only the settled answer is read out, once typing pauses or
        # at once when the field is left: every part of it shown, in the
        # page's order, and nothing of the console's answer.
        located = ["heading", "location", "spread", "nether", "way", "next"]
        # (name, entries before, the field typed in, its keys, seconds between
        # keys, what is read out)
        cases = [
            ("worked example, mended", WORKED[:7], 7,
             ["389", ".0", Keys.BACKSPACE, Keys.BACKSPACE], 0, located),
            ("a slow typist, a key every 0.9 s", WORKED[:7], 7, ["3", "8", "9"], 0.9, located),
            ("the field left", WORKED[:7], 7, ["389", Keys.TAB], 0, located),
            ("close and square", "1000 0 1012 0 1500 -500 1500".split(), 7, ["-48", "8"], 0,
             located),
            ("crossing behind both throws", "0 0 12 0 0 5 12".split(), 7, ["6"], 0,
             located + ["behind-warning"]),
            ("cannot be pinned down, crossing behind the first throw",
             "0 0 12 0 -10 10 -10".split(), 7, ["-2"], 0,
             ["unpinned", "next", "behind-warning"]),
            ("eyes nearer than a flight, apart", "0 0 1 1 10 0 9".split(), 7, ["1"], 0,
             ["unpinned", "next"]),
            ("a first throw alone", WORKED[:3], 3, ["193"], 0, ["next", "next-farther"]),
            # The answer itself is as it was, and was read: only what is new.
            ("a third throw begun", WORKED + [""] * 4, 8, ["1300.25"], 0, ["unfinished"]),
            # The warning that leaves a throw out stands just above what to
            # do next, and is read there.
            ("a third throw that does not fit", WORKED + "1300.25 400.5 1304".split(), 11,
             ["412"], 0, located[:-1] + ["disagreement", "next"]),
        ]
        for name, before, typed, keys, pause, read in cases:
            with self.subTest(name):
                self.open()
                # Not the answer itself, which changes at every keystroke.
                self.assertIsNone(
                    self.browser.find_element(By.ID, "answer").get_attribute("aria-live"))
                self.fill(before)
                self.settle()
                self.browser.execute_script(
                    "window.announcements = 0;"
                    "new MutationObserver(function (records) {"
                    "  window.announcements += records.length;"
                    "}).observe(document.getElementById('announcement'),"
                    "           {childList: true, characterData: true, subtree: true});")
                field = self.inputs()[typed]
                field.click()
                for n, key in enumerate(keys):
                    if n > 0:
                        time.sleep(pause)
                    field.send_keys(key)
                texts = [self.said(part) for part in read]
                self.assertNotIn(None, texts)
                expected = " ".join(" ".join(texts).split())
                region = self.browser.find_element(By.ID, "announcement")
                heard = lambda: " ".join(region.get_attribute("textContent").split())
                if keys[-1] == Keys.TAB:
                    self.assertEqual(heard(), expected)
                WebDriverWait(self.browser, 5).until(lambda b: heard() != "")
                time.sleep(2.5)  # long enough for a second announcement, were one coming
                self.assertEqual(self.browser.execute_script("return window.announcements;"), 1)
                self.assertEqual(heard(), expected)
                self.assertNotIn("console", heard())

    def test_each_answer_and_refusal_is_read_once(self):
        # What reaches the live regions as a third throw is typed key by key,
        # field by field, then refused and mended: the note that the throw
        # is not complete, then the new answer once, and never the old one
        # again; the refusal once, and nothing when the mended answer is the
        # one already read. (A page loaded afresh: from the page at another
        # fragment, the new one would be a change of address, and read.)
        self.browser.get("about:blank")
        self.open(self.server.url + os.path.basename(PAGE) + fragment(WORKED))
        self.browser.find_element(By.ID, "add-throw").click()
        self.settle()
        self.browser.execute_script(
            "window.heard = [];"
            "new MutationObserver((records) => {"
            "  const regions = new Set(records.map((r) => (r.target.nodeType === 1 ? r.target"
            "    : r.target.parentElement).closest('[aria-live], [role=status]')));"
            "  regions.forEach((e) => { if (e && e.textContent.trim() !== '')"
            "    window.heard.push([e.id, e.textContent.replace(/\\s+/g, ' ').trim()]); });"
            "}).observe(document.body, {childList: true, characterData: true, subtree: true});")
        heard = lambda: self.browser.execute_script("return window.heard.splice(0);")
        unfinished = ("The third throw is left out of the answer until all of its numbers are "
                      "given.")
        fields = self.inputs()
        for n, entry in enumerate(THIRD):
            for key in entry:
                fields[8 + n].send_keys(key)
            fields[8 + n].send_keys(Keys.TAB)
        time.sleep(2.5)  # long enough for an announcement after a pause
        typed = heard()
        estimate = self.estimate()
        self.assertNotEqual(estimate, WORKED_ESTIMATE)
        self.assertEqual([text for _, text in typed][:1], [unfinished])
        answers = [text for region, text in typed if region == "announcement" and
                   "most likely at" in text]
        self.assertEqual(len(answers), 1, typed)
        self.assertIn(estimate, answers[0])
        self.assertEqual(answers, [typed[-1][1]])
        # Refused, the field left, a key that leaves it refused, then mended.
        z = fields[11]
        z.click()
        z.send_keys(Keys.END, "x", "y", Keys.TAB)
        z.click()
        z.send_keys(Keys.END, Keys.BACK_SPACE)
        self.settle()
        z.send_keys(Keys.BACK_SPACE, Keys.TAB)
        time.sleep(2.5)
        self.assertEqual(heard(), [["eye3-z-refusal", REFUSAL]])
        self.assertEqual(self.estimate(), estimate)

    def test_enter_in_the_last_field_goes_where_a_number_is_missing(self):
        # (name, entries, the field Enter goes to, or None for the answer)
        cases = [
            ("all eight numbers", WORKED, None),
            ("a blank field", WORKED[:3] + [""] + WORKED[4:], 3),
            ("a refused field, not yet left", WORKED[:5] + ["4oo"] + WORKED[6:], 5),
            ("the last field refused", WORKED[:7] + ["389?"], 7),
            ("three throws, all twelve numbers", WORKED + THIRD, None),
            ("a third throw, a blank field", WORKED + THIRD[:1] + [""] + THIRD[2:], 9),
        ]
        self.open()
        for name, entries, goes_to in cases:
            with self.subTest(name):
                self.fill(entries, leave=False)
                self.inputs()[-1].click()
                self.browser.switch_to.active_element.send_keys(Keys.ENTER)
                focused = self.browser.switch_to.active_element.get_attribute("id")
                if goes_to is None:
                    self.assertEqual(focused, "answer")
                    continue
                # The field says why, blank or refused, until it holds a number.
                field = self.inputs()[goes_to]
                self.assertEqual(focused, field.get_attribute("id"))
                for leave in [False, True]:
                    if leave:
                        field.send_keys(Keys.TAB)
                    self.assertEqual(self.refusal(goes_to), REFUSAL)
                    self.assertEqual(field.get_attribute("aria-invalid"), "true")
                self.fill((WORKED + THIRD)[:len(entries)])
                self.assertEqual(self.refusal(goes_to), "")
                self.assertEqual(field.get_attribute("aria-invalid"), "false")

    def test_fields_are_kept_in_the_address(self):
        self.open()
        before = self.browser.execute_script("return history.length;")
        first = self.inputs()[0]
        first.click()
        first.send_keys("1,5")  # a comma inside an entry stays in it
        WebDriverWait(self.browser, 5).until(lambda b: b.current_url.endswith("#1%2C5///////"))
        self.fill(["100"] + WORKED[1:7] + [" 389"])
        WebDriverWait(self.browser, 5).until(lambda b: "#100/" in b.current_url)
        self.assertTrue(self.browser.current_url.endswith("#100/200/110/193/900/400/905/%20389"))
        self.assertEqual(self.browser.execute_script("return history.length;"), before)
        # A reload, as a phone's pull-to-refresh does, keeps the fields.
        self.browser.refresh()
        self.wait_until_ready()
        self.assertEqual(self.values(), WORKED[:7] + [" 389"])
        self.assertEqual(self.answer(), WORKED_CONSOLE)
        self.assertEqual(self.estimate(), WORKED_ESTIMATE)
        # A friend's address pasted into the same tab.
        exact = "0 0 1 1 10 0 9 1".split()
        go_to = lambda fragment: self.browser.execute_script("location.hash = arguments[0];",
                                                             fragment)
        go_to("/".join(exact))
        WebDriverWait(self.browser, 5).until(lambda b: self.values() == exact)
        self.assertEqual(self.answer(), console(exact))
        # The address is the state: what it leaves out is blank, with no
        # old values left beside the new.
        go_to("/".join(WORKED[:4]))
        WebDriverWait(self.browser, 5).until(lambda b: self.values() == WORKED[:4] + [""] * 4)
        self.assertIsNone(self.answer())
        # Blank fields leave no fragment.
        self.fill([""] * 8)
        WebDriverWait(self.browser, 5).until(lambda b: "#" not in b.current_url)
        # And going back to an address without one empties the fields.
        go_to("/".join(exact))
        WebDriverWait(self.browser, 5).until(lambda b: self.values() == exact)
        self.browser.back()
        WebDriverWait(self.browser, 5).until(lambda b: self.values() == [""] * 8)
        self.assertIsNone(self.answer())

    def test_any_entry_goes_into_the_address_and_back(self):
        # (text typed in the first field, its entry in the address, the text
        # the address gives back)
        cases = [
            ("1,5", "1%2C5", "1,5"),
            ("1/5", "1%2F5", "1/5"),
            # Half of a UTF-16 pair alone is no character: it goes as the
            # replacement character, with no script error.
            ("\ud800", "%EF%BF%BD", "\ufffd"),
            ("5\udc00", "5%EF%BF%BD", "5\ufffd"),
            ("\U0001F600", "%F0%9F%98%80", "\U0001F600"),  # a whole pair
        ]
        for typed, entry, back in cases:
            with self.subTest(entry):
                self.browser.get("about:blank")
                self.open()
                self.browser.execute_script(
                    "window.errors = [];"
                    "window.addEventListener('error', function (e) { errors.push(e.message); });")
                self.fill([""] + WORKED[1:])
                # As UTF-16 code units, since the driver takes only whole characters.
                units = typed.encode("utf-16-le", "surrogatepass")
                self.browser.execute_script(
                    "var input = document.querySelectorAll('#throw-list .pair input')[0];"
                    "input.value = String.fromCharCode.apply(null, arguments[0]);"
                    "input.dispatchEvent(new Event('input'));",
                    [int.from_bytes(units[k:k + 2], "little") for k in range(0, len(units), 2)])
                fragment = "#" + entry + "/" + "/".join(WORKED[1:])
                WebDriverWait(self.browser, 5).until(lambda b: b.current_url.endswith(fragment))
                self.assertEqual(self.browser.execute_script("return errors;"), [])
                self.browser.refresh()
                self.wait_until_ready()
                self.assertEqual(self.values(), [back] + WORKED[1:])

    def test_an_address_opens_with_its_throws(self):
        worked = "/".join(WORKED[1:])
        answer, estimate = WORKED_CONSOLE, WORKED_ESTIMATE
        blank_throws = [""] * 4 * (MAX_THROWS - 2)
        # (fragment, entries shown, fields refused, the console's answer, the
        # page's own, what the page says of the address: that it holds fewer
        # entries than the fields, or more than the page takes)
        cases = [
            ("100/" + worked, WORKED, [], answer, estimate, None),
            ("%2B100/%20%20" + worked, ["+100", "  " + WORKED[1]] + WORKED[2:], [], answer,
             estimate, None),
            ("100abc/" + worked, ["100abc"] + WORKED[1:], [0], None, None, None),
            ("1%2C5/" + worked, ["1,5"] + WORKED[1:], [0], None, None, None),
            ("100%/" + worked[:-3] + "%E0%A4%A", ["100%"] + WORKED[1:7] + ["%E0%A4%A"], [0, 7],
             None, None, None),
            # A line break in an entry is a blank, refused inside a number as a
            # blank is, and passed over around one.
            ("1%0A5/" + worked, ["1 5"] + WORKED[1:], [0], None, None, None),
            ("100%0D%0A/" + worked, ["100 "] + WORKED[1:], [], answer, estimate, None),
            ("100/" + worked + "/", WORKED, [], answer, estimate, None),  # a slash at the end
            ("100/200", ["100", "200"] + [""] * 6, [], None, None, "fewer"),
            # One whole throw is a hunt begun, not an address cut short.
            ("100/200/110/193", WORKED[:4] + [""] * 4, [], None, None, None),
            ("100/200/@-45.3", ["100", "200", "", ""] + [""] * 4, [], None, None, None),
            # A throw begun: shown, and left out of the answer.
            ("100/" + worked + "/7", WORKED + ["7", "", "", ""], [], answer, estimate, "fewer"),
            ("/".join(WORKED + THIRD), WORKED + THIRD, [], None, "(1439.01, -758.323)", None),
            ("/".join(WORKED + THIRD) + "/", WORKED + THIRD, [], None, "(1439.01, -758.323)",
             None),
            ("/".join(WORKED + THIRD + FOURTH), WORKED + THIRD + FOURTH, [], None,
             "(1432, -744)", None),
            ("/".join(WORKED + blank_throws), WORKED + blank_throws, [], answer, estimate, None),
            # Beyond the twentieth throw: a whole throw, or an entry of one.
            ("/".join(WORKED + blank_throws + THIRD), WORKED + blank_throws, [], answer, estimate,
             "more"),
            ("/".join(WORKED + blank_throws + ["7"]), WORKED + blank_throws, [], answer, estimate,
             "more"),
        ]
        for address, entries, refused, answer, estimate, said in cases:
            shortened = address if len(address) < 80 else address[:30] + "..." + address[-30:]
            with self.subTest(shortened):
                self.browser.get("about:blank")  # so that the next is a fresh load
                self.open(self.server.url + os.path.basename(PAGE) + "#" + address)
                self.assertEqual(self.values(), entries)
                self.assertEqual(self.refusals(),
                                 [REFUSAL if i in refused else "" for i in range(len(entries))])
                self.assertEqual(self.answer(), answer)
                self.assertEqual(self.estimate(), estimate)
                note = self.browser.find_element(By.ID, "address-note").text
                if said:
                    self.assertIn(said, note)
                else:
                    self.assertEqual(note, "")

    def test_a_pasted_position_fills_x_and_z(self):
        # A position pasted into either field of a pair fills that pair.
        # (field, text pasted, the pair's x and z, or None when pasted as it stands)
        cases = [
            (0, "100 200", ["100", "200"]),
            (0, "100, 200", ["100", "200"]),
            (0, "100 64 200", ["100", "200"]),  # the height dropped
            (0, " 100,64 ,\t200\n", ["100", "200"]),
            (1, "100 200", ["100", "200"]),  # into a z field
            (4, "1e39 400", ["1e39", "400"]),  # a number's form: judged as typed, refused
            # The game's position display, and eyeline's own Copy.
            (0, "XYZ: -120.523 / 64.00000 / 340.250", ["-120.523", "340.250"]),
            (2, "Block: -121 64 340", ["-121", "340"]),
            (7, WORKED_ESTIMATE, ["1425.91", "-738.965"]),
            # Only numbers are split: anything else goes into the one field.
            (0, "hello world", None),
            (0, "120 abc", None),
            (4, "900 y 400", None),
            (4, "900 4OO", None),
            (0, "1,5", None),  # may be a decimal comma: refused, as typed
            (0, "100", None),
            (0, "100 64 200 300", None),
            (0, "100,,200", None),
            (0, "Chunk: 7 4 5", None),
        ]
        pair = lambda i: i - i % 2
        with_position = lambda i, position: WORKED[:pair(i)] + position + WORKED[pair(i) + 2:]
        expected = consoles([with_position(i, p) for i, _, p in cases if p is not None])
        self.open()
        for i, text, position in cases:
            with self.subTest(field=i, text=text):
                entries = list(WORKED)
                entries[pair(i):pair(i) + 2] = ["", ""]
                self.fill(entries)
                self.assertEqual(self.paste(i, text), position is not None)
                if position is None:
                    self.assertEqual(self.values(), entries)  # the browser pastes it
                    continue
                self.assertEqual(self.values()[pair(i):pair(i) + 2], position)
                for k in range(2):
                    self.assertEqual(self.refusal(pair(i) + k),
                                     REFUSAL if position[k] in REFUSED_ENTRIES else "")
                self.assertEqual(self.answer(), expected.pop(0))

    def test_undo_after_a_pasted_position(self):
        # One Undo brings back both fields as they were before the paste, and
        # one Redo the position again: by the keyboard and by the browser's
        # own Undo and Redo (its menus').
        keys = lambda *k: lambda field: field.send_keys(*k)
        command = lambda name: lambda field: self.browser.execute_script(
            "document.execCommand(arguments[0]);", name)
        # (field pasted into, how undone, how redone)
        cases = [
            (0, "Ctrl+Z, Ctrl+Shift+Z", keys(Keys.CONTROL, "z"), keys(Keys.CONTROL, Keys.SHIFT, "z")),
            (0, "the browser's Undo and Redo", command("undo"), command("redo")),
            (1, "into z, Ctrl+Z, Ctrl+Shift+Z", keys(Keys.CONTROL, "z"),
             keys(Keys.CONTROL, Keys.SHIFT, "z")),
        ]
        for i, name, undo, redo in cases:
            with self.subTest(name):
                self.open()
                before = list(WORKED)
                before[i] = ""
                self.fill(before)
                field = self.inputs()[i]
                field.click()
                field.send_keys("7")
                before[i] = "7"
                self.assertTrue(self.paste(i, "-120 340"))
                pasted = ["-120", "340"] + WORKED[2:]
                self.assertEqual(self.values(), pasted)
                undo(field)
                self.assertEqual(self.values(), before)
                self.assertEqual(self.answer(), console(before))
                redo(field)
                self.assertEqual(self.values(), pasted)
                self.assertEqual(self.answer(), console(pasted))

    def test_copying_the_location(self):
        self.open()
        self.fill(WORKED)
        self.assertEqual(self.estimate(), WORKED_ESTIMATE)
        # A double-click in x or z selects all of it, minus sign included.
        spans = self.browser.find_elements(By.CSS_SELECTOR, "#location span")
        self.assertEqual(len(spans), 2)
        for span, coordinate in zip(spans, ["1425.91", "-738.965"]):
            with self.subTest(coordinate):
                ActionChains(self.browser).double_click(span).perform()
                self.assertEqual(self.browser.execute_script("return getSelection().toString();"),
                                 coordinate)
        self.assertEqual(self.estimate(), WORKED_ESTIMATE)
        # The copy button, whatever the browser's clipboard does.
        self.browser.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.server.url.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        no_clipboard = "Object.defineProperty(navigator, 'clipboard', {value: undefined});"
        # (the browser's clipboard, what the page says, what the clipboard holds after)
        cases = [
            ("the clipboard takes it", "", "Copied", WORKED_ESTIMATE),
            ("the clipboard refuses: copied as a selection",
             "navigator.clipboard.writeText = function () { return Promise.reject(Error()); };",
             "Copied", WORKED_ESTIMATE),
            ("no clipboard, as over plain http: copied as a selection", no_clipboard,
             "Copied", WORKED_ESTIMATE),
            ("nothing copies: left selected", no_clipboard +
             "document.execCommand = function () { return false; };",
             "Not copied: the location is selected, copy it from there.", "nothing yet"),
        ]
        # (throws, what Copy gives: the location, and once pinned the block
        # to dig at on a line of its own)
        answers = [(WORKED, WORKED_ESTIMATE),
                   (WORKED + THIRD + FOURTH + FIFTH, PINNED_ESTIMATE + "\n" + DIG)]
        for (name, clipboard, said, copied), (entries, text) in itertools.product(cases, answers):
            if copied == WORKED_ESTIMATE:
                copied = text
            with self.subTest(name, throws=len(entries) // 4):
                # Five throws pin it with the game's version from 1.19 on.
                self.browser.get("about:blank")
                self.open(self.server.url + os.path.basename(PAGE) +
                          (PINNING_VERSION if len(entries) == 20 else ""))
                self.fill(entries)
                self.settle()
                self.browser.execute_async_script(
                    "var done = arguments[0], real = navigator.clipboard;"
                    "window.readClipboard = real.readText.bind(real);"
                    "real.writeText('nothing yet').then(function () {" + clipboard + " done(); });")
                # The page brings the advice into view once typing pauses: a click
                # made while it still moves could land beside the button.
                self.wait_until_still()
                self.browser.find_element(By.ID, "copy-location").click()
                WebDriverWait(self.browser, 5).until(
                    lambda b: b.find_element(By.ID, "copy-status").text != "")
                self.assertEqual(self.browser.find_element(By.ID, "copy-status").text, said)
                self.assertEqual(self.browser.execute_async_script(
                    "readClipboard().then(arguments[0], String);"), copied)
                if said != "Copied":
                    self.assertEqual(self.browser.execute_script(
                        "return getSelection().toString();"), text)

    def test_map_of_the_worked_example(self):
        self.open()
        self.fill(WORKED)
        self.settle()
        svg = self.browser.find_element(By.ID, "map")
        self.assertEqual(len(svg.find_elements(By.TAG_NAME, "line")), 2)
        self.assertEqual(len(svg.find_elements(By.CSS_SELECTOR, "circle.spot")), 4)
        # The likeliest chunks, shaded, and the circle of the 9-in-10 distance.
        self.assertEqual(len(svg.find_elements(By.CSS_SELECTOR, "rect.chunk")), 5)
        spread = svg.find_elements(By.CSS_SELECTOR, "circle.spread")
        self.assertEqual(len(spread), 1)
        labels = [t.text for t in svg.find_elements(By.TAG_NAME, "text")]
        self.assertIn("stronghold " + WORKED_ESTIMATE, labels)
        self.assertIn("200 blocks", labels)  # the scale bar
        # The circle to the scale bar's scale: 202 blocks, as the page says.
        bar = self.browser.execute_script(
            "var d = Array.prototype.find.call(arguments[0].querySelectorAll('path'),"
            "  function (p) { return /^M10 /.test(p.getAttribute('d')); }).getAttribute('d');"
            "return Number(/H([0-9.]+)/.exec(d)[1]) - 10;", svg)
        self.assertAlmostEqual(float(spread[0].get_attribute("r")) / bar * 200, 202, delta=0.5)
        # One block as long across as down: a square view in a square box.
        box = svg.rect
        self.assertAlmostEqual(box["width"], box["height"], delta=1)
        # The circle, the throws and the spot to throw from next all lie
        # within the map.
        marks = self.browser.execute_script(
            "var box = arguments[0].getBoundingClientRect();"
            "return Array.prototype.map.call(arguments[0].querySelectorAll("
            "    'circle.spot, circle.spread, path.next-spot'),"
            "  function (e) { var r = e.getBoundingClientRect();"
            "    return r.left >= box.left && r.right <= box.right && r.top >= box.top"
            "      && r.bottom <= box.bottom; });", svg)
        self.assertEqual(marks, [True] * 6)

    def test_map_of_each_kind_of_answer(self):
        second_spots = ["left", "right", "or left, farther", "or right, farther"]
        # (name, entries, for each throw drawn whether its line is dashed as
        # left out, the labels of the spots to throw from next, the estimate)
        cases = [
            ("two throws", WORKED, [False, False], ["next"], WORKED_ESTIMATE),
            ("a first throw alone", WORKED[:4] + [""] * 4, [False], second_spots, None),
            # Thrown again from where it was thrown: its own dot marks the spot.
            ("a third throw that does not fit", WORKED + "1300.25 400.5 1304 412".split(),
             [False, False, True], [], WORKED_ESTIMATE),
            ("pinned by five throws", WORKED + THIRD + FOURTH + FIFTH, [False] * 5, [],
             PINNED_ESTIMATE),
            ("far and wide, crossing behind both", "0 0 12 0 0 5 12 6".split(), [False, False],
             ["next"], "(1760.32, 75.8099)"),
            ("cannot be pinned down", "0 0 12 0 0 100 8 109".split(), [False, False], ["next"],
             None),
        ]
        for name, entries, dashed, spots, estimate in cases:
            with self.subTest(name):
                # Five throws pin it with the game's version from 1.19 on.
                self.browser.get("about:blank")
                self.open(self.server.url + os.path.basename(PAGE) +
                          (PINNING_VERSION if len(entries) == 20 else ""))
                self.fill(entries)
                self.assertEqual(self.estimate(), estimate)
                svg = self.browser.find_element(By.ID, "map")
                lines = svg.find_elements(By.TAG_NAME, "line")
                self.assertEqual([line.get_attribute("stroke-dasharray") is not None
                                  for line in lines], dashed)
                # Each throw in a colour of its own, with its dot and ring.
                colours = [line.get_attribute("stroke") for line in lines]
                self.assertEqual(len(set(colours)), len(colours))
                self.assertEqual(len(svg.find_elements(By.CSS_SELECTOR, "circle.spot")),
                                 2 * len(dashed))
                self.assertEqual(len(svg.find_elements(By.CSS_SELECTOR, "path.next-spot")),
                                 len(spots))
                labels = [t.text for t in svg.find_elements(By.TAG_NAME, "text")]
                throw_numbers = [str(n) for n in range(1, len(dashed) + 1)]
                expected = throw_numbers + spots + (["stronghold " + estimate] if estimate else [])
                self.assertEqual(sorted(l for l in labels if l != "N \u2191"
                                        and not l.endswith((" block", " blocks"))),
                                 sorted(expected))
                self.assertEqual(len(svg.find_elements(By.CSS_SELECTOR, "circle.spread")),
                                 1 if estimate else 0)
                self.assertEqual(len(svg.find_elements(By.CSS_SELECTOR, "rect.chunk")) > 0,
                                 estimate is not None)

    def test_answer_from_any_number_of_throws(self):
        worked = {
            "location": WORKED_ESTIMATE,
            "spread": "9 times in 10 it lies within 202 blocks of this point.",
            "nether": "In the Nether: (178.238, -92.3707)",
            "way": "1255 blocks from where you threw the second eye, facing -155.2\u00b0.",
            "next": "Next, throw an eye from (1405.45, -605.012), 1125 blocks from where you "
                    "threw the second eye, facing -153.3\u00b0.",
            "console": CONSOLE_ANSWERS % WORKED_CONSOLE,
        }
        without_console = {part: text for part, text in worked.items() if part != "console"}
        # (name, entries, what the page says: every other part of the answer
        # is hidden)
        cases = [
            ("a first throw alone", WORKED[:4] + [""] * 4, FIRST_ALONE),
            ("a second throw alone", [""] * 4 + WORKED[4:], {
                "next": "Next, throw an eye from (842.408, -196.681) or from (1388.63, 51.6006): "
                        "600 blocks from where you threw the second eye, turned 30\u00b0 to the "
                        "left of where it flew (facing 174.4\u00b0) or to the right (facing "
                        "-125.6\u00b0).",
                "next-farther": "Or, to need slightly fewer eyes on average, walk 1000 "
                                "blocks turned 30\u00b0 to the left, to (803.681, -594.802) "
                                "(facing 174.4\u00b0), or to the right, to (1714.05, -180.999) "
                                "(facing -125.6\u00b0)."}),
            ("a first throw, the second begun", WORKED[:5] + [""] * 3, dict(
                FIRST_ALONE, unfinished="The second throw is left out of the answer until all of "
                                        "its numbers are given.")),
            ("two throws", WORKED, worked),
            ("a third throw begun", WORKED + ["1300.25", "", "", ""], dict(worked, unfinished=(
                "The third throw is left out of the answer until all of its numbers are "
                "given."))),
            ("a third and a fourth throw begun", WORKED + ["1", "", "", "", "", "2", "", ""],
             dict(worked, unfinished=(
                 "The third and fourth throws are left out of the answer until all of their "
                 "numbers are given."))),
            ("a third throw that fits", WORKED + THIRD, {
                "location": "(1439.01, -758.323)",
                "spread": "9 times in 10 it lies within 163 blocks of this point.",
                "nether": "In the Nether: (179.876, -94.7904)",
                "way": "384 blocks from where you threw the third eye, facing -158.8\u00b0.",
                "next": "Next, throw an eye from (1457.71, -645.119), 291 blocks from where you "
                        "threw the third eye, facing -147.2\u00b0."}),
            # Its line points away from where the other two cross: left out,
            # the answer is the other two's; the newest, it is thrown again.
            ("a third throw that does not fit", WORKED + "1300.25 400.5 1304 412".split(),
             dict(without_console, next=(
                 "Next, throw again from where you stand, and note the new throw in place of the "
                 "one that does not fit."), disagreement=(
                 "The third throw does not fit the others, so the answer leaves it out and shows "
                 "what the others give. Check its numbers (a lost minus sign, x and z swapped, a "
                 "misread block), or throw again: its eye may have been read while still moving, "
                 "or lead to another stronghold."))),
            # Close: two chunks side by side hold nearly all the chance, and
            # the location is the likelier one's block.
            ("two chunks after a fourth throw", WORKED + THIRD + FOURTH, {
                "location": "(1432, -744)",
                "chunk": "Chunk (89, -47): 56% likely.",
                "other-chunks": "Next most likely: chunk (90, -47), 42%; chunk (88, -47), 2%.",
                "nether": "In the Nether: (179, -93)",
                "way": "174 blocks from where you threw the fourth eye, facing 104.5\u00b0.",
                "next": "Next, throw an eye from (1458.34, -692.536), 143 blocks from where you "
                        "threw the fourth eye, facing 86.9\u00b0."}),
            ("pinned by a fifth throw", PINNING_VERSION, WORKED + THIRD + FOURTH + FIFTH, {
                "location": PINNED_ESTIMATE,
                "chunk": "Chunk (90, -47): over 99% likely.",
                "nether": "In the Nether: (180, -94)",
                "way": "60 blocks from where you threw the fifth eye, facing 135.0\u00b0.",
                "next": "The stronghold is pinned to chunk (90, -47), over 99% likely, and leaving "
                        "out any one throw the others still put it there. No more throws are "
                        "needed.",
                "dig": DIG}),
        ]
        parts = ["waiting", "disagreement", "location", "dig", "chunk", "other-chunks", "spread",
                 "nether", "way", "unpinned", "pin-note", "next", "next-farther", "unfinished",
                 "console", "behind-warning"]
        self.open()
        for case in cases:
            # (name, [the address opened first, for its version,] entries, says)
            name, entries, says = case[0], case[-2], case[-1]
            with self.subTest(name):
                if len(case) == 4:
                    self.browser.get("about:blank")
                    self.open(self.server.url + os.path.basename(PAGE) + case[1])
                self.fill(entries)
                self.assertEqual({part: self.said(part) for part in parts},
                                 {part: says.get(part) for part in parts})

    def test_how_sure_the_answer_is(self):
        behind = ("Those sight lines cross behind where %s thrown, so the two eyes cannot both "
                  "point there. Check the coordinates (a lost minus sign, x and z swapped), or the "
                  "two eyes point at different strongholds.")
        cannot_pin = ("These throws cannot pin the stronghold down yet: their sight lines are too "
                      "near parallel, so it could lie anywhere far along them. A throw from "
                      "farther to the side tells.")
        too_near = "The first and second throws have their hover block too near or too far"
        # (name, entries, how far when located, else cannot_pin or what
        # says the throws disagree, behind-a-throw warning)
        cases = [
            ("worked example", WORKED, "9 times in 10 it lies within 202 blocks of this point.",
             ""),
            ("close and square", "1000 0 1012 0 1500 -500 1500 -488".split(),
             "9 times in 10 it lies within 36 blocks of this point.", ""),
            # Where strongholds may lie bounds lines near parallel: far, and wide.
            ("nearly parallel", "0 0 12 0 0 50 12 49".split(),
             "9 times in 10 it lies within 394 blocks of this point.", ""),
            ("parallel", "0 0 12 0 0 5 12 5".split(),
             "9 times in 10 it lies within 412 blocks of this point.", ""),
            ("crossing behind both", "0 0 12 0 0 5 12 6".split(),
             "9 times in 10 it lies within 413 blocks of this point.", behind % "both eyes were"),
            ("behind the first", "0 0 12 0 -10 10 -10 -2".split(), cannot_pin,
             behind % "the first eye was"),
            ("behind the second", "0 0 12 0 10 -10 10 -22".split(), cannot_pin,
             behind % "the second eye was"),
            ("eyes too far, crossing behind both", "0 0 100 1 0 50 100 52".split(), too_near, ""),
        ]
        self.open()
        for name, entries, spread, behind_text in cases:
            with self.subTest(name):
                self.fill(entries)
                located = spread.startswith("9 times in 10")
                unpinned = spread == cannot_pin
                self.assertEqual(self.said("spread"), spread if located else None)
                self.assertEqual(self.said("unpinned"), spread if unpinned else None)
                disagreement = self.said("disagreement")
                if located or unpinned:
                    self.assertIsNone(disagreement)
                else:
                    self.assertTrue(disagreement.startswith(spread), disagreement)
                # What the figure assumes, the Nether and the way there only
                # around a location; where to throw next wherever more throws help.
                note = self.said("spread-note")
                if located:
                    self.assertIn("the block above which the eye hovered", note or "")
                else:
                    self.assertIsNone(note)
                for part in ["nether", "way"]:
                    self.assertEqual(self.shown(part), located, part)
                # Where to throw next wherever more throws help; where a throw
                # cannot be right, to throw again.
                self.assertTrue(self.shown("next"))
                if spread == too_near:
                    self.assertTrue(self.said("next").startswith("Next, throw again from where "
                                                                 "you stand"))
                self.assertEqual(self.said("behind-warning"), behind_text or None)
        self.fill(WORKED)
        self.assertEqual(self.said("nether"), "In the Nether: (178.238, -92.3707)")
        self.assertEqual(self.said("way"),
                         "1255 blocks from where you threw the second eye, facing -155.2\u00b0.")
        self.assertEqual(self.said("next"), "Next, throw an eye from (1405.45, -605.012), 1125 "
                         "blocks from where you threw the second eye, facing -153.3\u00b0.")
        self.fill("0 0 12 0 0 5 12 5".split())  # parallel: still drawn
        self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#map line")), 2)

    def test_map_holds_at_any_coordinates(self):
        shift = lambda d: [str(int(e) + d) for e in WORKED]
        cases = [
            ("label near the right edge",
             "-1234.5 2000.5 -1224.5 1990.5 766.5 2010.5 756.5 2000.5".split()),
            ("label near the left edge", "-500000 0 -499990 3 500000 0 499990 3".split()),
            ("16,000,000 out", shift(16000000)),
            ("at the world's edge", shift(29999000)),
            ("a million blocks wide", "0 0 1 1 1000000 0 999999 1".split()),
            ("nearly parallel and far", "0 0 100 1 0 50 100 52".split()),
            ("identical throws", "0 0 5 5 0 0 5 5.5".split()),
            ("beyond the world", "0 0 1 0 0 3e38 3e38 2.9e38".split()),
            # Four spots to throw the second from, each labelled.
            ("a first throw alone", WORKED[:4] + [""] * 4),
            ("a first throw alone, at the world's edge",
             "30000000 30000000 29999990 29999993".split() + [""] * 4),
            ("four throws", WORKED + THIRD + FOURTH),
        ]
        self.open()
        for name, entries in cases:
            with self.subTest(name):
                self.fill(entries)
                texts = self.browser.execute_script(
                    "var svg = document.getElementById('map'), box = svg.getBoundingClientRect();"
                    "return Array.prototype.map.call(svg.querySelectorAll('text'), function (t) {"
                    "  var r = t.getBoundingClientRect();"
                    "  return { text: t.textContent, left: r.left - box.left, top: r.top - box.top,"
                    "    right: r.right - box.left, bottom: r.bottom - box.top,"
                    "    width: box.width, height: box.height,"
                    "    px: parseFloat(getComputedStyle(t).fontSize) * box.width / 400 }; });")
                names = [t["text"] for t in texts]
                self.assertIn("N \u2191", names)
                self.assertTrue(any(n.endswith("blocks") or n.endswith("block") for n in names))
                for n in range(len(entries) // 4):
                    throw = entries[4 * n:4 * n + 4]
                    if all(throw) and not any(beyond_edge(e) for e in throw):
                        self.assertIn(str(n + 1), names)
                if self.shown("located"):
                    self.assertIn("stronghold " + self.browser.find_element(By.ID, "location").text,
                                  names)
                for t in texts:
                    self.assertGreaterEqual(t["left"], 0, t)
                    self.assertGreaterEqual(t["top"], 0, t)
                    self.assertLessEqual(t["right"], t["width"], t)
                    self.assertLessEqual(t["bottom"], t["height"], t)
                    self.assertGreaterEqual(t["px"], 10, t)
                for i, a in enumerate(texts):
                    for b in texts[i + 1:]:
                        apart = (a["right"] <= b["left"] or b["right"] <= a["left"]
                                 or a["bottom"] <= b["top"] or b["bottom"] <= a["top"])
                        self.assertTrue(apart, (a["text"], b["text"]))

    def test_the_map_numbers_only_lines_it_draws(self):
        # Closed in on a small circle, the map leaves out the lines that miss
        # it: their numbers go too, rather than into a corner beside nothing.
        # A record as the C++ writes it: throw 1's line runs far north of the
        # circle, throw 2's through it, throw 3 is thrown from inside the view.
        record = {
            "kind": "located", "say": {"location": "(0, 0)"}, "leftOut": -1, "radius": 5,
            "samples": [], "marks": [{"kind": "estimate", "at": [0, 0]}],
            "used": [{"throw": 0, "from": [1000, -1000], "toward": [1012, -1000], "byFacing": False},
                     {"throw": 1, "from": [-1000, 0], "toward": [-988, 0], "byFacing": False},
                     {"throw": 2, "from": [3, 4], "toward": [3, 16], "byFacing": True}]}
        self.open()
        drawn = self.browser.execute_script(
            "drawMap(arguments[0]);"
            "var svg = document.getElementById('map');"
            "return { numbers: Array.prototype.map.call(svg.querySelectorAll('text'),"
            "    function (t) { return t.textContent; }).filter(function (t) {"
            "    return /^[0-9]+$/.test(t); }).sort(),"
            "  colours: Array.prototype.map.call(svg.querySelectorAll('line'),"
            "    function (l) { return l.getAttribute('stroke'); }) };", record)
        self.assertEqual(sorted(drawn["colours"]), ["var(--second)", "var(--third)"])
        self.assertEqual(drawn["numbers"], ["2", "3"])

    def test_nearly_overlapping_lines_get_numbers_apart(self):
        # Two throws from a step apart, toward the same spot: their numbers
        # stand apart along the lines, each in its line's colour.
        record = {
            "kind": "located", "say": {"location": "(0, 0)"}, "leftOut": -1, "radius": 20,
            "samples": [], "marks": [{"kind": "estimate", "at": [0, 0]}],
            "used": [{"throw": 0, "from": [0, 600], "toward": [0, 588], "byFacing": True},
                     {"throw": 1, "from": [3, 600], "toward": [2.94, 588], "byFacing": True}]}
        self.open()
        numbers = self.browser.execute_script(
            "drawMap(arguments[0]);"
            "return Array.prototype.filter.call(document.querySelectorAll('#map text'),"
            "    function (t) { return /^[0-9]+$/.test(t.textContent); }).map(function (t) {"
            "  return [t.textContent, Number(t.getAttribute('x')), Number(t.getAttribute('y')),"
            "          t.getAttribute('style')]; });", record)
        self.assertEqual([n[0] for n in numbers], ["1", "2"])
        (_, x1, y1, style1), (_, x2, y2, style2) = numbers
        self.assertGreaterEqual(((x1 - x2) ** 2 + (y1 - y2) ** 2) ** 0.5, 2 * 15)
        self.assertIn("var(--first)", style1)
        self.assertIn("var(--second)", style2)

    def test_map_follows_the_hunt(self):
        # On a phone: once located, the 9-in-10 circle or the likeliest chunk
        # is plainly visible, however small beside the throws, whose lines
        # still cross the view; and no label overlaps another or a mark (a
        # throw's dot or ring, the cross, a spot to throw from), all taken
        # from the SVG's geometry.
        # (name, entries or address, throws, located)
        cases = [
            ("the worked example", WORKED, 2, True),
            ("a first throw alone", WORKED[:4] + [""] * 4, 1, False),
            ("a third throw, the next spot near", WORKED + THIRD, 3, True),
            ("pinned by five throws",
             fragment(WORKED + THIRD + FOURTH + FIFTH) + "/" + PINNING_VERSION[1:], 5, True),
            ("two steady facings", "#100.500/200.500/@-124.6/900.500/400.500/@-155.6/:steady", 2,
             True),
            ("throws close together", "0 0 12 0 30 -40 38 -31 60 -10 68 -1".split(), 3, True),
        ]
        geometry = (
            "var svg = document.getElementById('map'), box = svg.getBoundingClientRect();"
            "var rect = function (e) { var r = e.getBoundingClientRect();"
            "  return { left: r.left - box.left, top: r.top - box.top, right: r.right - box.left,"
            "    bottom: r.bottom - box.top, what: e.textContent || e.getAttribute('class') }; };"
            "var shown = function (r) { return r.right > 0 && r.left < box.width && r.bottom > 0"
            "  && r.top < box.height; };"
            "var circle = svg.querySelector('circle.spread'), chunk = svg.querySelector('rect.chunk');"
            "return { labels: Array.prototype.map.call(svg.querySelectorAll('text'), rect),"
            "  marks: Array.prototype.map.call(svg.querySelectorAll("
            "    'circle.spot, path.next-spot, path.estimate'), rect).filter(shown),"
            "  lines: svg.querySelectorAll('line').length,"
            "  circle: circle && 2 * circle.r.baseVal.value * box.width / 400,"
            "  chunk: chunk && chunk.getBoundingClientRect().width };")
        apart = lambda a, b: (a["right"] <= b["left"] or b["right"] <= a["left"]
                              or a["bottom"] <= b["top"] or b["bottom"] <= a["top"])
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                     {"width": 360, "height": 740, "deviceScaleFactor": 2,
                                      "mobile": True})
        try:
            for name, entries, throws, located in cases:
                with self.subTest(name):
                    if isinstance(entries, str):
                        self.browser.get("about:blank")
                        self.open(self.server.url + os.path.basename(PAGE) + entries)
                    else:
                        self.open()
                        self.fill(entries)
                    self.assertEqual(self.estimate() is not None, located)
                    drawn = self.browser.execute_script(geometry)
                    for i, a in enumerate(drawn["labels"]):
                        for b in drawn["labels"][i + 1:] + drawn["marks"]:
                            self.assertTrue(apart(a, b), (a, b))
                    self.assertEqual(drawn["lines"], throws)
                    if located:
                        self.assertGreaterEqual(max(drawn["circle"], drawn["chunk"] or 0), 48)
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_long_numbers_keep_the_layout(self):
        # On a phone nothing scrolls sideways, and in print (the answer beside
        # the map) no text runs out of the answer into the map, whatever the
        # numbers' length.
        far_out = ["%.2f" % (float(e) + (-13600945.25 if i % 2 == 0 else -25026600.75))
                   for i, e in enumerate(WORKED)]
        # (name, entries, a part of the answer that shows them)
        entries = [
            ("far out", far_out, "location"),
            # Where to throw the second, near the world's edge: whole blocks.
            ("places to the whole block", "29999990 29999990 29999998 29999998".split() + [""] * 4,
             "next"),
            # Entries at the world's edge, the farthest the page takes (beyond
            # it, they once gave a 36-digit distance).
            ("entries at the edge", "-3e7 -3e7 3e7 3e7 -3e7 3e7 3e7 -3e7".split(), "disagreement"),
        ]
        # (name, media, width in CSS pixels: a phone's, and a Letter page's within its margins)
        screens = [("a phone", "screen", 360), ("print", "print", 740)]
        sticking_out = (
            "var answer = document.getElementById('answer').getBoundingClientRect();"
            "return Array.prototype.filter.call(document.querySelectorAll('#answer p, #place div'),"
            "  function (p) {"
            "    var range = document.createRange(); range.selectNodeContents(p);"
            "    var r = range.getBoundingClientRect();"
            "    return r.width > 0 && (r.left < answer.left - 1 || r.right > answer.right + 1);"
            "  }).map(function (p) { return p.id; });")
        try:
            for screen, media, width in screens:
                self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                             {"width": width, "height": 740, "deviceScaleFactor": 2,
                                              "mobile": media == "screen"})
                self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": media})
                self.open()
                for name, typed, part in entries:
                    with self.subTest(screen=screen, entries=name):
                        self.fill(typed)
                        self.assertIsNotNone(self.said(part))
                        widths = self.browser.execute_script(
                            "return [document.documentElement.scrollWidth, window.innerWidth];")
                        self.assertLessEqual(widths[0], widths[1])
                        self.assertEqual(widths[1], width)
                        self.assertEqual(self.browser.execute_script(sticking_out), [])
                        if media == "screen":
                            for element in self.inputs()[:8] + [self.browser.find_element(By.ID, "map")]:
                                rect = element.rect
                                self.assertGreaterEqual(rect["x"], 0)
                                self.assertLessEqual(rect["x"] + rect["width"], width)
                        else:
                            # The answer's column ends where the map's begins.
                            answer, map_section = [self.browser.find_element(By.ID, e).rect
                                                   for e in ["answer", "map-section"]]
                            self.assertLessEqual(answer["x"] + answer["width"], map_section["x"])
        finally:
            self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_phone_keeps_the_answer_in_view(self):
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                     {"width": 360, "height": 740, "deviceScaleFactor": 2,
                                      "mobile": True})
        in_view = ("var r = document.getElementById(arguments[0]).getBoundingClientRect();"
                   "return r.top >= 0 && r.bottom <= window.innerHeight;")
        try:
            self.open()
            self.fill(WORKED[:7])
            last = self.inputs()[7]
            last.click()
            for key in WORKED[7]:
                last.send_keys(key)
            self.assertEqual(self.estimate(), WORKED_ESTIMATE)
            # The location once typing pauses, and the field still above it:
            # the whole answer is taller than a phone's screen.
            WebDriverWait(self.browser, 5).until(lambda b: b.execute_script(in_view, "location"))
            self.assertTrue(self.browser.execute_script(in_view, last.get_attribute("id")))
            # Typing in an earlier field leaves the page where it is, also
            # once typing pauses.
            self.browser.execute_script("window.scrollTo(0, 0);")
            self.inputs()[1].click()
            self.inputs()[1].send_keys("1")
            self.assertNotEqual(self.estimate(), WORKED_ESTIMATE)
            self.wait_until_still()
            self.assertEqual(self.browser.execute_script("return window.scrollY;"), 0)
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def type_at_the_foot(self, address, field, keys, pasted):
        """Opens the address, brings the field to the foot of the screen, as
        when typing down the page, and types the keys into it at once, the
        way a player types a number, or pastes the text; waits until the
        page is still and gives how far it was scrolled before. The page
        must have moved once, and only once typing paused or the field was
        left, as its own clock tells. A machine so busy that the keys
        themselves came a pause apart tests nothing of that: the throw is
        typed again."""
        for _ in range(3):
            self.browser.get("about:blank")
            self.open(self.server.url + os.path.basename(PAGE) + address)
            element = self.browser.find_element(By.ID, field)
            self.browser.execute_script(
                "arguments[0].scrollIntoView({block: 'end'});" + SCROLL_RECORDER, element)
            before = self.browser.execute_script("return window.scrollY;")
            if pasted:
                self.assertTrue(self.paste(self.browser.execute_script(
                    "return Array.prototype.indexOf.call(document.querySelectorAll("
                    "'#throw-list .pair input'), arguments[0]);", element), pasted))
            else:
                element.click()
                # The field left once its number is answered, as a player
                # tabs on after reading it.
                typed, leave = (keys[:-1], True) if keys.endswith(Keys.TAB) else (keys, False)
                element.send_keys(typed)
                if leave:
                    self.settle()
                    element.send_keys(Keys.TAB)
            self.wait_until_still()
            changed, left, moved = self.browser.execute_script(
                "return [changedAt, leftAt, movedAt];")
            if all(b - a < ADVICE_AFTER_MS for a, b in zip(changed, changed[1:])):
                break
        self.assertEqual(len(moved), 1, "the page moves once")
        last_change = max(t for t in changed if t <= moved[0])
        self.assertTrue(moved[0] - last_change >= ADVICE_AFTER_MS
                        or any(last_change <= t <= moved[0] for t in left),
                        "the page moved while typing went on")
        return before

    def test_the_noted_by_choice_fits_a_phone(self):
        # A select cannot wrap: each choice's text, in the select's own font,
        # fits beside its arrow (some 20 pixels, 32 allowed) on a phone.
        widths = ("var s = document.getElementById('kind1'), c = document.createElement('canvas')"
                  "  .getContext('2d');"
                  "c.font = getComputedStyle(s).font;"
                  "return Array.prototype.map.call(s.options, function (o) {"
                  "  return [o.text, c.measureText(o.text).width, s.clientWidth]; });")
        try:
            for width in [360, 412]:
                self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                             {"width": width, "height": 740,
                                              "deviceScaleFactor": 2, "mobile": True})
                self.open()
                for text, needed, room in self.browser.execute_script(widths):
                    with self.subTest(width=width, choice=text):
                        self.assertLessEqual(needed + 32, room)
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_phone_shows_what_to_do_once_a_throw_is_complete(self):
        # What to do next is far below the field on a phone. Once a throw is
        # complete, typed key by key or pasted, by hover block or facing, and
        # typing pauses or the field is left, the page moves once, never
        # while typing goes on: then what to do next is wholly in view (where
        # to throw next; once pinned, the pinned sentence with the block to
        # dig at and Copy), with the location where both fit.
        # (name, address opened, field typed or pasted into, keys or None,
        # text pasted or None, whether it is then pinned)
        # (Each address whole, blank entries and all: one cut short says so
        # above the fields until they change, which moves what lies below.)
        hunt = "/".join(WORKED + THIRD + FOURTH)
        facings = "100.5/200.5/@-124.6/900.5/400.5/@-155.6/1300.5/-400.5/@-161.7/1600.5/-700.5/@88.4"
        cases = [
            ("first throw by block, typed", "#100/200/110/////", "eye1-z", "193", None, False),
            ("first throw by facing, typed", "#100.5/200.5/@////", "facing1", "-124.6", None,
             False),
            ("first throw by block, pasted", "#100/200//////", "eye1-x", None, "110 193", False),
            ("second throw by block, typed", "#100/200/110/193/900/400/905/", "eye2-z", "389", None,
             False),
            ("second throw by block, the field left at once", "#100/200/110/193/900/400/905/",
             "eye2-z", "389" + Keys.TAB, None, False),
            ("second throw by facing, typed", "#" + facings[:facings.index("-155.6")],
             "facing2", "-155.6", None, False),
            ("second throw by block, pasted", "#100/200/110/193/900/400//", "eye2-x", None,
             "905 389", False),
            ("third throw by block", "#" + hunt[:hunt.index("-412")], "eye3-z", "-412", None,
             False),
            ("third throw by facing", "#" + facings[:facings.index("-161.7")], "facing3", "-161.7",
             None, False),
            ("fourth throw by block", "#" + hunt[:hunt.index("-704")], "eye4-z", "-704", None,
             False),
            ("fourth throw by facing", "#" + facings[:facings.index("88.4")], "facing4", "88.4",
             None, False),
            ("pinned by a fifth throw",
             "#" + "/".join(WORKED + THIRD + FOURTH + FIFTH[:3]) + "//" + PINNING_VERSION[1:],
             "eye5-z", FIFTH[3], None, True),
            # A throw that cannot be right: the warning that names it comes
            # into view with the next step, above it on the page.
            ("a fourth throw's lost minus sign",
             "#3831.845/-1920.836/@99.5/3368.045/-2301.793/3356/-2303/3284.295/-2590.789/@83.2/"
             "1332.597/-2492.934/1329/", "eye4-z", "2481", None, False),
            ("a third facing's lost minus sign", "#" + facings[:facings.index("-161.7")],
             "facing3", "161.7", None, False),
            # A throw named as not fitting once pinned: the warning that
            # names it and the pinned sentence both in view (on a 360-pixel
            # phone the block to dig at, high above, does not fit with them).
            ("a throw named after a pin",
             "#20.000/-60.000/@-121.0/311.474/-583.847/@-107.4/1461.848/-981.553/@69.3/"
             "1328.698/-1053.498/@-64.2/1506.549/-998.371/@", "facing5", "-19.6", None, False),
        ]
        bounds = ("return Array.prototype.map.call(arguments, function (id) {"
                  "  var r = document.getElementById(id).getBoundingClientRect();"
                  "  return [r.height > 0, r.top, r.bottom]; });")
        scrolled = lambda: self.browser.execute_script("return window.scrollY;")
        try:
            for width, height in [(360, 740), (412, 915)]:
                self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                             {"width": width, "height": height,
                                              "deviceScaleFactor": 2, "mobile": True})
                for name, address, field, keys, pasted, pinned in cases:
                    with self.subTest(name, width=width):
                        before = self.type_at_the_foot(address, field, keys, pasted)
                        self.assertNotEqual(scrolled(), before)
                        advice = ["dig", "copy-location", "next"] if pinned else ["next"]
                        shown = self.browser.execute_script(bounds, *advice)
                        for part, (drawn, top, bottom) in zip(advice, shown):
                            self.assertTrue(drawn and top >= 0 and bottom <= height, part)
                        if self.shown("heading"):
                            drawn, top, _ = self.browser.execute_script(bounds, "heading")[0]
                            if shown[-1][2] - top + 32 <= height:
                                self.assertGreaterEqual(top, 0)
                        if pinned or name == "a throw named after a pin":
                            self.assertTrue(self.said("next").startswith("The stronghold is pinned"))
                        # Any warning that names a throw, wholly in view.
                        for warning in ["disagreement", "pin-note", "behind-warning"]:
                            drawn, top, bottom = self.browser.execute_script(bounds, warning)[0]
                            if drawn:
                                self.assertTrue(top >= 0 and bottom <= height, (warning, top))
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_throws_noted_by_facing(self):
        quick = ("For throws noted by facing, the chances assume an aim off by 0.3\u00b0 or so, "
                 "now and then more; a steady aim, off by 0.1\u00b0 or so, makes them surer.")
        steady = ("For throws noted by facing, the chances assume a steady aim, off by 0.1\u00b0 "
                  "or so, now and then more: if your aim was quicker, they are too sure.")
        facings = "100.500/200.500/@-124.6/900.500/400.500/@-155.6"
        # (address, how each throw is noted, the estimate, how sure it is: the
        # top chunk's chance, or the distance where no few chunks hold most of
        # it, the aim said)
        cases = [
            (facings, ["facing", "facing"], "(1400, -696)", "Chunk (87, -44): 17% likely.", quick),
            # A steady aim is surer of the same chunk.
            (facings + "/:steady", ["facing", "facing"], "(1400, -696)",
             "Chunk (87, -44): 51% likely.", steady),
            ("100/200/110/193/900.5/400.5/@-155.6", ["block", "facing"], "(1413.68, -730.15)",
             "9 times in 10 it lies within 170 blocks of this point.", quick),
            # A raw @ marks a facing; an encoded one is an entry's own, refused.
            ("100/200/110/193/900.5/400.5/%40-155.6/1", ["block", "block"], None, None, None),
        ]
        for fragment, kinds, estimate, distance, aim in cases:
            with self.subTest(fragment):
                self.browser.get("about:blank")
                self.open(self.server.url + os.path.basename(PAGE) + "#" + fragment)
                self.assertEqual([self.browser.find_element(By.ID, "kind%d" % n)
                                  .get_attribute("value") for n in [1, 2]], kinds)
                for n, kind in enumerate(kinds, 1):
                    # The hover block's fields or the facing's, not both.
                    self.assertEqual(self.shown("eye%d-x" % n), kind == "block")
                    self.assertEqual(self.shown("facing%d" % n), kind == "facing")
                self.assertEqual(Select(self.browser.find_element(By.ID, "aim"))
                                 .first_selected_option.get_attribute("value"),
                                 "0.1" if fragment.endswith(":steady") else "notSure")
                self.assertEqual(self.estimate(), estimate)
                if estimate is None:
                    self.assertEqual(self.refusal(6), REFUSAL)
                    continue
                self.assertEqual(self.said("spread") or self.said("chunk"), distance)
                self.assertEqual(self.said("aim-note"), aim)
                self.assertIsNone(self.answer())  # the console asks for hover blocks
                # A facing's line runs along it, with no ring for a block.
                self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#map line")), 2)
                self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#map circle.spot")),
                                 2 + kinds.count("block"))
        # The choice made on the page goes into the address, as the aim does.
        self.browser.get("about:blank")
        self.open()
        self.fill(WORKED)
        Select(self.browser.find_element(By.ID, "kind2")).select_by_value("facing")
        self.assertEqual(self.browser.switch_to.active_element.get_attribute("id"), "facing2")
        self.browser.switch_to.active_element.send_keys("-155.6")
        try:
            Select(self.browser.find_element(By.ID, "aim")).select_by_value("0.1")
            WebDriverWait(self.browser, 5).until(lambda b: b.current_url.endswith(
                "#100/200/110/193/900/400/@-155.6/:aim0.1"))
            self.assertEqual(self.said("aim-note"), steady)
            # Back to the hover block: its numbers were kept.
            Select(self.browser.find_element(By.ID, "kind2")).select_by_value("block")
            WebDriverWait(self.browser, 5).until(lambda b: b.current_url.endswith(
                "#" + "/".join(WORKED) + "/:aim0.1"))
            self.assertEqual(self.estimate(), WORKED_ESTIMATE)
            self.assertIsNone(self.said("aim-note"))
        finally:
            self.browser.execute_script("localStorage.clear();")

    def test_a_copied_position_fills_a_throw_by_facing(self):
        copied = "/command in world run tp @s 900.50 64.00 400.50 -155.60 12.00"
        # (field pasted into, text, the throw's x, z and facing; or the count
        # of numbers a refused line ends in; or None when pasted as it stands)
        cases = [
            (4, copied, ["900.50", "400.50", "-155.60"]),
            (7, copied, ["900.50", "400.50", "-155.60"]),  # any field of the throw
            (4, "900.5 64 400.5 -155.6 12", ["900.5", "400.5", "-155.6"]),  # the numbers alone
            # One number too many or too few would be read shifted: refused.
            (4, copied + " 0", 6),
            (5, "/command in world run tp @s 900.50 64.00 400.50 -8.20 -31.50 0", 6),
            (4, "tp @s 900.5 64 400.5 -155.6", 4),
            (4, "900.5 64 400.5 -155.6 12 0", 6),  # the numbers alone, one too many
            (4, "/command in world run tp @s 900.50 64.00 400.50", 3),
            (4, copied.replace("-155.60", "north"), 1),
            (4, copied + "\n" + copied, None),  # one line only
            (4, "120 abc", None),
        ]
        for field, text, filled in cases:
            with self.subTest(text=text, field=field):
                self.open()
                self.fill(WORKED)
                taken = self.paste(field, text)
                self.assertEqual(taken, filled is not None)
                if not isinstance(filled, list):
                    self.assertEqual(self.browser.find_element(By.ID, "kind2").get_attribute("value"),
                                     "block")
                    if filled is not None:
                        # Nothing filled in, and the field pasted into says why.
                        self.assertEqual(self.values(), WORKED)
                        self.assertEqual(self.refusal(field),
                                         "Nothing was filled in: a copied position ends in 5 "
                                         "numbers (x, y, z, the facing and the pitch), and this "
                                         "line ends in %d." % filled)
                        self.assertEqual(self.estimate(), WORKED_ESTIMATE)
                        # Until the field changes.
                        self.inputs()[field].send_keys(Keys.TAB)
                        self.assertIn("Nothing was filled in", self.refusal(field))
                        self.inputs()[field].send_keys(Keys.BACKSPACE)
                        self.assertEqual(self.refusal(field), "")
                    continue
                self.assertEqual(self.browser.find_element(By.ID, "kind2").get_attribute("value"),
                                 "facing")
                self.assertEqual(self.values()[4:6] + [
                    self.browser.find_element(By.ID, "facing2").get_attribute("value")], filled)
                self.assertIsNotNone(self.estimate())
        # The position display's facing line, pasted into a facing field, gives
        # its first number, the facing.
        for text, facing in [("-155.6 / -31.0", "-155.6"), ("-155.6 / north", None)]:
            with self.subTest(text=text):
                self.open()
                self.fill(WORKED)
                Select(self.browser.find_element(By.ID, "kind2")).select_by_value("facing")
                taken = not self.browser.execute_script(
                    "var data = new DataTransfer(); data.setData('text/plain', arguments[0]);"
                    "return document.getElementById('facing2').dispatchEvent(new ClipboardEvent("
                    "'paste', {clipboardData: data, bubbles: true, cancelable: true}));", text)
                self.assertEqual(taken, facing is not None)
                if facing:
                    self.assertEqual(
                        self.browser.find_element(By.ID, "facing2").get_attribute("value"), facing)
                    self.assertIsNotNone(self.estimate())

    def test_nether_lines_unicode_minus_glued_options_and_added_throws(self):
        # A line copied in the Nether or the End is no throw: nothing is
        # filled in, and the field pasted into says why.
        copied = "/execute in game:%s run tp @s 900.50 64.00 400.50 -155.60 -31.50"
        elsewhere = ("Nothing was filled in: this position was copied outside the overworld (in "
                     "the Nether or the End), where no eye leads to a stronghold. Copy it where "
                     "you threw the eye.")
        kind = lambda t: self.browser.find_element(By.ID, "kind%d" % t).get_attribute("value")
        for dimension, throw in [("the_nether", False), ("the_end", False), ("overworld", True)]:
            with self.subTest(dimension=dimension):
                self.open()
                self.fill(WORKED)
                self.assertTrue(self.paste(4, copied % dimension))
                self.assertEqual(kind(2), "facing" if throw else "block")
                self.assertEqual(self.refusal(4), "" if throw else elsewhere)
                if not throw:
                    self.assertEqual(self.values(), WORKED)
                    self.assertEqual(self.estimate(), WORKED_ESTIMATE)
        url = self.server.url + os.path.basename(PAGE)
        # Brought by an address, whole in a field, such a line says why too:
        # kept in an entry, and pasted as it stands after the #.
        in_a_field = ("This was copied outside the overworld (in the Nether or the End), where no "
                      "eye leads to a stronghold. Copy the position where you threw the eye.")
        nether = copied % "the_nether"
        for fragment_, field in [("#" + quote(nether, safe="") + "/" + "/".join(WORKED[1:]), 0),
                                 ("#" + nether.replace(" ", "%20"), 1)]:
            with self.subTest(address=fragment_[:30]):
                self.browser.get("about:blank")
                self.open(url + fragment_)
                self.assertIn("the_nether", self.values()[field])
                self.assertEqual(self.refusal(field), in_a_field)
        facings = "#100/200/@-45.3/900/400/@-30.1"
        self.browser.get("about:blank")
        self.open(url + facings)
        plain = self.estimate()
        self.assertIsNotNone(plain)
        # The Unicode minus, in the address and pasted, is a minus.
        self.browser.get("about:blank")
        self.open(url + facings.replace("-", "%E2%88%92"))
        self.assertEqual(self.estimate(), plain)
        self.assertEqual(self.browser.find_element(By.ID, "facing1-refusal").text, "")
        self.assertTrue(self.paste(0, "\u2212100 200"))
        self.assertEqual(self.values()[:2], ["\u2212100", "200"])
        self.assertEqual(self.refusals()[:2], ["", ""])
        self.assertNotEqual(self.estimate(), plain)
        # An option may follow the last entry without a slash.
        self.browser.get("about:blank")
        self.open(url + facings + ":from1.19")
        self.assertEqual(self.browser.find_element(By.ID, "version").get_attribute("value"),
                         "from1.19")
        self.assertEqual(self.browser.find_element(By.ID, "facing2").get_attribute("value"),
                         "-30.1")
        # A throw added is noted as the last one is.
        for address, noted in [(facings, "facing"), (fragment(WORKED), "block")]:
            with self.subTest(address=address):
                self.browser.get("about:blank")
                self.open(url + address)
                self.browser.find_element(By.ID, "add-throw").click()
                self.assertEqual(kind(3), noted)
                self.assertEqual(self.browser.find_element(By.ID, "facing3").is_displayed(),
                                 noted == "facing")

    def test_pitch_off_the_eye_is_said_by_its_throw(self):
        line = "/command in world run tp @s 900.50 64.00 400.50 -155.60 %s"
        note = ("The pitch %s says the crosshair was not on the hovering eye (it is on the eye at "
                "about -31.5), so this facing counts for less. Aim at the eye and copy the "
                "position again.")
        # (the pitch pasted, the note by the second throw)
        cases = [("-31.50", None), ("-29.5", None), ("-33.50", None), ("-45.20", note % "-45.20"),
                 ("12.00", note % "12.00")]
        for pitch, said in cases:
            with self.subTest(pitch=pitch):
                self.open()
                self.fill(WORKED)
                self.assertTrue(self.paste(4, line % pitch))
                self.assertEqual(self.said("pitch-note2"), said)
        # The pitch goes with its throw's other entries: a throw removed
        # before it takes its note up with it, and the answer is the one
        # for those throws with that pitch.
        self.open()
        self.fill(WORKED + THIRD)
        self.assertTrue(self.paste(8, line % "-45.20"))
        self.assertEqual(self.said("pitch-note3"), note % "-45.20")
        self.browser.find_elements(By.CLASS_NAME, "remove-throw")[0].click()
        moved = [self.said("pitch-note1"), self.said("pitch-note2"), self.said("answer")]
        self.assertEqual(moved[:2], [None, note % "-45.20"])
        self.open()
        self.fill(WORKED[4:] + THIRD)
        self.assertTrue(self.paste(4, line % "-45.20"))
        self.assertEqual([self.said("pitch-note1"), self.said("pitch-note2"), self.said("answer")],
                         moved)
        # A facing typed by hand comes without a pitch: the note goes.
        facing = self.browser.find_element(By.ID, "facing2")
        facing.send_keys(Keys.BACK_SPACE, "0")
        self.assertIsNone(self.said("pitch-note2"))

    def test_a_pasted_pitch_goes_into_the_address(self):
        # The pitch rides on its facing after a raw comma: a reload, or the
        # address opened afresh as from a link, gives the same answer, the
        # pitch's note included.
        base = self.server.url + os.path.basename(PAGE)
        self.open(base + "#100/200/@-45.3/900/400/@-30.1")
        self.browser.find_element(By.ID, "add-throw").click()
        self.assertTrue(self.paste(8, "/command in world run tp @s 1500.50 64.00 1200.50 "
                                      "-26.00 -45.00"))
        parts = ["location", "spread", "disagreement", "next", "pitch-note3"]
        before = [self.said(part) for part in parts]
        self.assertIsNotNone(before[-1])  # the pitch is off the eye
        self.wait_until_still()
        address = self.browser.current_url
        self.assertTrue(address.endswith("/1500.50/1200.50/@-26.00,-45.00"), address)
        for how in ["reload", "link"]:
            with self.subTest(how):
                if how == "reload":
                    self.browser.refresh()
                    self.wait_until_ready()
                else:
                    self.browser.get("about:blank")
                    self.open(address)
                self.assertEqual([self.said(part) for part in parts], before)
        # (the facing entry, the facing and pitch read from it, the entry written back)
        cases = [
            ("@-30.1,-45.2", "-30.1", "-45.2", "@-30.1,-45.2"),
            ("@-30.1", "-30.1", "", "@-30.1"),
            ("@%2D30.1,%2D45.2", "-30.1", "-45.2", "@-30.1,-45.2"),
            ("@-30.1,", "-30.1", "", "@-30.1"),
            ("@-30.1%2C5", "-30.1,5", "", "@-30.1%2C5"),  # one entry, refused
        ]
        for entry, facing, pitch, written in cases:
            with self.subTest(entry=entry):
                self.browser.get("about:blank")
                self.open(base + "#100/200/@-45.3/900/400/" + entry)
                self.assertEqual(self.browser.execute_script(
                    "return [document.getElementById('facing2').value, pitches[1]];"),
                    [facing, pitch])
                self.fill(["100"])  # the address is written afresh from the fields
                self.assertTrue(self.browser.current_url.endswith("/" + written),
                                self.browser.current_url)
        # A facing typed by hand comes without a pitch, in the address too.
        self.open(base + "#100/200/@-45.3/900/400/@-30.1,-45.2")
        self.browser.find_element(By.ID, "facing2").send_keys("5")
        self.settle()
        self.assertTrue(self.browser.current_url.endswith("/@-30.15"), self.browser.current_url)

    def test_the_likeliest_chunks_are_shown_read_and_printed(self):
        self.open(self.server.url + os.path.basename(PAGE) + "#" + TWO_FACINGS)
        self.assertEqual(self.said("chunk"), "Chunk (89, -47): 49% likely.")
        self.assertEqual(self.said("other-chunks"),
                         "Next most likely: chunk (89, -48), 16%; chunk (88, -47), 11%; chunk "
                         "(89, -46), 7%; chunk (88, -46), 5%.")
        # The chunks say where; the distance from a point would say it twice.
        self.assertIsNone(self.said("spread"))
        # Under the location, before the way there.
        order = self.browser.execute_script(
            "return ['location', 'chunk', 'other-chunks', 'way'].map((id) =>"
            "  document.getElementById(id).getBoundingClientRect().top);")
        self.assertEqual(order, sorted(order))
        # Read out with the rest of the answer, once, as the last facing is typed.
        self.browser.get("about:blank")
        self.open(self.server.url + os.path.basename(PAGE) + "#" +
                  TWO_FACINGS.replace("@26.72,-31.50", "@2"))
        self.browser.execute_script(
            "window.announcements = 0;"
            "new MutationObserver((records) => { window.announcements += records.length; })"
            "  .observe(document.getElementById('announcement'),"
            "           {childList: true, characterData: true, subtree: true});")
        facing = self.browser.find_element(By.ID, "facing2")
        facing.click()
        facing.send_keys(Keys.END, "6.72", Keys.TAB)
        region = self.browser.find_element(By.ID, "announcement")
        heard = lambda: " ".join(region.get_attribute("textContent").split())
        WebDriverWait(self.browser, 5).until(lambda b: heard() != "")
        time.sleep(2.5)  # long enough for a second announcement, were one coming
        self.assertEqual(self.browser.execute_script("return window.announcements;"), 1)
        self.assertIn(self.said("chunk") + " " + self.said("other-chunks"), heard())
        # And printed.
        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            for part in ["chunk", "other-chunks"]:
                self.assertTrue(self.shown(part), part)
        finally:
            self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})

    def test_the_game_version_is_chosen_kept_and_answered(self):
        base = self.server.url + os.path.basename(PAGE)
        pinned = ("The stronghold is pinned to chunk (89, -47), over 99% likely, and leaving "
                  "out any one throw the others still put it there. No more throws are needed.")
        version = lambda: Select(self.browser.find_element(By.ID, "version"))
        try:
            self.browser.get("about:blank")
            self.open(base + "#" + THREE_FACINGS)
            label = self.browser.find_element(By.CSS_SELECTOR, "label[for=version]")
            self.assertEqual(label.text, "Game version:")
            self.assertEqual([o.text for o in version().options],
                             ["Not sure", "Before 1.19", "1.19 or later"])
            self.assertEqual(version().first_selected_option.text, "Not sure")
            not_sure = self.said("next")
            self.assertTrue(not_sure.startswith("Next, throw an eye from"), not_sure)
            self.assertEqual(self.said("chunk"), "Chunk (89, -47): 98% likely.")
            # Chosen: into the address, and into the answer. No pin yet: a pin
            # must hold with either version's block, where this is 98%.
            version().select_by_visible_text("1.19 or later")
            WebDriverWait(self.browser, 5).until(
                lambda b: b.current_url.endswith("#" + THREE_FACINGS + "/:from1.19"))
            self.assertEqual(self.said("chunk"), "Chunk (89, -47): over 99% likely.")
            self.assertNotEqual(self.said("next"), pinned)
            # A reload keeps it, from the address.
            self.browser.refresh()
            self.wait_until_ready()
            self.assertEqual(version().first_selected_option.text, "1.19 or later")
            self.assertEqual(self.said("chunk"), "Chunk (89, -47): over 99% likely.")
            # An address is the whole hunt: without a version it is not sure,
            # whatever the browser remembers, as eyeline-hunt reads it; with
            # one, that one, in any order among the options. Throws that fit
            # the other version far better say so, and pin as when not sure.
            doubt = ("These throws fit the game 1.19 or later far better than the version "
                     "chosen, before 1.19: check it. Until it is right, the chunks are weighed "
                     "as when the version is not sure.")
            for address, shown, chunk, note in [
                    (THREE_FACINGS, "Not sure", "98%", ""),
                    (THREE_FACINGS + "/:before1.19/:steady", "Before 1.19", "over 99%", doubt),
                    (THREE_FACINGS + "/:from1.19", "1.19 or later", "over 99%", "")]:
                with self.subTest(address):
                    self.browser.get("about:blank")
                    self.open(base + "#" + address)
                    self.assertEqual(version().first_selected_option.text, shown)
                    self.assertEqual(self.said("chunk"), "Chunk (89, -47): %s likely." % chunk)
                    self.assertEqual(self.said("setting-note"), note or None)
            # A hunt begun on the page takes the version remembered, and its
            # address says so.
            self.browser.get("about:blank")
            self.open(base)
            self.assertEqual(version().first_selected_option.text, "1.19 or later")
            self.fill(WORKED)
            WebDriverWait(self.browser, 5).until(
                lambda b: b.current_url.endswith("#" + "/".join(WORKED) + "/:from1.19"))
            # Changed back: not sure adds nothing to the address.
            version().select_by_visible_text("Not sure")
            WebDriverWait(self.browser, 5).until(
                lambda b: b.current_url.endswith("#" + "/".join(WORKED)))
        finally:
            self.browser.execute_script("localStorage.clear();")
        # Where the browser refuses storage (a page from a file, cookies
        # blocked), the choice still works for the page's life.
        self.open_with("Object.defineProperty(window, 'localStorage', { get() {"
                       "  throw new DOMException('refused', 'SecurityError'); } });",
                       THREE_FACINGS.split("/"))
        self.assertEqual(version().first_selected_option.text, "Not sure")
        version().select_by_visible_text("1.19 or later")
        self.assertEqual(self.said("chunk"), "Chunk (89, -47): over 99% likely.")
        WebDriverWait(self.browser, 5).until(lambda b: b.current_url.endswith("/:from1.19"))

    def test_a_world_placed_otherwise_is_chosen_kept_and_answered(self):
        base = self.server.url + os.path.basename(PAGE)
        box = lambda: self.browser.find_element(By.ID, "anywhere")

        def answered_as_hunt(address):
            self.settle()
            self.assertEqual(self.browser.execute_script("return shownRecord;"),
                             hunt_record(address))

        try:
            # The address says it, and the answer is eyeline-hunt's for it.
            for options, checked in [("", False), ("/:anywhere", True),
                                     ("/:anywhere/:aim0.03", True)]:
                address = "#" + TWO_FACINGS + options
                with self.subTest(address):
                    self.browser.get("about:blank")
                    self.open(base + address)
                    self.assertEqual(box().is_selected(), checked)
                    answered_as_hunt(address)
            # Ticked: into the address and the answer, and remembered for a
            # hunt begun on the page, not for a link without it.
            self.browser.get("about:blank")
            self.open(base + "#" + TWO_FACINGS)
            self.assertEqual(
                self.browser.find_element(By.ID, "placement-choice").text,
                "My world places strongholds differently")
            box().click()
            WebDriverWait(self.browser, 5).until(
                lambda b: b.current_url.endswith("#" + TWO_FACINGS + "/:anywhere"))
            answered_as_hunt("#" + TWO_FACINGS + "/:anywhere")
            self.browser.get("about:blank")
            self.open(base + "#" + TWO_FACINGS)
            self.assertFalse(box().is_selected())
            self.browser.get("about:blank")
            self.open(base)
            self.assertTrue(box().is_selected())
        finally:
            self.browser.execute_script("localStorage.clear();")

    def test_the_aim_is_chosen_kept_and_answered(self):
        base = self.server.url + os.path.basename(PAGE)
        aim = lambda: Select(self.browser.find_element(By.ID, "aim"))
        chosen = lambda: aim().first_selected_option.get_attribute("value")

        def answered_as_hunt(address):
            self.settle()
            self.assertEqual(self.browser.execute_script("return shownRecord;"),
                             hunt_record(address))

        try:
            self.browser.get("about:blank")
            self.open(base + "#" + TWO_FACINGS)
            label = self.browser.find_element(By.CSS_SELECTOR, "label[for=aim]")
            self.assertEqual(label.text, "How well are your throws aimed?")
            self.assertEqual([o.get_attribute("value") for o in aim().options],
                             ["notSure", "0.3", "0.1", "0.03", "0.01"])
            # Each address opens with its aim, or not sure without one, and is
            # answered as eyeline-hunt answers it; :steady, written before,
            # is 0.1 degree.
            for options, shown in [("", "notSure"), ("/:aim0.3", "0.3"), ("/:aim0.1", "0.1"),
                                   ("/:aim0.03", "0.03"), ("/:aim0.01", "0.01"),
                                   ("/:steady", "0.1"), ("/:from1.19/:aim0.03", "0.03"),
                                   ("/:aim0.03/:steady", "0.03"), (":aim0.01", "0.01")]:
                address = "#" + TWO_FACINGS + options
                with self.subTest(address):
                    self.browser.get("about:blank")
                    self.open(base + address)
                    self.assertEqual(chosen(), shown)
                    answered_as_hunt(address)
            # Chosen: into the address, and into the answer, eyeline-hunt's
            # for that address; finer than not sure, the chunk surer.
            self.browser.get("about:blank")
            self.open(base + "#" + TWO_FACINGS)
            not_sure = self.said("chunk")
            aim().select_by_value("0.03")
            WebDriverWait(self.browser, 5).until(
                lambda b: b.current_url.endswith("#" + TWO_FACINGS + "/:aim0.03"))
            answered_as_hunt("#" + TWO_FACINGS + "/:aim0.03")
            self.assertNotEqual(self.said("chunk"), not_sure)
            # An address without an aim is not sure, whatever the browser
            # remembers, as eyeline-hunt reads it.
            self.browser.get("about:blank")
            self.open(base + "#" + TWO_FACINGS)
            self.assertEqual(chosen(), "notSure")
            answered_as_hunt("#" + TWO_FACINGS)
            # A hunt begun on the page takes the aim remembered, and its
            # address says so; not sure again adds nothing to it.
            self.browser.get("about:blank")
            self.open(base)
            self.assertEqual(chosen(), "0.03")
            self.fill(WORKED)
            Select(self.browser.find_element(By.ID, "kind2")).select_by_value("facing")
            self.browser.switch_to.active_element.send_keys("-155.6")
            begun = "#100/200/110/193/900/400/@-155.6"
            WebDriverWait(self.browser, 5).until(
                lambda b: b.current_url.endswith(begun + "/:aim0.03"))
            answered_as_hunt(begun + "/:aim0.03")
            aim().select_by_value("notSure")
            WebDriverWait(self.browser, 5).until(lambda b: b.current_url.endswith(begun))
        finally:
            self.browser.execute_script("localStorage.clear();")

    def test_a_found_hunt_teaches_the_page_the_aim(self):
        base = self.server.url + os.path.basename(PAGE)
        kept = lambda: self.browser.execute_script(
            "return JSON.parse(localStorage.getItem('eyeline.aimErrors'));")
        press = lambda button: (self.browser.find_element(By.ID, button).click(), self.settle())
        try:
            self.browser.get(base)
            self.browser.execute_script("localStorage.clear();")
            # Before a pin, nothing to say; once pinned, the two buttons.
            self.open(base + "#" + FOUND_FACINGS[:FOUND_FACINGS.index("/1506")])
            self.assertFalse(self.shown("found"))
            self.open(base + "#" + FOUND_FACINGS)
            self.assertTrue(self.shown("found"))
            self.assertIsNone(self.said("learned-aim"))
            # Not there: checks to make, the throws kept, nothing learned.
            press("not-there")
            self.assertIn("check the game version", self.said("not-there-note"))
            self.assertIsNone(kept())
            self.assertTrue(self.browser.current_url.endswith("#" + FOUND_FACINGS))
            # Found: each facing's error, as the C++ works it out.
            press("found-it")
            self.assertIsNone(self.said("not-there-note"))
            self.assertEqual(len(kept()), len(FOUND_ERRORS))
            for error, expected in zip(kept(), FOUND_ERRORS):
                self.assertAlmostEqual(error, abs(expected), delta=1e-9)
            self.assertEqual(self.said("learned-aim"),
                             "4 facings kept from strongholds found; 6 more, and the page says "
                             "how well you aim.")
            # Counted once: pressed again, reloaded, or with another aim claimed.
            press("found-it")
            self.assertEqual(self.said("found-status"), "This hunt is counted already.")
            self.browser.refresh()
            self.wait_until_ready()
            self.assertEqual(self.said("found-status"), "This hunt is counted.")
            self.open(base + "#" + FOUND_FACINGS + "/:aim0.1")
            press("found-it")
            self.assertEqual(len(kept()), len(FOUND_ERRORS))
            # The same throws, their spots written otherwise, are other hunts.
            for spot in ["20.0/-60.0", "20.00/-60.00"]:
                self.open(base + "#" + FOUND_FACINGS.replace("20.000/-60.000", spot, 1))
                press("found-it")
            self.assertEqual(len(kept()), 3 * len(FOUND_ERRORS))
            # The eleventh of twelve errors, 0.2817 degrees, rounded up; and
            # the finest aim it fits.
            self.assertEqual(self.said("learned-aim"),
                             "9 in 10 of your last 12 facings were within 0.29\u00b0 of the "
                             "stronghold found.")
            self.assertEqual(self.said("offered-aim-text"),
                             "The aim that fits them: off by 0.3\u00b0 or so.")
            # On a phone, the buttons and the offer fit the screen.
            self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                         {"width": 360, "height": 740, "deviceScaleFactor": 2,
                                          "mobile": True})
            self.settle()
            self.browser.execute_script(
                "document.getElementById('found').scrollIntoView({block: 'center'});")
            widths = self.browser.execute_script(
                "return [document.documentElement.scrollWidth, window.innerWidth];")
            self.assertLessEqual(widths[0], widths[1])
            for button in ["found-it", "not-there", "take-aim"]:
                rect = self.browser.find_element(By.ID, button).rect
                self.assertGreaterEqual(rect["height"], 24)
                self.assertLessEqual(rect["x"] + rect["width"], 360)
            if os.environ.get("EYELINE_SCREENSHOTS"):
                self.browser.save_screenshot(
                    os.path.join(os.environ["EYELINE_SCREENSHOTS"], "found-phone.png"))
            # Taken: the aim chosen, remembered and in the address; offered no more.
            press("take-aim")
            self.assertEqual(Select(self.browser.find_element(By.ID, "aim"))
                             .first_selected_option.get_attribute("value"), "0.3")
            WebDriverWait(self.browser, 5).until(lambda b: b.current_url.endswith(":aim0.3"))
            self.assertEqual(self.browser.execute_script(
                "return localStorage.getItem('eyeline.aim');"), "0.3")
            self.assertIsNone(self.said("offered-aim"))
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.browser.execute_script("localStorage.clear();")

    def test_the_map_shades_the_likeliest_chunks(self):
        for name, address, first_chunk, count in [("two facings", TWO_FACINGS, "89,-47", 5),
                                                   ("pinned",
                                                    THREE_FACINGS + "/:from1.19/:steady",
                                                    "89,-47", 5)]:
            with self.subTest(name):
                self.browser.get("about:blank")
                self.open(self.server.url + os.path.basename(PAGE) + "#" + address)
                self.settle()
                drawn = self.browser.execute_script(
                    "const svg = document.getElementById('map');"
                    "const box = (e) => { const r = e.getBoundingClientRect();"
                    "  return [r.left, r.top, r.right, r.bottom]; };"
                    "const kids = Array.from(svg.children);"
                    "const chunks = Array.from(svg.querySelectorAll('rect.chunk'));"
                    "return { chunks: chunks.map((r) => ({ chunk: r.dataset.chunk,"
                    "    chance: Number(r.dataset.chance),"
                    "    opacity: Number(r.getAttribute('fill-opacity')), box: box(r) })),"
                    "  cross: box(svg.querySelector('path.estimate')),"
                    "  map: box(svg),"
                    "  underLines: chunks.every((r) => kids.indexOf(r) <"
                    "    Math.min(...Array.from(svg.querySelectorAll('line'), (l) => kids.indexOf(l)))) };")
                chunks = drawn["chunks"]
                self.assertEqual(len(chunks), count)
                self.assertEqual(chunks[0]["chunk"], first_chunk)
                self.assertTrue(drawn["underLines"])
                # The likelier, the darker; each chunk a square of 16 blocks,
                # side by side with its neighbours.
                self.assertEqual([c["opacity"] for c in chunks],
                                 sorted((c["opacity"] for c in chunks), reverse=True))
                self.assertGreater(chunks[0]["opacity"], 0.2)
                side = chunks[0]["box"][2] - chunks[0]["box"][0]
                for c in chunks:
                    self.assertAlmostEqual(c["box"][2] - c["box"][0], side, delta=0.5)
                    self.assertAlmostEqual(c["box"][3] - c["box"][1], side, delta=0.5)
                    x, z = map(int, c["chunk"].split(","))
                    tx, tz = map(int, first_chunk.split(","))
                    self.assertAlmostEqual(c["box"][0] - chunks[0]["box"][0], (x - tx) * side,
                                           delta=0.5)
                    self.assertAlmostEqual(c["box"][1] - chunks[0]["box"][1], (z - tz) * side,
                                           delta=0.5)
                # The view frames every chunk of a percent or more (no
                # likelihood's points frame it now); a chunk pinned, at least
                # a sixth of the map across. The estimate's cross on the top chunk.
                whole = drawn["map"]
                for c in chunks:
                    if c["chance"] >= 0.01:
                        b = c["box"]
                        self.assertTrue(whole[0] <= b[0] and b[2] <= whole[2]
                                        and whole[1] <= b[1] and b[3] <= whole[3], (c, whole))
                if name == "pinned":
                    self.assertGreaterEqual(side, (whole[2] - whole[0]) / 6 - 1)
                top = chunks[0]["box"]
                middle = [(drawn["cross"][0] + drawn["cross"][2]) / 2,
                          (drawn["cross"][1] + drawn["cross"][3]) / 2]
                self.assertTrue(top[0] <= middle[0] <= top[2] and top[1] <= middle[1] <= top[3])

    def test_no_pin_from_a_slip_or_two_throws(self):
        pinned = "The stronghold is pinned"
        # (name, address, how the disagreement starts, naming the throws that
        # may be wrong, or None)
        cases = [
            # Three throws, any one of which may be the slip.
            ("a third facing's minus sign lost",
             "-547.207/-1167.854/@-104.1/-533.685/-1316.358/@-97.5/594.945/-1610.723/@55.6",
             "No point fits every throw, and leaving out any one of the first, second or third "
             "throws lets the others fit."),
            ("nearly parallel facings", "-266.52/75.95/@91.82/-239.47/-20.24/@88.15", None),
            ("two throws within a chunk", "0.000/0.000/@-90.0/300.000/-300.000/@0.0", None),
            ("a third hover block's minus signs lost",
             "/".join(WORKED + "1300.25 400.5 1304 412".split()),
             "The third throw does not fit the others"),
        ]
        for name, address, named in cases:
            with self.subTest(name):
                self.open(self.server.url + os.path.basename(PAGE) + "#" + address)
                self.assertFalse((self.said("next") or "").startswith(pinned))
                self.assertTrue(self.shown("next"))
                disagreement = self.said("disagreement")
                if named:
                    self.assertTrue(disagreement.startswith(named), disagreement)
                else:
                    self.assertIsNone(disagreement)

    def test_prints_on_one_page(self):
        # The throws, the answer and the map with its legend, the map not
        # cut, up to six throws, by hover block or facing.
        sixth = ["1700.5", "-900.25", "1690", "-895"]
        hunt = WORKED + THIRD + FOURTH + FIFTH + sixth
        facings = ("100.5/200.5/@-124.6/900.5/400.5/@-155.6/1300.5/-400.5/@-161.7/"
                   "1600.5/-700.5/@88.4").split("/")
        for name, entries in [("two throws", WORKED), ("three", hunt[:12]), ("four", hunt[:16]),
                              ("six", hunt), ("four by facing", facings)]:
            self.browser.get("about:blank")
            self.open(self.server.url + os.path.basename(PAGE) + fragment(entries))
            self.assertIsNotNone(self.estimate())  # printed with the answer in
            for paper, width, height in [("Letter", 21.59, 27.94), ("A4", 21.0, 29.7)]:
                with self.subTest(name, paper=paper):
                    options = PrintOptions()
                    options.page_width, options.page_height = width, height
                    pdf = base64.b64decode(self.browser.print_page(options))
                    self.assertEqual(len(re.findall(rb"/Type\s*/Page\b", pdf)), 1)

    def test_printed_numbers_are_whole(self):
        # Spots typed with all three decimals the position display shows,
        # far from the world's centre, each printed whole as typed (a field
        # cannot wrap, and cut them short), on A4 and Letter (the paper's
        # width less Chromium's centimetre margins, in CSS pixels), on one
        # page with up to six throws.
        sixth = ["1700.5", "-900.25", "1690", "-895"]
        plain = WORKED + THIRD + FOURTH + FIFTH + sixth
        shifted = lambda value, by: ("%.3f" % (float(value) + by + 0.123)
                                     if "." in value or len(value) > 3 else str(int(value) + by))
        hunt = [shifted(v, -2800 if i % 2 == 0 else -1200) for i, v in enumerate(plain)]
        facings = ("-1456.123/-900.456/@-124.6/-2366.987/-2304.456/@-155.6/-1456.789/"
                   "-2304.123/@-161.7/-3000.456/-9000.789/@88.4").split("/")
        shown = (
            "return Array.prototype.filter.call(document.querySelectorAll('#throw-list input'),"
            "  function (f) { return !f.closest('[hidden]'); }).map(function (f) {"
            "  var printed = document.getElementById(f.id + '-printed');"
            "  var box = f.closest('.throw').getBoundingClientRect();"
            "  return { value: f.value, shown: [f, printed].filter(function (e) {"
            "    return e && e.getClientRects().length > 0; }).map(function (e) {"
            "    var r = e.getBoundingClientRect();"
            "    return { text: e.tagName === 'INPUT' ? e.value : e.textContent,"
            "      cut: e.scrollWidth > e.clientWidth + 1, inside: r.right <= box.right + 1 }; }) }; });")
        for name, entries in [("six throws", hunt), ("four by facing", facings)]:
            self.browser.get("about:blank")
            self.open(self.server.url + os.path.basename(PAGE) + fragment(entries))
            for paper, width, height, css_width in [("Letter", 21.59, 27.94, 740),
                                                    ("A4", 21.0, 29.7, 718)]:
                with self.subTest(name, paper=paper):
                    self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
                    self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                                 {"width": css_width, "height": 1000,
                                                  "deviceScaleFactor": 1, "mobile": False})
                    try:
                        for field in self.browser.execute_script(shown):
                            self.assertEqual([(e["text"], e["cut"], e["inside"])
                                              for e in field["shown"]],
                                             [(field["value"], False, True)])
                    finally:
                        self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
                        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
                    options = PrintOptions()
                    options.page_width, options.page_height = width, height
                    pdf = base64.b64decode(self.browser.print_page(options))
                    self.assertEqual(len(re.findall(rb"/Type\s*/Page\b", pdf)), 1)

    def test_numbers_no_player_can_mean(self):
        # A facing counting so many turns that its hundredths are lost is
        # refused and says why; one of fewer turns is the facing the screen
        # shows; an answer beyond the world's edge is no location.
        base = self.server.url + os.path.basename(PAGE) + "#100/200/110/193/900/400/@"
        answers = {}
        # (facing, whether it is refused)
        for facing, refused in [("1e30", True), ("131072", True), ("-1e-30", False),
                                ("360", False), ("-360", False),
                                ("340.7", False), ("-19.3", False), ("1060.7", False),
                                ("204.4", False), ("-155.6", False), ("-3035.6", False)]:
            with self.subTest(facing=facing):
                self.browser.get("about:blank")
                self.open(base + facing)
                said = self.browser.find_element(By.ID, "facing2-refusal").text
                if refused:
                    self.assertNotIn(said, ["", REFUSAL])
                    self.assertIsNone(self.estimate())
                else:
                    self.assertEqual(said, "")
                    answers[facing] = self.estimate()
        # The same yaw either way round; the second pair crosses the first
        # throw's line, as the worked example's second eye did.
        self.assertEqual(answers["340.7"], answers["-19.3"])
        self.assertEqual(answers["1060.7"], answers["-19.3"])
        self.assertEqual(answers["204.4"], answers["-155.6"])
        self.assertEqual(answers["-3035.6"], answers["-155.6"])
        self.assertIsNotNone(answers["204.4"])
        self.browser.get("about:blank")
        self.open(self.server.url + os.path.basename(PAGE) +
                  "#29999000/200/29999010/193/29999800/400/29999805/389")
        for part in ["location", "nether", "way", "next", "next-farther", "console"]:
            self.assertIsNone(self.said(part), part)
        self.assertTrue(self.said("beyond-edge"))
        self.assertEqual(self.browser.find_elements(By.CSS_SELECTOR, "#map .estimate, #map .next-spot"),
                         [])

    def test_small_things_on_a_phone(self):
        # Every control a finger's target, 24 pixels tall at least; a throw
        # noted by facing asks for the facing; the map's lines end at its edge.
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                     {"width": 360, "height": 740, "deviceScaleFactor": 2,
                                      "mobile": True})
        base = self.server.url + os.path.basename(PAGE)
        try:
            self.open(base + "#100/200/110/193/900.5/400.5/@-155.6/" + "/".join(THIRD))
            small = self.browser.execute_script(
                "return Array.prototype.filter.call(document.querySelectorAll("
                "  'input, select, button'), (e) => e.getClientRects().length > 0"
                "  && e.getBoundingClientRect().height < 24).map((e) => e.id || e.className);")
            self.assertEqual(small, [])
            legends = lambda: [e.text for e in self.browser.find_elements(By.CSS_SELECTOR, "legend")]
            self.assertEqual(legends()[1:4:2], [ASKED[1] % "first",
                                                "Which way did you face toward the second eye of "
                                                "ender?"])
            Select(self.browser.find_element(By.ID, "kind2")).select_by_value("block")
            self.assertEqual(legends()[3], ASKED[1] % "second")
            outside = ("return Array.prototype.filter.call(document.querySelectorAll('#map line'),"
                       "  (l) => ['x1', 'y1', 'x2', 'y2'].some((a) => {"
                       "    const v = Number(l.getAttribute(a)); return !(v >= 0 && v <= 400); }))"
                       "  .length;")
            for entries in [WORKED[:4], WORKED, WORKED + THIRD + FOURTH + FIFTH,
                            "0 0 12 0 0 5 12 5".split()]:
                with self.subTest(entries=entries):
                    self.browser.get("about:blank")
                    self.open(base + fragment(entries))
                    self.settle()
                    self.assertGreater(len(self.browser.find_elements(By.CSS_SELECTOR, "#map line")),
                                       0)
                    self.assertEqual(self.browser.execute_script(outside), 0)
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_no_request_leaves_the_page(self):
        # A new address, so that the page itself is not taken from the cache.
        path = "/" + os.path.basename(PAGE) + "?no-requests"
        self.server.paths.clear()
        self.browser.get_log("performance")  # what earlier tests left
        self.open(self.server.url + path[1:])
        self.fill(WORKED)
        self.assertEqual(self.answer(), WORKED_CONSOLE)
        self.assertEqual(self.estimate(), WORKED_ESTIMATE)
        self.assertEqual(self.server.paths, [path])
        # Nor to any other address (data: addresses stay within the page, and
        # so does the blob: address of the worker it makes from its own script).
        requested = []
        for entry in self.browser.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requested.append(message["params"]["request"]["url"])
        within = ("data:", "blob:" + self.server.url)
        self.assertEqual([url for url in requested if not url.startswith(within)],
                         [self.server.url + path[1:]])
        self.assertEqual(self.browser.execute_script(
            "return performance.getEntriesByType('resource').map(function (e) { return e.name; });"),
            [])

    def test_opens_from_a_file(self):
        self.open("file://" + PAGE)
        self.fill(WORKED)
        self.assertEqual(self.answer(), WORKED_CONSOLE)
        self.assertEqual(self.estimate(), WORKED_ESTIMATE)


    def open_with(self, script, fragment_entries):
        """Opens the page with `script` run before any of its own, as if the
        browser were made so (the script stays for this page only)."""
        added = self.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                             {"source": script})
        try:
            self.browser.get("about:blank")
            self.open(self.server.url + os.path.basename(PAGE) + fragment(fragment_entries))
        finally:
            self.browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                         {"identifier": added["identifier"]})

    def test_a_stale_answer_is_never_shown(self):
        # A slow worker, as on a slow phone: each of its messages reaches the
        # page 1.5 s late, so that the keys below all come while it works on
        # the first. The answer to the first key ("3", whose eye cannot have
        # flown so far) is stale once it comes, and must never show; nor
        # must the worker then work through the keys in between. The field
        # is left at once: the announcement waits for the final answer.
        slow_worker = (
            "window.workerMessages = 0; window.workerRequests = 0;"
            "const RealWorker = Worker;"
            "window.Worker = class extends RealWorker {"
            "  postMessage(message) { window.workerRequests += 1; super.postMessage(message); }"
            "  addEventListener(type, listener, options) {"
            "    if (type !== 'message') return super.addEventListener(type, listener, options);"
            "    super.addEventListener(type, (event) => setTimeout(() => {"
            "      window.workerMessages += 1; listener(event); }, 1500), options); } };")
        self.open_with(slow_worker, WORKED[:7] + [""])
        WebDriverWait(self.browser, 10).until(
            lambda b: b.execute_script("return window.workerMessages > 0"))  # it is ready
        self.browser.execute_script(
            "window.disagreements = []; window.announcements = [];"
            "const watch = (id, seen) => new MutationObserver(() => {"
            "  const text = document.getElementById(id).textContent;"
            "  if (text !== '') seen.push(text);"
            "}).observe(document.getElementById(id),"
            "           {childList: true, characterData: true, subtree: true});"
            "watch('disagreement', window.disagreements);"
            "watch('announcement', window.announcements);")
        field = self.inputs()[7]
        field.click()
        field.send_keys("389" + Keys.TAB)
        self.assertEqual(self.estimate(), WORKED_ESTIMATE)
        self.assertEqual(self.answer(), WORKED_CONSOLE)
        disagreements, announcements, requests = self.browser.execute_script(
            "return [window.disagreements, window.announcements, window.workerRequests];")
        self.assertEqual(disagreements, [])
        # One for the first key, one for the entries as they stand.
        self.assertLessEqual(requests, 2)
        self.assertEqual(len(announcements), 1, announcements)
        self.assertIn(WORKED_ESTIMATE, announcements[0])

    def test_answers_where_no_worker_starts(self):
        # Where the browser gives the page no worker, or one that fails, the
        # page answers on its own, after the keystroke's frame: the answer
        # is not in yet when the frame after the keystroke begins.
        failing = (
            "const RealWorker = Worker;"
            "window.Worker = class extends RealWorker {"
            "  constructor() { super(URL.createObjectURL(new Blob([%s]))); } };")
        cases = [
            ("no workers at all", "delete window.Worker;"),
            ("workers refused", "window.Worker = function () {"
                                "  throw new DOMException('refused', 'SecurityError'); };"),
            ("the worker fails as it starts", failing % json.dumps("throw new Error('lost');")),
            ("the worker fails as it answers", failing % json.dumps(
                "postMessage({ ready: true });"
                "onmessage = () => { throw new Error('lost'); };")),
        ]
        for name, script in cases:
            with self.subTest(name):
                self.open_with(script, WORKED[:7] + ["38"])
                time.sleep(0.5)  # time enough for a worker to start, were one starting
                self.assertIsNone(self.estimate())
                answered_before_the_frame = self.browser.execute_async_script(
                    "const done = arguments[0];"
                    "const field = document.querySelectorAll('#throw-list .pair input')[7];"
                    "field.value = '389'; field.dispatchEvent(new Event('input'));"
                    "requestAnimationFrame(() => done(document.body.dataset.pending !== 'yes'));")
                self.assertFalse(answered_before_the_frame)
                self.assertEqual(self.estimate(), WORKED_ESTIMATE)
                self.assertEqual(self.answer(), WORKED_CONSOLE)
                self.assertEqual(self.values()[7], "389")

# Measuring as a player types. Each hunt's throws are made up: spots a few
# hundred blocks apart, each about 1,500 blocks from the hunt's stronghold,
# the eye hovering 12 blocks along the way to it. Spots are typed with one
# decimal, hover blocks as whole blocks.
MEASURED_HUNTS = 3
MEASURED_THROW_COUNTS = [2, 5, 10]
MEASURED_RATES = [1, 6]
KEY_INTERVAL = 0.15  # seconds between keys, a brisk typist's


def made_up_hunt(seed, count):
    """`count` throws, each its four entries, that fit one stronghold."""
    draw = random.Random(seed)
    bearing = draw.uniform(-3.1, 3.1)
    stronghold = (draw.uniform(-3000, 3000), draw.uniform(-3000, 3000))
    throws = []
    for n in range(count):
        # Across the way to the stronghold, then closer along it; the first
        # two well apart, as the page asks.
        angle = bearing + (draw.uniform(-0.35, 0.35) if n >= 2 else 0.3 * (2 * n - 1))
        distance = 1800 - 60 * n + draw.uniform(-100, 100)
        spot = (round(stronghold[0] - distance * math.cos(angle), 1),
                round(stronghold[1] - distance * math.sin(angle), 1))
        way = (stronghold[0] - spot[0], stronghold[1] - spot[1])
        length = (way[0] ** 2 + way[1] ** 2) ** 0.5
        eye = [math.floor(spot[k] + 12 * way[k] / length) for k in range(2)]
        throws.append(["%.1f" % spot[0], "%.1f" % spot[1], str(eye[0]), str(eye[1])])
    return throws


# Set in the page once it is open: each keydown's time (as the event
# stamps it, so that a key kept waiting behind other work counts it) and
# the time of the next frame the page can paint after it, a
# requestAnimationFrame and a task after that.
FRAME_RECORDER = (
    "window.keyTimes = []; window.frameTimes = [];"
    "document.addEventListener('keydown', (event) => {"
    "  const down = event.timeStamp;"
    "  window.keyTimes.push(down);"
    "  requestAnimationFrame(() => setTimeout(() => {"
    "    window.frameTimes.push(performance.now() - down); }, 0));"
    "}, true);")


# The floor: a page of four bare fields, Enter going on to the next, typed
# the same way.
BARE_PAGE = ("data:text/html,<!doctype html><body data-ready=yes>"
             + "<input class=bare>" * 4
             + "<script>document.addEventListener('keydown', (e) => {"
               "  if (e.key !== 'Enter') return; e.preventDefault();"
               "  const all = [...document.querySelectorAll('input')];"
               "  all[all.indexOf(e.target) + 1].focus(); });</script>")


def type_keys(browser, throw):
    """Types a throw's four numbers key by key, from the focused field on,
    with Enter between them."""
    keys = ActionChains(browser)
    for n, entry in enumerate(throw):
        for key in (Keys.ENTER if n > 0 else "") + entry:
            keys.pause(KEY_INTERVAL).send_keys(key)
    keys.perform()


def type_bare(browser, throw, rate):
    """Each key's time to the next frame on the bare page."""
    browser.get("about:blank")
    browser.get(BARE_PAGE)
    browser.execute_script(FRAME_RECORDER)
    browser.find_element(By.CLASS_NAME, "bare").click()
    time.sleep(0.5)
    browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
    try:
        type_keys(browser, throw)
        time.sleep(0.5)
    finally:
        browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    return browser.execute_script("return window.frameTimes;")


def type_hunt(browser, page, throws, rate):
    """Opens the page with every throw but the last from the address, types
    the last throw's four numbers key by key (Enter between them, which
    goes to the next field), and gives each key's time to the next frame
    and the time from the last key to the answer painted."""
    entries = [entry for throw in throws[:-1] for entry in throw] + [""] * 4
    browser.get("about:blank")
    browser.get("file://" + page + "#" + "/".join(entries))
    WebDriverWait(browser, 30).until(
        lambda b: b.execute_script("return document.body.dataset.ready === 'yes'"))
    browser.execute_script(FRAME_RECORDER)
    fields = browser.find_elements(By.CSS_SELECTOR, FIELDS)
    fields[-4].click()
    time.sleep(0.5)
    browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
    try:
        type_keys(browser, throws[-1])
        # The answer to the last key; any answer still to come would show
        # in the pending mark.
        time.sleep(1.0)
        WebDriverWait(browser, 30).until(
            lambda b: b.execute_script("return document.body.dataset.pending !== 'yes'"))
        time.sleep(0.3)
        frames, keys_down, painted = browser.execute_script(
            "return [window.frameTimes, window.keyTimes, Number(document.body.dataset.paintedAt)];")
    finally:
        browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    values = [field.get_attribute("value") for field in browser.find_elements(By.CSS_SELECTOR, FIELDS)]
    if values[-4:] != throws[-1]:
        raise RuntimeError("typed %s, the fields hold %s" % (throws[-1], values[-4:]))
    return frames, painted - keys_down[-1]


# DevTools' throttling slows the page's main thread, not the worker that
# works out its answer. On a slow phone the worker's core is as slow, so a
# second run at x6 delays each of the worker's answers by five times the
# time it took, as if it had taken six.
SLOW_WORKER = (
    "const RealWorker = Worker;"
    "window.Worker = class extends RealWorker {"
    "  postMessage(message) { this.sentAt = performance.now(); super.postMessage(message); }"
    "  addEventListener(type, listener, options) {"
    "    if (type !== 'message') return super.addEventListener(type, listener, options);"
    "    super.addEventListener(type, (event) => {"
    "      const took = event.data.ready ? 0 : performance.now() - this.sentAt;"
    "      setTimeout(() => listener(event), (%d - 1) * took); }, options); } };")


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def measure(pages):
    """The page's size; how long headless Chromium takes from the start of
    navigation until the page can answer, over ten loads; and, typed key by
    key as a player types, for hunts of 2, 5 and 10 throws, unthrottled and
    with the CPU slowed six times as a slow phone's (DevTools' throttling,
    then with the worker's answers slowed as much, SLOW_WORKER): each
    keydown's time to the next frame, and the last key's to the answer
    painted."""
    browser = start_browser()
    browser.set_script_timeout(300)
    try:
        times = []
        for _ in range(10):
            browser.get("file://" + PAGE)
            WebDriverWait(browser, 30).until(
                lambda b: b.execute_script("return document.body.dataset.ready === 'yes'"))
            times.append(browser.execute_script("return Number(document.body.dataset.readyAt);"))
        print("size: %d bytes" % os.path.getsize(PAGE))
        print("ready after (ms): median %.0f, min %.0f, max %.0f"
              % (statistics.median(times), min(times), max(times)))
        print("load average before typing: %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
        print("| page | CPU | throws | keys | frame median | 95th percentile | worst "
              "| last key to the answer painted, median |")
        print("|---|---|---|---|---|---|---|---|")
        for rate in MEASURED_RATES:
            frames = []
            for hunt in range(MEASURED_HUNTS):
                frames += type_bare(browser, made_up_hunt(hunt, 2)[-1], rate)
            print("| four bare fields | x%d | - | %d | %.1f ms | %.1f | %.1f | - |"
                  % (rate, len(frames), statistics.median(frames), percentile(frames, 0.95),
                     max(frames)))
        rows = [(rate, "") for rate in MEASURED_RATES]
        rows += [(rate, " (worker too)") for rate in MEASURED_RATES if rate > 1]
        for rate, worker in rows:
            added = None
            if worker:
                added = browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                {"source": SLOW_WORKER % rate})
            try:
                for count in MEASURED_THROW_COUNTS:
                    frames = {page: [] for page in pages}
                    answers = {page: [] for page in pages}
                    for hunt in range(MEASURED_HUNTS):
                        for page in pages:
                            hunt_frames, answer = type_hunt(browser, page,
                                                            made_up_hunt(hunt, count), rate)
                            frames[page] += hunt_frames
                            answers[page].append(answer)
                    for n, page in enumerate(pages):
                        print("| %s | x%d%s | %d | %d | %.1f ms | %.1f | %.1f | %.0f ms |"
                              % ("PAGE" if n == 0 else "OTHER %d" % n, rate, worker, count,
                                 len(frames[page]), statistics.median(frames[page]),
                                 percentile(frames[page], 0.95), max(frames[page]),
                                 statistics.median(answers[page])))
            finally:
                if added:
                    browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                            {"identifier": added["identifier"]})
        print("load average after: %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
    finally:
        browser.quit()


if __name__ == "__main__":
    if EYELINE is None:
        measure([PAGE] + [os.path.abspath(other) for other in sys.argv[3:]])
    else:
        unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
