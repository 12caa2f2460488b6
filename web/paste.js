// A position pasted into either field of a pair (where an eye was thrown,
// or the block it hovered above) fills that pair's x and z.
//
// The field pasted into takes its number through the browser's own editing,
// as if typed, so that it is on the browser's undo stack; the browser
// undoes only in the field that has the focus, so its partner follows it
// on Undo and Redo (followPaste). One Undo thus brings back both fields as
// they were, in Chromium and Firefox alike.
let lastPaste = null;  // { field, partner, before: [its text, partner's], after: [...] }

function pastePosition(i, event) {
  if (pasteCopiedPosition(Math.floor(i / FIELDS_PER_THROW), event)) return;
  const position = event.clipboardData && pastedPosition(event.clipboardData.getData("text"));
  if (!position) return;  // pasted as it stands
  event.preventDefault();
  const axis = i % 2, partner = i - axis + (1 - axis);
  const after = [position[axis], position[1 - axis]];
  lastPaste = { field: i, partner: partner, before: [fields[i].value, fields[partner].value],
    after: after };
  enter(partner, after[1]);
  typeInto(i, after[0]);
  showRefusal(i, true);
}

// Replaces all of a field's text as typing would, which brings on its
// input event. Where the browser will not edit on the script's behalf, the
// text is set outright, with no Undo.
function typeInto(i, text) {
  const field = fields[i];
  field.focus();
  field.select();
  let typed = false;
  try {
    typed = document.execCommand("insertText", false, text);
  } catch (e) {
    typed = false;
  }
  if (typed && field.value === text) return;
  field.value = text;
  field.dispatchEvent(new Event("input"));
}

// On Undo or Redo in the field a position was pasted into, as long as its
// partner still holds what the paste left there: the partner as it was
// before the paste, or as the paste made it.
function followPaste(i, event) {
  const p = lastPaste;
  if (!p || p.field !== i) return;
  const field = fields[i].value, partner = fields[p.partner].value;
  if (event.inputType === "historyUndo" && field === p.before[0] && partner === p.after[1]) {
    enter(p.partner, p.before[1]);
  } else if (event.inputType === "historyRedo" && field === p.after[0] && partner === p.before[1]) {
    enter(p.partner, p.after[1]);
  }
}

// A number in form as the page reads one, by the grammar stated in
// src/coordinate_text.hpp:
//     [+|-] digits [. [digits]] [exponent]
//     [+|-] . digits [exponent]          where exponent is (e|E) [+|-] digits
// A paste is taken as a position by its form alone, checked here; whether
// each value fits is still the C++'s verdict, once the number is in its
// field, so that a number the console refuses is refused there as typed.
// The Unicode minus (U+2212), as a web page or a word processor writes
// it, stands for the minus sign here as in the C++.
const NUMBER_FORM =
  /^[+\-\u2212]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+\-\u2212]?[0-9]+)?$/;

// A position as players copy it: "x z" or "x y z", split at commas,
// slashes and/or blanks, as notes give it; the game's position display's
// lines, "XYZ: -120.523 / 64.00000 / 340.250" and "Block: -121 64 340";
// and a location as eyeline writes it, "(1406.67, -714.667)". [x, z], the
// height dropped. Null for anything else, which is pasted as it stands:
// text that is not all numbers ("hello world", "120 abc"), and two numbers
// joined by a comma alone, "1,5", which may be one number with a decimal
// comma.
function pastedPosition(text) {
  const position = text.trim()
    .replace(/^(?:XYZ|Block|Targeted Block)\s*:\s*/i, "")
    .replace(/^\(([^]*)\)$/, "$1")
    .trim();
  if (/^[^\s,]+,[^\s,]+$/.test(position)) return null;
  const parts = position.split(/\s*[,/]\s*|\s+/);
  if (parts.length < 2 || parts.length > 3) return null;
  if (!parts.every((part) => NUMBER_FORM.test(part))) return null;
  return [parts[0], parts[parts.length - 1]];
}

// The line the game's copy-position key puts on the clipboard after a
// command: words, then x, y, z, the facing and the pitch. Pasted into any
// field of a throw, it fills the throw's x and z and its facing, and the
// throw is then noted by its facing. Only the numbers are read, and only
// exactly five: a line with more or fewer would be read shifted
// (x taken for the height, the facing for the pitch), so it is refused,
// saying why. Such a line is one of words that ends in four numbers or
// more, a command (a first word starting with "/") that ends in any, or
// more than five numbers alone (four alone, "100 64 200 300", are no such
// line and are pasted as they stand).
const COPIED_NUMBERS = 5;

