// The page's start-up, its throws and its answer: every verdict on an entry,
// every value and every text that states a number comes from the C++
// (eyeline_* below, and the answer's record, answer.js). This script makes
// the throws' fields, moves focus, shows and hides, and draws the map.
//
// The files web/*.js are joined into the page's one script at build time,
// in the order web/CMakeLists.txt gives: this one, then address.js,
// watch.js, paste.js, copy.js, map.js, answer.js and aim.js. Each uses what
// the others define at their top level; nothing runs before the WebAssembly
// is ready (start).

// Emscripten's own script, later in the page, declares `var Module` and
// takes what is already there: so a property here, not a declaration that
// would clash with its own.
globalThis.Module = { onRuntimeInitialized: start };

const FIELD_BLANK = 0, FIELD_NUMBER = 1, FIELD_BEYOND_EDGE = 3, FIELD_FACING_RANGE = 4,
  FIELD_OTHER_DIMENSION = 5;
const FIELDS_PER_THROW = 4, FIRST_THROWS = 2;

// The C++ functions, once the WebAssembly is ready.
let cpp = null;
// The texts that hold whatever the fields (the refusals beside a field,
// the assumption under the distance), which answers hold only where shown:
// taken once from the C++ as the page opens.
let fixedTexts = null;
// Why a paste filled nothing in, by reason: taken with them.
let pasteRefusalTexts = null;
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
    judgeFacing: Module.cwrap("eyeline_judge_facing", "number", ["number", "number"]),
    maxThrows: Module.cwrap("eyeline_max_throws", "number", [])
  };
  const texts = JSON.parse(Module.cwrap("eyeline_texts", "string", [])());
  fixedTexts = texts.say;
  pasteRefusalTexts = texts.pasteRefusals;
  document.getElementById("spread-note").textContent = fixedTexts.assumption;
  document.getElementById("throws").addEventListener("submit", (e) => e.preventDefault());
  document.getElementById("add-throw").addEventListener("click", addThrow);
  const version = document.getElementById("version");
  version.value = rememberedVersion();
  version.addEventListener("change", () => {
    rememberVersion(version.value);
    changed();
  });
  const aim = document.getElementById("aim");
  aim.value = rememberedAim();
  aim.addEventListener("change", () => {
    rememberAim(aim.value);
    changed();
  });
  const anywhere = document.getElementById("anywhere");
  anywhere.checked = rememberedPlacement() === PLACEMENTS[1];
  anywhere.addEventListener("change", () => {
    remember(PLACEMENT_KEY, PLACEMENTS[anywhere.checked ? 1 : 0]);
    changed();
  });
  showThrows(FIRST_THROWS, []);
  fillFromAddress(true);
  window.addEventListener("hashchange", () => { if (fillFromAddress(false)) changed(); });
  document.getElementById("copy-location").addEventListener("click", copyLocation);
  listenForFinds();
  followFocus();
  // The answer as the page opens is worked out here; those that follow
  // typing, in the worker once it has started. Pending until its map is
  // drawn too.
  document.body.dataset.pending = "yes";
  showAnswer(answerText(Module, entriesNow()), asked);
  startAnswerWorker();
  followWatcher();
  heardAsOpened();
  document.body.dataset.readyAt = String(performance.now());
  document.body.dataset.ready = "yes";
}

// The throws as the fields hold them: each throw's four texts, whether it
// is noted by its facing, and its facing's text.
function throwStates() {
  return Array.from({ length: throwCount }, (_, t) => ({
    texts: fields.slice(t * FIELDS_PER_THROW, (t + 1) * FIELDS_PER_THROW).map((f) => f.value),
    byFacing: isByFacing(t),
    facing: facingField(t).value,
    pitch: pitches[t] || ""
  }));
}

