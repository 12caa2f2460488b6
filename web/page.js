// The page's start-up, its throws and its answer: every verdict on an entry,
// every value and every text that states a number comes from the C++
// (eyeline_* below, and the answer's record, answer.js). This script makes
// the throws' fields, moves focus, shows and hides, and draws the map.
//
// The files web/*.js are joined into the page's one script at build time,
// in the order web/CMakeLists.txt gives: this one, then address.js,
// paste.js, copy.js, map.js and answer.js. Each uses what the others define
// at their top level; nothing runs before the WebAssembly is ready (start).

// Emscripten's own script, later in the page, declares `var Module` and
// takes what is already there: so a property here, not a declaration that
// would clash with its own.
globalThis.Module = { onRuntimeInitialized: start };

const FIELD_BLANK = 0, FIELD_NUMBER = 1;
const FIELDS_PER_THROW = 4, FIRST_THROWS = 2;

// The C++ functions, once the WebAssembly is ready.
let cpp = null;
// The texts that hold whatever the fields: the refusal beside a field.
let fixedTexts = null;
// The fields of every throw shown, four to a throw in the console's order,
// and the C++'s verdict on each.
let fields = [];
let verdicts = [];
let throwCount = FIRST_THROWS;
// Blank fields that Enter went to for want of a number: they say so until
// they hold one.
const wanted = new Set();

function start() {
  cpp = {
    judge: Module.cwrap("eyeline_judge", "number", ["number", "number"]),
    maxThrows: Module.cwrap("eyeline_max_throws", "number", [])
  };
  // The texts of an answer to no throws at all: those that hold whatever
  // the fields, which fields may show before the first answer.
  fixedTexts = parsedAnswer(answerText(Module, { steady: false, throws: [] })).say;
  document.getElementById("spread-note").textContent = fixedTexts.assumption;
  document.getElementById("throws").addEventListener("submit", (e) => e.preventDefault());
  document.getElementById("add-throw").addEventListener("click", addThrow);
  document.getElementById("steady-aim").addEventListener("change", changed);
  showThrows(FIRST_THROWS, []);
  fillFromAddress(true);
  window.addEventListener("hashchange", () => { if (fillFromAddress(false)) changed(); });
  document.getElementById("copy-location").addEventListener("click", copyLocation);
  // The answer as the page opens is worked out here; those that follow
  // typing, in the worker once it has started.
  showAnswer(answerText(Module, entriesNow()), asked);
  startAnswerWorker();
  announced = announcementText();  // read with the page as it opens, not announced
  document.body.dataset.readyAt = String(performance.now());
  document.body.dataset.ready = "yes";
}

// The throws as the fields hold them: each throw's four texts, whether it
// is noted by its facing, and its facing's text.
function throwStates() {
  return Array.from({ length: throwCount }, (_, t) => ({
    texts: fields.slice(t * FIELDS_PER_THROW, (t + 1) * FIELDS_PER_THROW).map((f) => f.value),
    byFacing: isByFacing(t),
    facing: facingField(t).value
  }));
}

// Shows `count` throws as `states` give them (blank past their end), and
// judges every field afresh.
function showThrows(count, states) {
  throwCount = Math.max(FIRST_THROWS, Math.min(count, cpp.maxThrows()));
  const list = document.getElementById("throw-list");
  list.replaceChildren(...Array.from({ length: throwCount }, (_, t) => throwMarkup(t)));
  fields = Array.from(list.querySelectorAll(".pair input"));
  verdicts = fields.map(() => FIELD_BLANK);
  wanted.clear();
  fields.forEach((field, i) => {
    const state = states[Math.floor(i / FIELDS_PER_THROW)];
    field.value = state ? asOneLine(state.texts[i % FIELDS_PER_THROW] || "") : "";
    listen(field);
    judge(i);
    if (field.value !== "") showRefusal(i, true);
  });
  for (let t = 0; t < throwCount; ++t) {
    const state = states[t] || { byFacing: false, facing: "" };
    facingField(t).value = asOneLine(state.facing);
    setKind(t, state.byFacing);
    judgeFacing(t);
    if (facingField(t).value !== "") showFacingRefusal(t, true);
  }
  // A phone's Enter key says where it goes: on, and from the last field, done.
  fields[fields.length - 1].setAttribute("enterkeyhint", "done");
  document.getElementById("add-throw").hidden = throwCount >= cpp.maxThrows();
}

