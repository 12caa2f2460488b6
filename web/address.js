// The fields are kept in the address's fragment, so that a reload, a
// phone's pull-to-refresh or going back keeps them, and an address
// bookmarked or sent to a friend opens with the same throws:
// #100/200/110/193/900/400/905/389, four entries to a throw, in the fields'
// order, as many throws as the page shows, each percent-encoded (a slash
// or comma in one is %2F or %2C). No fragment when all are blank, nor when
// it would be absurdly long (a pasted page of text): no throws' numbers
// need it.
const ADDRESS_SEPARATOR = "/", ADDRESS_LIMIT = 32000;
let addressTimer = 0;

// A throw noted by its facing takes three entries, x, z and the facing
// marked by a raw @ (which percent-encoding never leaves in an entry):
// #100/200/@-45.3/900/400/@-30.1. The pitch pasted with a facing rides on
// it after a raw comma, each encoded on its own, @-124.4,-45.2: without it
// a reload or a shared link would lose the pitch's note and weigh the
// facing as fully as an aimed one. The aim claimed is a last entry,
// :aim0.3, :aim0.1, :aim0.03 or :aim0.01 (none for not sure; :steady,
// written before, is :aim0.1), marked by a raw colon for the same reason;
// so is the game's version, :before1.19 or :from1.19 (none for not sure),
// and :anywhere for a world that places its strongholds otherwise than in
// the game's rings, the options in any order.
const FACING_MARK = "@", PITCH_MARK = ",", OPTION_MARK = ":";
const AIM_OPTION = ":aim", STEADY_ENTRY = ":steady", STEADY_AIM = "0.1";
const ANYWHERE_ENTRY = ":anywhere";

// Once for all the fields set in one go, and replacing the history entry,
// so that typing piles up no entries to go back through.
function keepInAddress() {
  if (addressTimer) return;
  addressTimer = setTimeout(() => {
    addressTimer = 0;
    const encode = (text) => encodeURIComponent(wellFormed(text));
    const states = throwStates();
    const facingEntry = (s) =>
      FACING_MARK + encode(s.facing) + (s.pitch ? PITCH_MARK + encode(s.pitch) : "");
    const entries = states.flatMap((s) => s.byFacing
      ? [encode(s.texts[0]), encode(s.texts[1]), facingEntry(s)]
      : s.texts.map(encode));
    const blank = states.every((s) => s.texts.join("") === "" && s.facing === "" && !s.byFacing);
    if (aimClaimed() !== AIMS[0]) entries.push(AIM_OPTION + aimClaimed());
    if (gameVersion() !== VERSIONS[0]) entries.push(OPTION_MARK + gameVersion());
    if (placedOtherwise()) entries.push(ANYWHERE_ENTRY);
    const options = aimClaimed() !== AIMS[0] || gameVersion() !== VERSIONS[0] ||
      placedOtherwise();
    let fragment = blank && !options ? "" : "#" + entries.join(ADDRESS_SEPARATOR);
    if (fragment.length > ADDRESS_LIMIT) fragment = "";
    else tellWatcher(fragment);
    if (fragment === location.hash) return;
    history.replaceState(history.state, "", location.pathname + location.search + fragment);
  }, 0);
}

// The throws an address's entries give: four entries to a throw noted by
// its hover block, three to one noted by its facing. Also whether they end
// short of a whole throw.
function throwsInEntries(entries) {
  const states = [];
  let at = 0;
  while (at < entries.length) {
    const facing = entries[at + 2];
    const byFacing = facing !== undefined && facing.raw.startsWith(FACING_MARK);
    const length = byFacing ? 3 : FIELDS_PER_THROW;
    const texts = entries.slice(at, at + (byFacing ? 2 : FIELDS_PER_THROW)).map((e) => e.text);
    states.push({ texts: texts, byFacing: byFacing, facing: byFacing ? facing.text : "",
      pitch: byFacing ? facing.pitch : "", short: at + length > entries.length });
    at += length;
  }
  return states;
}

