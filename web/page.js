// The page's start-up, its fields and its answer: every verdict on an entry,
// every value and every text that states a number comes from the C++
// (eyeline_* below). This script moves focus, shows and hides, and draws
// the map.
//
// It is one of the page's script files, which the build puts into one
// script, sharing one scope: address.js keeps the fields in the address,
// paste.js takes pasted positions, copy.js the Copy button, map.js draws.
// They use the fields and functions here; this file calls theirs.

// Emscripten's own script, later in the page, declares `var Module` and
// takes what is already there: so a property here, not a declaration that
// would clash with its own.
globalThis.Module = { onRuntimeInitialized: start };

const FIELD_BLANK = 0, FIELD_NUMBER = 1;
const ANSWER_LOCATED = 1, ANSWER_NO_CROSSING = 2;

// The C++ functions, once the WebAssembly is ready.
let cpp = null;
// The fields in the console's order and the C++'s verdict on each.
let fields = [];
let verdicts = [];
// Blank fields that Enter went to for want of a number: they say so until
// they hold one.
const wanted = new Set();

function start() {
  cpp = {
    setField: Module.cwrap("eyeline_set_field", "number", ["number", "number", "number"]),
    solve: Module.cwrap("eyeline_solve", "number", []),
    locationText: Module.cwrap("eyeline_location_text", "string", []),
    angleText: Module.cwrap("eyeline_angle_text", "string", []),
    spreadText: Module.cwrap("eyeline_spread_text", "string", []),
    spreadIsFar: Module.cwrap("eyeline_spread_is_far", "number", []),
    spreadDistance: Module.cwrap("eyeline_spread_distance", "number", []),
    sampleCount: Module.cwrap("eyeline_sample_count", "number", []),
    sample: Module.cwrap("eyeline_sample", "number", ["number", "number"]),
    behindText: Module.cwrap("eyeline_behind_text", "string", []),
    netherText: Module.cwrap("eyeline_nether_text", "string", []),
    wayText: Module.cwrap("eyeline_way_text", "string", []),
    fieldValue: Module.cwrap("eyeline_field_value", "number", ["number"]),
    crossing: Module.cwrap("eyeline_crossing", "number", ["number"]),
    text: Module.cwrap("eyeline_text", "string", ["number"])
  };
  fields = Array.from(document.querySelectorAll("#throws input"));
  verdicts = fields.map(() => FIELD_BLANK);

  document.getElementById("waiting").textContent =
    "The stronghold's location shows here once every coordinate is a number.";
  document.getElementById("no-crossing-text").textContent = cpp.text(1);
  document.getElementById("no-crossing-advice").textContent = cpp.text(2);
  document.getElementById("spread-note").textContent = cpp.text(3);
  document.getElementById("spread-advice").textContent = cpp.text(4);
  document.getElementById("far-warning").textContent = cpp.text(5);

  fields.forEach((field, i) => {
    field.setAttribute("aria-label", fieldName(i));
    field.addEventListener("input", (event) => {
      followPaste(i, event);
      sayOfTheAddress("");  // the address now follows the fields
      judge(i);
      if (field.getAttribute("aria-invalid") === "true") showRefusal(i, true);
      changed();
      if (i === fields.length - 1) keepAnswerInView();
    });
    field.addEventListener("paste", (event) => pastePosition(i, event));
    field.addEventListener("blur", () => {
      showRefusal(i, true);
      announceNow();
    });
    field.addEventListener("keydown", (event) => {
      if (event.key !== "Enter") return;
      event.preventDefault();
      if (i + 1 < fields.length) fields[i + 1].focus();
      else focusAnswerOrUnfinished();
    });
    judge(i);  // a value the browser kept across a reload
    if (field.value !== "") showRefusal(i, true);
  });
  document.getElementById("throws").addEventListener("submit", (e) => e.preventDefault());
  fillFromAddress(true);
  window.addEventListener("hashchange", () => { if (fillFromAddress(false)) changed(); });
  document.getElementById("copy-location").addEventListener("click", copyLocation);
  update();
  announced = announcementText();  // read with the page as it opens, not announced
  document.body.dataset.readyAt = String(performance.now());
  document.body.dataset.ready = "yes";
}

// What a screen reader calls field i, whose label shows only "x:" or "z:":
// "first throw, where you threw it, x". Four fields to a throw: where it
// was thrown, x and z, then the block it hovered above, x and z.
function fieldName(i) {
  const point = Math.floor(i / 2) % 2 === 0 ? "where you threw it" : "the block it hovered above";
  return ordinal(Math.floor(i / 4)) + " throw, " + point + ", " + (i % 2 === 0 ? "x" : "z");
}

// "first" for 0, "second" for 1, and on; past the tenth, "11th", "12th"...
const ORDINALS = ["first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth",
  "ninth", "tenth"];
const ORDINAL_SUFFIXES = { one: "st", two: "nd", few: "rd", other: "th" };

function ordinal(n) {
  if (n < ORDINALS.length) return ORDINALS[n];
  const form = new Intl.PluralRules("en", { type: "ordinal" }).select(n + 1);
  return String(n + 1) + ORDINAL_SUFFIXES[form];
}