// One throw's two questions, as the console asks them, with its fields;
// from the third on, a button that removes it.
function throwMarkup(t) {
  const n = t + 1, word = ordinal(t);
  const group = element("div", { "class": "throw", id: "throw" + n });
  const landed = pairMarkup("Where did the " + word + " eye of ender land?", "eye" + n, t * 4 + 2);
  landed.insertBefore(kindMarkup(t), landed.querySelector(".pair"));
  landed.append(facingMarkup(t));
  group.append(
    element("h3", {}, capitalised(word) + " throw"),
    pairMarkup("From where did you throw the " + word + " eye of ender?", "from" + n, t * 4),
    landed);
  if (t >= FIRST_THROWS) {
    const remove = element("button", { type: "button", "class": "remove-throw" },
      "Remove the " + word + " throw");
    remove.addEventListener("click", () => removeThrow(t));
    group.append(remove);
  }
  return group;
}

function pairMarkup(question, idBase, firstIndex) {
  const set = element("fieldset");
  set.append(element("legend", {}, question));
  const pair = element("div", { "class": "pair" });
  ["x", "z"].forEach((axis, k) => {
    const id = idBase + "-" + axis;
    const box = element("div", { "class": "coordinate" });
    box.append(
      element("label", { "for": id }, axis + ":"),
      element("input", { id: id, type: "text", spellcheck: "false", autocapitalize: "off",
        enterkeyhint: "next", "aria-describedby": id + "-refusal",
        "aria-label": fieldName(firstIndex + k) }),
      element("span", { "class": "refusal", id: id + "-refusal", "aria-live": "polite" }));
    pair.append(box);
  });
  set.append(pair);
  return set;
}

// The choice of how the eye was noted: by the block it hovered above, or by
// the facing while the crosshair was on it.
function kindMarkup(t) {
  const box = element("div", { "class": "kind" });
  const id = "kind" + (t + 1);
  const select = element("select", { id: id, "aria-label": ordinal(t) + " throw, noted by" });
  select.append(element("option", { value: "block" }, "the block it hovered above"),
    element("option", { value: "facing" }, "the facing while the crosshair was on the eye"));
  select.addEventListener("change", () => {
    setKind(t, select.value === "facing");
    (select.value === "facing" ? facingField(t) : fields[t * FIELDS_PER_THROW + 2]).focus();
    changed();
  });
  box.append(element("label", { "for": id }, "Noted by: "), select);
  return box;
}

function facingMarkup(t) {
  const id = "facing" + (t + 1);
  const box = element("div", { "class": "coordinate facing", hidden: "" });
  const field = element("input", { id: id, type: "text", spellcheck: "false",
    autocapitalize: "off", enterkeyhint: "next", "aria-describedby": id + "-refusal",
    "aria-label": ordinal(t) + " throw, the facing while the crosshair was on the eye" });
  box.append(element("label", { "for": id }, "facing (the first number of the facing line):"), field,
    element("span", { "class": "refusal", id: id + "-refusal", "aria-live": "polite" }));
  field.addEventListener("input", () => {
    sayOfTheAddress("");
    judgeFacing(t);
    if (field.getAttribute("aria-invalid") === "true") showFacingRefusal(t, true);
    changed();
  });
  field.addEventListener("paste", (event) => {
    if (!pasteCopiedPosition(t, event)) pasteFacingLine(t, event);
  });
  field.addEventListener("blur", () => {
    showFacingRefusal(t, true);
    announceNow();
  });
  field.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    if (t + 1 < throwCount) fields[(t + 1) * FIELDS_PER_THROW].focus();
    else focusAnswerOrUnfinished();
  });
  return box;
}

function facingField(t) {
  return document.getElementById("facing" + (t + 1));
}

// Whether throw t is noted by facing; not while its fields are not made yet.
function isByFacing(t) {
  const select = document.getElementById("kind" + (t + 1));
  return select !== null && select.value === "facing";
}

