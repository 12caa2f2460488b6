// Once the stronghold is pinned, the player says whether it was there. A
// find teaches the page the player's aim: the C++ works out each facing's
// error against the chunk found (eyeline_aim_errors), the page keeps the
// newest of them, how far off either way, in this browser alone (nothing
// leaves it), and the C++ says what they tell (eyeline_learned_aim), with
// the aim that fits them to take. A hunt counts once, whatever the presses
// and reloads: the hunts counted are kept too, each as its address holds
// it, less the aim claimed, which a player may change after the find.
const AIM_ERRORS_KEY = "eyeline.aimErrors", FOUND_HUNTS_KEY = "eyeline.foundHunts";
const KEPT_FOUND_HUNTS = 100;

// Where storage is refused (a page opened from a file, cookies blocked),
// kept as long as the page.
const keptHere = new Map();

function keptList(key) {
  try {
    const kept = JSON.parse(localStorage.getItem(key));
    return Array.isArray(kept) ? kept : [];
  } catch (e) {
    return keptHere.get(key) || [];
  }
}

function keepList(key, list) {
  keptHere.set(key, list);
  remember(key, JSON.stringify(list));
}

function keptErrors() {
  return keptList(AIM_ERRORS_KEY).filter((e) => typeof e === "number" && isFinite(e));
}

// The hunt as the address holds it, less the aim claimed and any blank
// throw added after the pin.
function huntKey() {
  const throws = throwStates().filter((s) =>
    s.texts.join("") !== "" || s.facing !== "" || s.pitch !== "");
  return JSON.stringify({ version: gameVersion(), throws: throws });
}

// Calls the C++ function `name` with `text` through the heap, as answerText
// does, and reads the JSON it writes.
function askCpp(name, text) {
  const length = Module.lengthBytesUTF8(text);
  const buffer = Module._malloc(length + 1);
  if (buffer) Module.stringToUTF8(text, buffer, length + 1);
  const written = Module.cwrap(name, "string", ["number", "number"])(buffer, length);
  if (buffer) Module._free(buffer);
  return written ? JSON.parse(written) : null;
}

function learnedAim() {
  return askCpp("eyeline_learned_aim", keptErrors().join(","));
}

function listenForFinds() {
  document.getElementById("found-it").addEventListener("click", foundIt);
  document.getElementById("not-there").addEventListener("click", () => {
    document.getElementById("found-status").textContent = "";
    document.getElementById("not-there-note").hidden = false;
  });
  document.getElementById("take-aim").addEventListener("click", takeLearnedAim);
}

// The stronghold was in the chunk pinned: each facing's error is kept,
// once for the hunt.
function foundIt() {
  document.getElementById("not-there-note").hidden = true;
  const status = document.getElementById("found-status");
  const key = huntKey();
  const hunts = keptList(FOUND_HUNTS_KEY);
  if (hunts.includes(key)) {
    status.textContent = "This hunt is counted already.";
    showLearnedAim();
    return;
  }
  const found = askCpp("eyeline_aim_errors", entriesText(Module, entriesNow()));
  if (!found) return;
  const errors = found.errors.map(Math.abs);
  keepList(FOUND_HUNTS_KEY, hunts.concat([key]).slice(-KEPT_FOUND_HUNTS));
  if (errors.length > 0) {
    const keeps = learnedAim().keeps;
    keepList(AIM_ERRORS_KEY, keptErrors().concat(errors).slice(-keeps));
  }
  status.textContent = errors.length > 0
    ? "Counted: this hunt's facings are kept in this browser."
    : "No facings in this hunt: only a facing tells how well you aim.";
  showLearnedAim();
}

// What the errors kept say, and the aim that fits them to take where it is
// not the one claimed.
function showLearnedAim() {
  const learned = learnedAim();
  showText("learned-aim", learned.said);
  const offer = learned.offer === null ? null : learned.offer || "notSure";
  const offered = offer !== null && offer !== aimClaimed();
  showText("offered-aim-text", offered ? learned.offerSaid : "");
  document.getElementById("offered-aim").hidden = !offered;
  document.getElementById("take-aim").dataset.aim = offered ? offer : "";
}

function takeLearnedAim() {
  const aim = document.getElementById("take-aim").dataset.aim;
  if (!AIMS.includes(aim)) return;
  setAimClaimed(aim);
  rememberAim(aim);
  changed();
  showLearnedAim();
}

// The buttons once pinned, fresh for each answer; whether this hunt is
// counted already, and what the errors kept say.
function showFound(record) {
  const pinned = record.kind === "located" && record.pin === "pinned";
  const box = document.getElementById("found");
  if (box.hidden === pinned) box.hidden = !pinned;
  if (!pinned) return;
  document.getElementById("not-there-note").hidden = true;
  const counted = keptList(FOUND_HUNTS_KEY).includes(huntKey());
  document.getElementById("found-status").textContent = counted ? "This hunt is counted." : "";
  showLearnedAim();
}