// Shows `count` throws as `states` give them (blank past their end), and
// judges every field afresh.
function showThrows(count, states) {
  throwCount = Math.max(FIRST_THROWS, Math.min(count, cpp.maxThrows()));
  const list = document.getElementById("throw-list");
  list.replaceChildren(...Array.from({ length: throwCount }, (_, t) => throwMarkup(t)));
  pasteRefusals.clear();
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
    const state = states[t] || { byFacing: false, facing: "", pitch: "" };
    facingField(t).value = asOneLine(state.facing);
    setKind(t, state.byFacing);
    judgeFacing(t);
    setPitch(t, state.pitch || "");
    if (facingField(t).value !== "") showFacingRefusal(t, true);
  }
  // A phone's Enter key says where it goes: on, and from the last field, done.
  fields[fields.length - 1].setAttribute("enterkeyhint", "done");
  document.getElementById("add-throw").hidden = throwCount >= cpp.maxThrows();
}

// One throw's two questions, with its fields: where it was thrown, as the
// console asks, and the block the eye hovered above (the console asks where
// it landed, which is not the block a player should note);
// once there are three throws or more, a button on each that removes it:
// any of them may be the one noted wrongly.
function throwMarkup(t) {
  const n = t + 1, word = ordinal(t);
  const group = element("div", { "class": "throw", id: "throw" + n });
  const landed = pairMarkup(hoverQuestion(t), "eye" + n, t * 4 + 2, "eye above");
  landed.insertBefore(kindMarkup(t), landed.querySelector(".pair"));
  landed.append(facingMarkup(t));
  group.append(
    element("h3", {}, capitalised(word) + " throw"),
    pairMarkup("From where did you throw the " + word + " eye of ender?", "from" + n, t * 4,
      "thrown from"),
    landed);
  if (throwCount > FIRST_THROWS) {
    const remove = element("button", { type: "button", "class": "remove-throw" },
      "Remove the " + word + " throw");
    remove.addEventListener("click", () => removeThrow(t));
    group.append(remove);
  }
  return group;
}

// `printed`: the pair's few words in print, in place of the question.
function pairMarkup(question, idBase, firstIndex, printed) {
  const set = element("fieldset");
  set.append(element("legend", {}, question));
  const pair = element("div", { "class": "pair" });
  pair.append(element("span", { "class": "print-only", "aria-hidden": "true" }, printed));
  ["x", "z"].forEach((axis, k) => {
    const id = idBase + "-" + axis;
    const box = element("div", { "class": "coordinate" });
    box.append(
      element("label", { "for": id }, axis + ":"),
      element("input", { id: id, type: "text", spellcheck: "false", autocapitalize: "off",
        enterkeyhint: "next", "aria-describedby": id + "-refusal",
        "aria-label": fieldName(firstIndex + k) }),
      printedValue(id),
      element("span", { "class": "refusal", id: id + "-refusal", "aria-live": "polite" }));
    pair.append(box);
  });
  set.append(pair);
  return set;
}

// The choice of how the eye was noted: by the block it hovered above, or by
// the facing while the crosshair was on it. The chosen text must fit a
// 360-pixel phone's select, which cannot wrap: the facing field's own label
// says the rest.
function kindMarkup(t) {
  const box = element("div", { "class": "kind" });
  const id = "kind" + (t + 1);
  const select = element("select", { id: id, "aria-label": ordinal(t) + " throw, noted by" });
  select.append(element("option", { value: "block" }, "the block it hovered above"),
    element("option", { value: "facing" }, "the facing toward the eye"));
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
  box.append(element("label", { "for": id },
    "facing, with the crosshair on the eye (the first number of the facing line):"),
    element("span", { "class": "print-only", "aria-hidden": "true" }, "facing"), field,
    printedValue(id),
    element("span", { "class": "refusal", id: id + "-refusal", "aria-live": "polite" }),
    element("span", { "class": "pitch-note", id: "pitch-note" + (t + 1), hidden: "" }));
  field.addEventListener("input", () => {
    pasteRefusals.delete(field.id);
    sayOfTheAddress("");
    judgeFacing(t);
    setPitch(t, "");  // a facing typed by hand comes without a pitch
    if (field.getAttribute("aria-invalid") === "true") showFacingRefusal(t, true);
    changed();
  });
  field.addEventListener("paste", (event) => {
    if (!pasteCopiedPosition(t, event)) pasteFacingLine(t, event);
  });
  field.addEventListener("blur", () => {
    showFacingRefusal(t, true);
    announceOnLeaving(field);
  });
  field.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    if (t + 1 < throwCount) fields[(t + 1) * FIELDS_PER_THROW].focus();
    else focusAnswerOrUnfinished();
  });
  return box;
}