// The address is the page's state: shows as many throws as its entries
// fill (two at least), fills the fields with them in order, and blanks the
// fields it leaves out, so that no old value stays beside the new and
// going back to the page with no fragment empties them. Says whether any
// field changed.
function fillFromAddress(opening) {
  const entries = entriesInAddress(location.hash);
  if (opening && entries.length === 0) return false;
  // The options after the throws, in any order. An address is the whole
  // hunt: without a version or an aim it is not sure, as eyeline-hunt
  // reads it; those the browser remembers are for hunts begun on the page
  // alone. As there, of two aims the first written holds, and :steady
  // only where no aim is written.
  const begun = entries.length === 0;
  let version = begun ? rememberedVersion() : VERSIONS[0];
  let aim = "", steady = false;
  let anywhere = begun ? rememberedPlacement() === PLACEMENTS[1] : false;
  for (;;) {
    const last = entries.length > 0 ? entries[entries.length - 1].raw : "";
    if (last === STEADY_ENTRY) steady = true;
    else if (last === ANYWHERE_ENTRY) anywhere = true;
    else if (aimOfOption(last)) aim = aimOfOption(last);
    else if (isOption(last)) version = last.slice(OPTION_MARK.length);
    else if (splitGluedOptions(entries)) continue;
    else break;
    entries.pop();
  }
  // A blank entry after the last throw's, as a slash at the end gives, is
  // nothing left out.
  let states = throwsInEntries(entries);
  while (states.length > 0 && states[states.length - 1].short &&
         entries[entries.length - 1].raw === "") {
    entries.pop();
    states = throwsInEntries(entries);
  }
  // What Enter found missing was missing from the fields now replaced.
  wanted.clear();
  const before = JSON.stringify(throwStates()) + aimClaimed() + gameVersion() + placedOtherwise();
  const unclaimed = begun ? rememberedAim() : AIMS[0];
  setAimClaimed(aim || (steady ? STEADY_AIM : unclaimed));
  setGameVersion(version);
  setPlacedOtherwise(anywhere);
  showThrows(states.length, states);
  sayWhatTheAddressLacks(states, entries);
  return JSON.stringify(throwStates()) + aimClaimed() + gameVersion() + placedOtherwise() !==
    before;
}

// Half of a UTF-16 pair alone (which a script or an odd keyboard can put in
// a field) is no character, and has no encoding in an address: it goes as
// the replacement character, refused as any other letter is.
function wellFormed(text) {
  return text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g,
    "\uFFFD");
}

// The entries an address's fragment holds, in order, each as it stands
// (raw) and decoded (text; a facing's without its mark, and its pitch
// apart); none for no fragment.
function entriesInAddress(hash) {
  const fragment = hash.replace(/^#/, "");
  if (fragment === "") return [];
  return fragment.split(ADDRESS_SEPARATOR).map(entryOf);
}

function entryOf(raw) {
  const decoded = (part) => {
    try {
      return decodeURIComponent(part);
    } catch (e) {
      return part;  // a stray %: shown as it stands, and refused
    }
  };
  if (!raw.startsWith(FACING_MARK)) return { raw: raw, text: decoded(raw), pitch: "" };
  const part = raw.slice(FACING_MARK.length);
  const comma = part.indexOf(PITCH_MARK);
  if (comma < 0) return { raw: raw, text: decoded(part), pitch: "" };
  return { raw: raw, text: decoded(part.slice(0, comma)),
    pitch: decoded(part.slice(comma + PITCH_MARK.length)) };
}

// The options written straight after the last throw's entry, without a
// slash (#.../@-30.1:from1.19), each as an entry of its own: a raw colon is
// never part of an entry. Only where all that follows its first colon is
// options; says whether it split.
function splitGluedOptions(entries) {
  if (entries.length === 0) return false;
  const last = entries[entries.length - 1].raw;
  const first = last.indexOf(OPTION_MARK);
  if (first <= 0) return false;
  const options = last.slice(first + OPTION_MARK.length).split(OPTION_MARK)
    .map((o) => OPTION_MARK + o);
  if (!options.every(isOption)) return false;
  entries.splice(entries.length - 1, 1, entryOf(last.slice(0, first)),
    ...options.map(entryOf));
  return true;
}

function isOption(raw) {
  return aimOfOption(raw) !== "" || raw === ANYWHERE_ENTRY ||
    VERSIONS.slice(1).some((v) => raw === OPTION_MARK + v);
}

// The aim an option entry claims, as the aim choice names it; "" for an
// entry that claims none.
function aimOfOption(raw) {
  if (raw === STEADY_ENTRY) return STEADY_AIM;
  const aim = AIMS.slice(1).find((a) => raw === AIM_OPTION + a);
  return aim || "";
}

// An address cut short (a throw without all its coordinates), or holding
// more throws than the page takes, is said so above the fields, until one
// of them next changes.
const ADDRESS_FEWER = "This address holds fewer coordinates than the page asks for: the fields " +
  "it leaves out are blank.";
const ADDRESS_MORE = "This address holds more coordinates than the page has fields for: the " +
  "last ones were left out.";

// One whole throw is a hunt begun, not an address cut short: the page
// advises the second throw from it.
function sayWhatTheAddressLacks(states, entries) {
  const fewer = entries.length > 0 && states.slice(0, throwCount).some((s) => s.short);
  const more = states.slice(throwCount).some((s) => s.texts.join("") !== "" || s.facing !== "");
  sayOfTheAddress(fewer ? ADDRESS_FEWER : more ? ADDRESS_MORE : "");
}

function sayOfTheAddress(text) {
  const note = document.getElementById("address-note");
  if (note.textContent === text) return;
  note.replaceChildren();
  if (text === "") return;
  const said = document.createElement("p");
  said.className = "warning";
  said.textContent = text;
  note.append(said);
}