// Shows the hover block's fields or the facing's.
function setKind(t, byFacing) {
  document.getElementById("kind" + (t + 1)).value = byFacing ? "facing" : "block";
  const landed = document.getElementById("throw" + (t + 1)).querySelectorAll(".pair")[1];
  landed.hidden = byFacing;
  facingField(t).parentElement.hidden = !byFacing;
  // The choice of aim matters only once some throw is noted by facing.
  document.getElementById("aim-choice").hidden =
    !Array.from({ length: throwCount }, (_, k) => k).some(isByFacing);
}

function steadyAim() {
  return document.getElementById("steady-aim").checked;
}

const facingVerdicts = [];

function judgeFacing(t) {
  facingVerdicts[t] = verdictOn(facingField(t).value);
}

function showFacingRefusal(t, show) {
  const refused = show && facingVerdicts[t] !== FIELD_NUMBER && facingVerdicts[t] !== FIELD_BLANK;
  facingField(t).setAttribute("aria-invalid", refused ? "true" : "false");
  document.getElementById(facingField(t).id + "-refusal").textContent =
    refused ? fixedTexts.refusal : "";
}

function element(name, attributes = {}, text = "") {
  const e = document.createElement(name);
  Object.keys(attributes).forEach((key) => e.setAttribute(key, attributes[key]));
  if (text) e.textContent = text;
  return e;
}

function listen(field) {
  field.addEventListener("input", (event) => {
    const i = fields.indexOf(field);
    followPaste(i, event);
    sayOfTheAddress("");  // the address now follows the fields
    judge(i);
    if (field.getAttribute("aria-invalid") === "true") showRefusal(i, true);
    changed();
  });
  field.addEventListener("paste", (event) => pastePosition(fields.indexOf(field), event));
  field.addEventListener("blur", () => {
    showRefusal(fields.indexOf(field), true);
    announceNow();
  });
  field.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    const i = fields.indexOf(field);
    const t = Math.floor(i / FIELDS_PER_THROW);
    if (i % FIELDS_PER_THROW === 1 && isByFacing(t)) facingField(t).focus();
    else if (i + 1 < fields.length) fields[i + 1].focus();
    else focusAnswerOrUnfinished();
  });
}

// A new throw's fields, blank, with the focus in the first.
function addThrow() {
  showThrows(throwCount + 1, throwStates());
  fields[(throwCount - 1) * FIELDS_PER_THROW].focus();
  changed();
}