// In print a field's text stands in a span of its own, where it wraps: a
// field cannot, and cut numbers typed with all their decimals short.
function printedValue(id) {
  return element("span", { "class": "print-value", id: id + "-printed", "aria-hidden": "true" });
}

function showPrintedValue(field) {
  const printed = document.getElementById(field.id + "-printed");
  if (printed.textContent !== field.value) printed.textContent = field.value;
}

function facingField(t) {
  return document.getElementById("facing" + (t + 1));
}

// Whether throw t is noted by facing; not while its fields are not made yet.
function isByFacing(t) {
  const select = document.getElementById("kind" + (t + 1));
  return select !== null && select.value === "facing";
}

// Shows the hover block's fields or the facing's, under a question that
// asks for what is shown.
function setKind(t, byFacing) {
  document.getElementById("kind" + (t + 1)).value = byFacing ? "facing" : "block";
  const throwBox = document.getElementById("throw" + (t + 1));
  const landed = throwBox.querySelectorAll(".pair")[1];
  landed.hidden = byFacing;
  throwBox.querySelectorAll("legend")[1].textContent = byFacing
    ? "Which way did you face toward the " + ordinal(t) + " eye of ender?"
    : hoverQuestion(t);
  facingField(t).parentElement.hidden = !byFacing;
  // The choice of aim matters only once some throw is noted by facing.
  document.getElementById("aim-choice").hidden =
    !Array.from({ length: throwCount }, (_, k) => k).some(isByFacing);
}

function hoverQuestion(t) {
  return "Above which block did the " + ordinal(t) + " eye of ender hover?";
}


// The game's version, as the record names it: "notSure", "before1.19" or
// "from1.19". A player keeps to one version for a long while, so the
// browser remembers the choice between visits; storage may be refused (a
// page opened from a file, or with cookies blocked), and the choice then
// lasts as long as the page.
const VERSIONS = ["notSure", "before1.19", "from1.19"], VERSION_KEY = "eyeline.version";

function gameVersion() {
  return document.getElementById("version").value;
}

function setGameVersion(version) {
  document.getElementById("version").value = version;
}

function rememberedVersion() {
  return remembered(VERSION_KEY, VERSIONS);
}

function rememberVersion(version) {
  remember(VERSION_KEY, version);
}

// How far off the player's facings may be, in degrees as the address
// writes them ("0.3", "0.1", "0.03", "0.01"), or "notSure", which reads
// them as real play makes them. Remembered as the version is.
const AIMS = ["notSure", "0.3", "0.1", "0.03", "0.01"], AIM_KEY = "eyeline.aim";

function aimClaimed() {
  return document.getElementById("aim").value;
}

function setAimClaimed(aim) {
  document.getElementById("aim").value = aim;
}

function rememberedAim() {
  return remembered(AIM_KEY, AIMS);
}

function rememberAim(aim) {
  remember(AIM_KEY, aim);
}

// Whether the player's world places its strongholds otherwise than in the
// game's rings, which turns the prior from the rings off. Remembered as
// the aim is.
const PLACEMENTS = ["rings", "anywhere"], PLACEMENT_KEY = "eyeline.placement";

function placedOtherwise() {
  return document.getElementById("anywhere").checked;
}