// The text goes to the C++ through the heap, not the stack, which a pasted
// page of text would overflow; with its length, since a pasted NUL would
// end it early as a C string.
function judge(i) {
  const text = fields[i].value;
  const length = Module.lengthBytesUTF8(text);
  const buffer = Module._malloc(length + 1);
  if (buffer) Module.stringToUTF8(text, buffer, length + 1);
  verdicts[i] = cpp.setField(i, buffer, length);
  if (buffer) Module._free(buffer);
  if (verdicts[i] === FIELD_NUMBER) wanted.delete(i);
}

// A refusal shows once the player leaves the field, and goes as soon as the
// entry is mended; so does the want of a number where Enter found one.
function showRefusal(i, show) {
  const blank = verdicts[i] === FIELD_BLANK;
  const refused = show && verdicts[i] !== FIELD_NUMBER && (!blank || wanted.has(i));
  fields[i].setAttribute("aria-invalid", refused ? "true" : "false");
  document.getElementById(fields[i].id + "-refusal").textContent = refused ? cpp.text(0) : "";
}

// Enter in the last field goes on to the answer only when there is one to
// read; else back to the first field without a number, saying why, blank
// or refused.
function focusAnswerOrUnfinished() {
  const unfinished = verdicts.findIndex((verdict) => verdict !== FIELD_NUMBER);
  if (unfinished < 0) {
    document.getElementById("answer").focus();
    return;
  }
  wanted.add(unfinished);
  fields[unfinished].focus();
  showRefusal(unfinished, true);
}

// A field set as if the player typed the text and left it.
function enter(i, text) {
  fields[i].value = asOneLine(text);
  judge(i);
  showRefusal(i, true);
}

// A one-line field drops the line breaks in a text set into it, which
// would make "1", line break, "5" read as 15. Each becomes a blank instead:
// refused inside a number, as the console refuses it, and passed over
// around one.
function asOneLine(text) {
  return text.replace(/\r\n?|\n/g, " ");
}

// After fields change, by typing, pasting or a new address: the answer at
// once, its announcement and the address in a moment.
function changed() {
  update();
  announceSoon();
  keepInAddress(fields);
}

function update() {
  const answer = cpp.solve();
  const located = answer === ANSWER_LOCATED;
  document.getElementById("waiting").hidden = answer === ANSWER_LOCATED || answer === ANSWER_NO_CROSSING;
  document.getElementById("located").hidden = !located;
  document.getElementById("no-crossing").hidden = answer !== ANSWER_NO_CROSSING;
  showLocation(located ? cpp.locationText() : "");
  if (located) describe(cpp);
  drawMap(cpp, answer);
}

// On a phone the answer appears just below the screen as the last number is
// typed: it is brought into view then, but only from the last field, so
// that typing in an earlier one never moves the page.
function keepAnswerInView() {
  if (!document.getElementById("waiting").hidden) return;
  document.getElementById("answer").scrollIntoView({ block: "nearest" });
}

// The location as the C++ wrote it, "(x, z)", with x and z each in a span
// that one click selects whole: a double-click alone would leave out the
// minus sign.
function showLocation(text) {
  const element = document.getElementById("location");
  const parts = /^\((.*), (.*)\)$/.exec(text);
  element.textContent = parts ? "" : text;
  if (!parts) return;
  const coordinate = (value) => {
    const span = document.createElement("span");
    span.textContent = value;
    return span;
  };
  element.append("(", coordinate(parts[1]), ", ", coordinate(parts[2]), ")");
}

// The answer is read out once typing settles, not at every keystroke: typing
// 389 then .0 would otherwise announce six interim answers. Settled means a
// pause longer than a slow typist's between keys (one key a second is
// common with a screen reader), or the field left, or Enter.
const ANNOUNCE_AFTER_MS = 2000;
let announceTimer = 0, announced = "";

function announceSoon() {
  clearTimeout(announceTimer);
  announceTimer = setTimeout(announceNow, ANNOUNCE_AFTER_MS);
}

// Reads out the answer as it stands, unless that was the last thing read.
function announceNow() {
  clearTimeout(announceTimer);
  const text = announcementText();
  if (text === announced) return;
  announced = text;
  document.getElementById("announcement").textContent = text;
}

// What the answer and its warnings say now: the text of every shown element
// marked data-announce, in page order.
function announcementText() {
  return Array.from(document.querySelectorAll("[data-announce]"))
    .filter((e) => e.getClientRects().length > 0)
    .map((e) => e.textContent.replace(/\s+/g, " ").trim())
    .filter(Boolean)
    .join(" ");
}

// What is said around a location: how far off it may be, with what that
// assumes or, where the throws cannot pin the stronghold down, advice (read
// out, as the warnings are); the warnings, the Nether and the way there.
// Every sentence comes from the C++.
function describe(c) {
  const pinned = c.spreadDistance() >= 0;
  document.getElementById("spread").textContent = c.spreadText();
  document.getElementById("spread-note").hidden = !pinned;
  document.getElementById("spread-advice").hidden = pinned;
  document.getElementById("far-warning").hidden = !c.spreadIsFar();
  const behind = c.behindText();
  document.getElementById("behind-warning").textContent = behind;
  document.getElementById("behind-warning").hidden = behind === "";
  document.getElementById("nether").textContent = c.netherText();
  document.getElementById("way").textContent = c.wayText();
}