// Takes out throw t, those after it moving up.
function removeThrow(t) {
  const states = throwStates();
  states.splice(t, 1);
  showThrows(throwCount - 1, states);
  document.getElementById("add-throw").focus();
  changed();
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

function capitalised(text) {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

// The C++'s verdict on a field's text, at each keystroke: it goes through
// the heap, not the stack, which a pasted page of text would overflow;
// with its length, since a pasted NUL would end it early as a C string.
function verdictOn(text) {
  const length = Module.lengthBytesUTF8(text);
  const buffer = Module._malloc(length + 1);
  if (buffer) Module.stringToUTF8(text, buffer, length + 1);
  const verdict = cpp.judge(buffer, length);
  if (buffer) Module._free(buffer);
  return verdict;
}

function judge(i) {
  verdicts[i] = verdictOn(fields[i].value);
  if (verdicts[i] === FIELD_NUMBER) wanted.delete(i);
}

// A refusal shows once the player leaves the field, and goes as soon as the
// entry is mended; so does the want of a number where Enter found one.
function showRefusal(i, show) {
  const blank = verdicts[i] === FIELD_BLANK;
  const refused = show && verdicts[i] !== FIELD_NUMBER && (!blank || wanted.has(i));
  fields[i].setAttribute("aria-invalid", refused ? "true" : "false");
  document.getElementById(fields[i].id + "-refusal").textContent =
    refused ? fixedTexts.refusal : "";
}

// Enter in the last field goes on to the answer only when there is one to
// read; else back to the first field without a number, saying why, blank
// or refused. A throw noted by facing asks for its facing, not its block.
function focusAnswerOrUnfinished() {
  for (let t = 0; t < throwCount; ++t) {
    const counted = isByFacing(t) ? 2 : FIELDS_PER_THROW;
    for (let i = t * FIELDS_PER_THROW; i < t * FIELDS_PER_THROW + counted; ++i) {
      if (verdicts[i] === FIELD_NUMBER) continue;
      wanted.add(i);
      fields[i].focus();
      showRefusal(i, true);
      return;
    }
    if (isByFacing(t) && facingVerdicts[t] !== FIELD_NUMBER) {
      facingField(t).focus();
      showFacingRefusal(t, true);
      return;
    }
  }
  document.getElementById("answer").focus();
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

// After fields change, by typing, pasting or a new address: the answer
// follows the keystroke (answer.js), its announcement and the address in
// a moment.
function changed() {
  askForAnswer();
  announceSoon();
  keepInAddress();
}

// Shows the answer's record (eyeline_answer in page_bindings.cpp), whose
// texts are named as the C++ names them.
function show(record) {
  const said = record.say;
  const located = record.kind === "located";
  showText("waiting", record.kind === "waiting" ? said.waiting : "");
  showText("disagreement", said.disagreement);
  document.getElementById("located").hidden = !located;
  if (located) {
    document.getElementById("heading").textContent = said.heading;
    showLocation(said.location);
    document.getElementById("spread").textContent = said.spread;
    document.getElementById("nether").textContent = said.nether;
    document.getElementById("way").textContent = said.way;
  }
  showText("aim-note", located ? said.aim : "");
  showText("unpinned", record.kind === "unpinned" ? said.spread : "");
  showText("next", said.next);
  showText("next-farther", said.nextFarther);
  showText("unfinished", said.unfinished);
  showText("console", said.console);
  showText("behind-warning", said.behind);
  drawMap(record);
  keepAnswerInView();
  markPainted();
}

// For measuring: when the answer is on the screen.
function markPainted() {
  requestAnimationFrame(() => setTimeout(() => {
    document.body.dataset.paintedAt = String(performance.now());
  }, 0));
}

// Shows an element with the given text, or hides it when there is none.
function showText(id, text) {
  const e = document.getElementById(id);
  e.textContent = text;
  e.hidden = text === "";
}

// On a phone the answer appears just below the screen as the last number is
// typed: its first line that says something (the location, or why there is
// none, or where to throw) is brought into view then, with the field still
// in view above it; but only while the last field has the focus, so that
// typing in an earlier one never moves the page.
function keepAnswerInView() {
  if (document.activeElement !== fields[fields.length - 1]) return;
  const first = ["location", "disagreement", "unpinned", "next"]
    .map((id) => document.getElementById(id))
    .find((e) => e.getClientRects().length > 0);
  if (first) first.scrollIntoView({ block: "nearest" });
}

// The location as the C++ wrote it, "(x, z)", with x and z each in a span
// that one click selects whole: a double-click alone would leave out the
// minus sign.
function showLocation(text) {
  const shown = document.getElementById("location");
  const parts = /^\((.*), (.*)\)$/.exec(text);
  shown.textContent = parts ? "" : text;
  if (!parts) return;
  const coordinate = (value) => {
    const span = document.createElement("span");
    span.textContent = value;
    return span;
  };
  shown.append("(", coordinate(parts[1]), ", ", coordinate(parts[2]), ")");
}

// The answer is read out once typing settles, not at every keystroke: typing
// 389 then .0 would otherwise announce six interim answers. Settled means a
// pause longer than a slow typist's between keys (one key a second is
// common with a screen reader), or the field left, or Enter.
const ANNOUNCE_AFTER_MS = 2000;
let announceTimer = 0, announced = "";
// Whether to read out the answer still to come, once it is shown.
let announceWhenShown = false;

function announceSoon() {
  clearTimeout(announceTimer);
  announceWhenShown = false;
  announceTimer = setTimeout(announceNow, ANNOUNCE_AFTER_MS);
}

// Reads out the answer as it stands, unless that was the last thing read;
// while the answer to the last change is still to come, that answer once
// it is shown, and nothing before.
function announceNow() {
  clearTimeout(announceTimer);
  if (answerPending()) {
    announceWhenShown = true;
    return;
  }
  announceWhenShown = false;
  const text = announcementText();
  if (text === announced) return;
  announced = text;
  document.getElementById("announcement").textContent = text;
}

// Once the answer to the last change is shown: read out where it was asked for.
function answerShown() {
  if (announceWhenShown) announceNow();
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