function setPlacedOtherwise(anywhere) {
  document.getElementById("anywhere").checked = anywhere;
}

function rememberedPlacement() {
  return remembered(PLACEMENT_KEY, PLACEMENTS);
}

// Storage may be refused: then the first of `choices`, and nothing kept.
function remembered(key, choices) {
  try {
    const kept = localStorage.getItem(key);
    return choices.includes(kept) ? kept : choices[0];
  } catch (e) {
    return choices[0];
  }
}

function remember(key, value) {
  try {
    localStorage.setItem(key, value);
  } catch (e) {
    // not kept: the address still holds it
  }
}

const facingVerdicts = [];
// The pitch that came with each throw's pasted facing, as pasted.
const pitches = [];

// The C++ takes it with the throw's other entries (answer.js).
function setPitch(t, text) {
  pitches[t] = text;
}

function judgeFacing(t) {
  facingVerdicts[t] = verdictOn(facingField(t).value, cpp.judgeFacing);
  showPrintedValue(facingField(t));
}

// A facing counting so many turns that its hundredths are lost says so: it
// is a number, but no longer says where the player looked.
function showFacingRefusal(t, show) {
  const refused = show && facingVerdicts[t] !== FIELD_NUMBER && facingVerdicts[t] !== FIELD_BLANK;
  const why = facingVerdicts[t] === FIELD_FACING_RANGE && fixedTexts.facingRange
    ? fixedTexts.facingRange : refusalOf(facingVerdicts[t]);
  sayRefusal(facingField(t), refused ? why : "");
}