// { x, z, facing, pitch } for such a line; { count } for one that ends in
// the wrong number of numbers; { elsewhere: true } for one copied outside
// the overworld ("in <namespace>:the_nether"), whose numbers are no throw's;
// null for any other text.
function copiedPosition(text) {
  const line = text.trim();
  if (/[\r\n]/.test(line)) return null;
  const parts = line.split(/\s+/);
  let count = 0;
  while (count < parts.length && NUMBER_FORM.test(parts[parts.length - 1 - count])) ++count;
  const words = count < parts.length;
  const command = parts[0].startsWith("/") && count > 0;
  const copiedLike = command || (words ? count >= COPIED_NUMBERS - 1 : count > COPIED_NUMBERS);
  if (copiedLike && copiedElsewhere(parts.slice(0, parts.length - count))) {
    return { elsewhere: true };
  }
  if (count !== COPIED_NUMBERS) return copiedLike ? { count: count } : null;
  const numbers = parts.slice(-COPIED_NUMBERS);
  return { x: numbers[0], z: numbers[2], facing: numbers[3], pitch: numbers[4] };
}

// Whether the words before the numbers name a dimension other than the
// overworld: "in", then the namespace and the dimension joined by a colon.
function copiedElsewhere(words) {
  const at = words.indexOf("in");
  const place = at >= 0 ? /^[^:]*:(.+)$/.exec(words[at + 1] || "") : null;
  return place !== null && place[1] !== "overworld";
}

function copiedRefusal(count) {
  return "Nothing was filled in: a copied position ends in " + COPIED_NUMBERS +
    " numbers (x, y, z, the facing and the pitch), and this line ends in " + count + ".";
}

// Says whether the paste was such a line, and so taken (or refused).
function pasteCopiedPosition(t, event) {
  const copied = event.clipboardData && copiedPosition(event.clipboardData.getData("text"));
  if (!copied) return false;
  event.preventDefault();
  if (copied.elsewhere) {
    sayPasteRefused(event.target, pasteRefusalTexts.otherDimension);
    return true;
  }
  if (copied.count !== undefined) {
    sayPasteRefused(event.target, copiedRefusal(copied.count));
    return true;
  }
  forgetPasteRefusals();
  enter(t * FIELDS_PER_THROW, copied.x);
  enter(t * FIELDS_PER_THROW + 1, copied.z);
  setKind(t, true);
  facingField(t).value = copied.facing;
  judgeFacing(t);
  setPitch(t, copied.pitch);
  showFacingRefusal(t, true);
  sayOfTheAddress("");
  changed();
  return true;
}

// Why a paste was refused, said in the field pasted into until it changes:
// its entry is as it was, so its own verdict would say nothing.
const pasteRefusals = new Map();

// Once a paste is taken, any earlier one's refusal is old news: each field
// says again what its own entry calls for.
function forgetPasteRefusals() {
  const ids = Array.from(pasteRefusals.keys());
  pasteRefusals.clear();
  ids.forEach((id) => {
    const i = fields.findIndex((f) => f.id === id);
    if (i >= 0) showRefusal(i, true);
    else if (/^facing[0-9]+$/.test(id)) showFacingRefusal(Number(id.slice(6)) - 1, true);
  });
}

function sayPasteRefused(field, text) {
  pasteRefusals.set(field.id, text);
  sayRefusal(field, text);
}

// The position display's facing and pitch, "-124.4 / -31.0", pasted into a
// facing field: the facing, the first number, is what is asked for.
function pasteFacingLine(t, event) {
  const text = event.clipboardData && event.clipboardData.getData("text");
  const parts = /^\s*(\S+)\s*\/\s*(\S+)\s*$/.exec(text || "");
  if (!parts || !NUMBER_FORM.test(parts[1]) || !NUMBER_FORM.test(parts[2])) return;
  event.preventDefault();
  facingField(t).value = parts[1];
  judgeFacing(t);
  setPitch(t, parts[2]);
  showFacingRefusal(t, true);
  sayOfTheAddress("");
  changed();
}