// A field's refusal, and whether it is refused. Its live region hears only
// a change: writing the same text again would read it out again.
function sayRefusal(field, text) {
  if (text === "" && pasteRefusals.has(field.id)) text = pasteRefusals.get(field.id);
  const invalid = text === "" ? "false" : "true";
  if (field.getAttribute("aria-invalid") !== invalid) field.setAttribute("aria-invalid", invalid);
  const said = document.getElementById(field.id + "-refusal");
  if (said.textContent !== text) said.textContent = text;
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
    pasteRefusals.delete(field.id);
    followPaste(i, event);
    sayOfTheAddress("");  // the address now follows the fields
    judge(i);
    if (field.getAttribute("aria-invalid") === "true") showRefusal(i, true);
    changed();
  });
  field.addEventListener("paste", (event) => pastePosition(fields.indexOf(field), event));
  field.addEventListener("blur", () => {
    showRefusal(fields.indexOf(field), true);
    announceOnLeaving(field);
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

// A new throw's fields, blank, with the focus in the first; noted as the
// last throw is, as a player keeps to one way of noting.
function addThrow() {
  const states = throwStates();
  states.push({ texts: [], byFacing: states[states.length - 1].byFacing, facing: "", pitch: "" });
  showThrows(throwCount + 1, states);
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
function verdictOn(text, judgeText = cpp.judge) {
  const length = Module.lengthBytesUTF8(text);
  const buffer = Module._malloc(length + 1);
  if (buffer) Module.stringToUTF8(text, buffer, length + 1);
  const verdict = judgeText(buffer, length);
  if (buffer) Module._free(buffer);
  return verdict;
}

function judge(i) {
  verdicts[i] = verdictOn(fields[i].value);
  showPrintedValue(fields[i]);
  if (verdicts[i] === FIELD_NUMBER) wanted.delete(i);
}

// A refusal shows once the player leaves the field, and goes as soon as the
// entry is mended; so does the want of a number where Enter found one.
function showRefusal(i, show) {
  const blank = verdicts[i] === FIELD_BLANK;
  const refused = show && verdicts[i] !== FIELD_NUMBER && (!blank || wanted.has(i));
  const why = verdicts[i] === FIELD_BEYOND_EDGE ? fixedTexts.beyondEdge : refusalOf(verdicts[i]);
  sayRefusal(fields[i], refused ? why : "");
}

// Why a field is refused: a position line copied outside the overworld,
// as an address may bring one whole into a field, says so.
function refusalOf(verdict) {
  return verdict === FIELD_OTHER_DIMENSION && fixedTexts.copiedElsewhere
    ? fixedTexts.copiedElsewhere : fixedTexts.refusal;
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

// After fields change, by typing, pasting or a new address: the field's
// verdict is all a keystroke does, with the timers of the announcement and
// of the move to the advice set afresh; once its frame is painted, the
// answer is asked for (answer.js) and the address follows. A slow phone
// would otherwise paint each key late.
let followUpDue = false;

function changed() {
  noteChange();
  showAdviceOncePaused();
  announceSoon();
  if (followUpDue) return;
  followUpDue = true;
  afterFrame(() => {
    followUpDue = false;
    requestAnswer();
    keepInAddress();
  });
}

// Runs `work` in a task of its own once the next frame is painted (at once
// on a hidden page, which paints none).
function afterFrame(work) {
  if (document.hidden) setTimeout(work, 0);
  else requestAnimationFrame(() => setTimeout(work, 0));
}

// Shows the answer's record (eyeline_answer in page_bindings.cpp), whose
// texts are named as the C++ names them.
// An answer beyond the world's edge is no place to go: it is said so, with
// nothing else of a location.
function show(record) {
  const said = record.say;
  const located = record.kind === "located";
  const beyondEdge = record.kind === "beyondEdge";
  showText("waiting", record.kind === "waiting" ? said.waiting : "");
  showText("disagreement", said.disagreement);
  showText("beyond-edge", beyondEdge ? said.answerBeyondEdge || "" : "");
  const place = document.getElementById("located");
  if (place.hidden === located) place.hidden = !located;
  if (located) {
    showText("heading", said.heading);
    showLocation(said.location);
    showText("dig", said.dig);
    showText("chunk", said.chunk || "");
    showText("other-chunks", said.otherChunks || "");
    showText("spread", said.spread);
    showText("nether", said.nether);
    showText("way", said.way);
  }
  showText("aim-note", located ? said.aim : "");
  showText("unpinned", record.kind === "unpinned" ? said.spread : "");
  showText("pin-note", beyondEdge ? "" : said.pinNote);
  showText("setting-note", said.settingNote || "");
  showText("next", beyondEdge ? "" : said.next);
  showPitchNotes(record);
  showText("next-farther", beyondEdge ? "" : said.nextFarther);
  showText("unfinished", said.unfinished);
  showText("console", beyondEdge ? "" : said.console);
  showText("behind-warning", said.behind);
  showFound(record);
  drawMapSoon(record);
  showAdviceOnCompletion(record);
  markPainted();
}

// Each throw's note on its pitch, beside its facing field.
function showPitchNotes(record) {
  for (let t = 0; t < throwCount; ++t) {
    showText("pitch-note" + (t + 1), record.pitchNotes[t] || "");
  }
}

// For measuring: when the answer is on the screen.
function markPainted() {
  requestAnimationFrame(() => setTimeout(() => {
    document.body.dataset.paintedAt = String(performance.now());
  }, 0));
}

// Shows an element with the given text, or hides it when there is none;
// an element left as it was costs the frame nothing.
function showText(id, text) {
  const e = document.getElementById(id);
  if (e.textContent !== text) e.textContent = text;
  if (e.hidden !== (text === "")) e.hidden = text === "";
}

// On a phone the answer lies below the fields, out of sight. Once a throw
// becomes complete as the player types or pastes its numbers, the page moves
// once to bring what to do next wholly into view: where to throw next; once
// pinned, the pinned sentence with the block to dig at and Copy; or why
// there is no answer. The location above it comes too where both fit, and
// the field where all three do. Not while the player is still typing: a
// throw is complete at the first digit of its last number, and the advice
// changes with each key. So the page moves when typing pauses or the field
// is left; not at all for a change in a throw already complete.
const ADVICE_AFTER_MS = 1000;
const ADVICE_MARGIN = 16;  // CSS pixels kept around the advice and the field
let completeThrows = new Set();
let adviceTimer = 0, advicePending = false;

function showAdviceOnCompletion(record) {
  const complete = new Set(record.used.map((u) => u.throw));
  const completed = Array.from(complete).some((t) => !completeThrows.has(t));
  completeThrows = complete;
  if (completed && typingInAThrow()) {
    advicePending = true;
    showAdviceOncePaused();
  }
}

// Put off at each keystroke while the advice waits.
function showAdviceOncePaused() {
  if (!advicePending) return;
  clearTimeout(adviceTimer);
  adviceTimer = setTimeout(bringAdviceIntoView, ADVICE_AFTER_MS);
}

function typingInAThrow() {
  const active = document.activeElement;
  return active !== null && active.tagName === "INPUT" && active.closest(".throw") !== null;
}

const NAMING_WARNINGS = ["disagreement", "pin-note", "behind-warning"];

// The spans of the page that the move would show, in the coordinates of
// getBoundingClientRect, the most wanted last: what to do next alone, with
// the location above it, and with the focused field too. None when the
// answer says nothing yet.
function adviceSpans() {
  const shown = (id) => {
    const e = document.getElementById(id);
    return e && e.getClientRects().length > 0 ? e.getBoundingClientRect() : null;
  };
  const next = shown("next");
  const dig = shown("dig");
  const why = ["beyond-edge", "disagreement", "unpinned", "waiting"].map(shown).find(Boolean);
  const advice = next ? (dig ? [dig, shown("copy-location"), next] : [next]) : why ? [why] : [];
  if (advice.length === 0) return [];
  // A warning that names a throw comes with it, above or below: "Check its
  // numbers" alone does not say which throw.
  const warnings = NAMING_WARNINGS.map(shown).filter(Boolean);
  const parts = advice.concat(warnings);
  const span = (rects) => ({ top: Math.min(...rects.map((r) => r.top)),
    bottom: Math.max(...rects.map((r) => r.bottom)) });
  const spans = [span(parts)];
  // On a phone the block to dig at, high above, may not fit beside a
  // warning and the pinned sentence: those two then come first.
  if (dig && warnings.length > 0) spans.push(span([next].concat(warnings)));
  const heading = shown("heading");
  if (heading) spans.unshift(span(parts.concat([heading])));
  const field = typingInAThrow() ? document.activeElement.getBoundingClientRect() : null;
  if (field) spans.unshift(span([spans[0], field]));
  return spans;
}

// The part of the page the player sees, in the coordinates of
// getBoundingClientRect: on a phone, above the keyboard.
function visibleBounds() {
  const v = window.visualViewport;
  const top = v ? v.offsetTop : 0;
  return { top: top, bottom: top + (v ? v.height : window.innerHeight) };
}

// Scrolls once, the least that shows the widest span that fits (the top of
// what to do next first where even that does not).
function bringAdviceIntoView() {
  clearTimeout(adviceTimer);
  advicePending = false;
  const spans = adviceSpans();
  if (spans.length === 0) return;
  const view = visibleBounds();
  const room = view.bottom - view.top - 2 * ADVICE_MARGIN;
  const chosen = spans.find((s) => s.bottom - s.top <= room) || spans[spans.length - 1];
  let by = 0;
  if (chosen.bottom + ADVICE_MARGIN > view.bottom) by = chosen.bottom + ADVICE_MARGIN - view.bottom;
  if (chosen.top - by - ADVICE_MARGIN < view.top) by = chosen.top - ADVICE_MARGIN - view.top;
  if (by !== 0) window.scrollBy(0, by);
}

// The advice still waiting comes into view when the field is left; the
// focused field stays in view when the keyboard takes room on screen.
function followFocus() {
  document.addEventListener("focusout", () => {
    if (!advicePending) return;
    clearTimeout(adviceTimer);
    setTimeout(bringAdviceIntoView, 0);
  });
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", () => {
      if (typingInAThrow()) keepInView(document.activeElement);
    });
  }
}

function keepInView(field) {
  const r = field.getBoundingClientRect(), view = visibleBounds();
  if (r.top < view.top + ADVICE_MARGIN) window.scrollBy(0, r.top - view.top - ADVICE_MARGIN);
  else if (r.bottom > view.bottom - ADVICE_MARGIN) {
    window.scrollBy(0, r.bottom - view.bottom + ADVICE_MARGIN);
  }
}

// The location as the C++ wrote it, "(x, z)", with x and z each in a span
// that one click selects whole: a double-click alone would leave out the
// minus sign.
function showLocation(text) {
  const shown = document.getElementById("location");
  if (shown.textContent === text) return;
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
// common with a screen reader), or the field left, or Enter. Each answer is
// read once: what was read is remembered part by part, and a part that
// changed brings the whole answer; the note on a throw not yet complete,
// alone new as a throw is begun, is read alone. So leaving a field in the
// middle of a throw does not read the answer again. A refused entry says so
// in its own field, once: the answer that leaves its throw out meanwhile is
// not read, nor the old one when it is mended.
const ANNOUNCE_AFTER_MS = 2000;
let announceTimer = 0;
// Each part's text as last read, by its id.
const heard = new Map();
// Whether to read out the answer still to come, once it is shown.
let announceWhenShown = false;

function announceSoon() {
  clearTimeout(announceTimer);
  announceWhenShown = false;
  announceTimer = setTimeout(announceNow, ANNOUNCE_AFTER_MS);
}

function announceOnLeaving(field) {
  if (field.getAttribute("aria-invalid") === "true") {
    clearTimeout(announceTimer);
    announceWhenShown = false;
  } else {
    announceNow();
  }
}

// Reads out what is new in the answer as it stands; while the answer to the
// last change is still to come, that answer once it is shown, and nothing
// before.
function announceNow() {
  clearTimeout(announceTimer);
  if (answerPending()) {
    announceWhenShown = true;
    return;
  }
  announceWhenShown = false;
  if (refusedInFocus()) return;
  const parts = announcedParts();
  const fresh = parts.filter((p) => heard.get(p.id) !== p.text);
  parts.forEach((p) => heard.set(p.id, p.text));
  if (fresh.length === 0) return;
  const whole = fresh.some((p) => p.id !== "unfinished");
  document.getElementById("announcement").textContent =
    (whole ? parts : fresh).map((p) => p.text).join(" ");
}

// Once the answer to the last change is shown: read out where it was asked for.
function answerShown() {
  if (announceWhenShown) announceNow();
}

// Whether the focused field holds an entry that is refused, though not yet
// said to be: its throw is left out of the answer only until it is mended.
function refusedInFocus() {
  const active = document.activeElement;
  const i = fields.indexOf(active);
  const facing = active && /^facing[0-9]+$/.test(active.id) ? Number(active.id.slice(6)) - 1 : -1;
  const verdict = i >= 0 ? verdicts[i] : facing >= 0 ? facingVerdicts[facing] : FIELD_NUMBER;
  return verdict !== FIELD_NUMBER && verdict !== FIELD_BLANK;
}

// What the answer and its warnings say now: each shown element marked
// data-announce, in page order, by its id.
function announcedParts() {
  return Array.from(document.querySelectorAll("[data-announce]"))
    .filter((e) => e.getClientRects().length > 0)
    .map((e) => ({ id: e.id, text: e.textContent.replace(/\s+/g, " ").trim() }))
    .filter((p) => p.text !== "");
}

// The page as it opens is read with the page, not announced.
function heardAsOpened() {
  announcedParts().forEach((p) => heard.set(p.id, p.text));
}
