// The fields are kept in the address's fragment, so that a reload, a
// phone's pull-to-refresh or going back keeps them, and an address
// bookmarked or sent to a friend opens with the same throws:
// #100/200/110/193/900/400/905/389, four entries to a throw, in the fields'
// order, as many throws as the page shows, each percent-encoded (a slash or comma in one is %2F or %2C). No
// fragment when all are blank, nor when it would be absurdly long (a pasted
// page of text): no throws' numbers need it.
const ADDRESS_SEPARATOR = "/", ADDRESS_LIMIT = 32000;
let addressTimer = 0;

// Once for all the fields set in one go, and replacing the history entry,
// so that typing piles up no entries to go back through.
function keepInAddress(inputs) {
  if (addressTimer) return;
  addressTimer = setTimeout(() => {
    addressTimer = 0;
    const texts = inputs.map((input) => input.value);
    let fragment = texts.join("") === "" ? "" :
      "#" + texts.map((text) => encodeURIComponent(wellFormed(text))).join(ADDRESS_SEPARATOR);
    if (fragment.length > ADDRESS_LIMIT) fragment = "";
    if (fragment === location.hash) return;
    history.replaceState(history.state, "", location.pathname + location.search + fragment);
  }, 0);
}

// The address is the page's state: shows as many throws as its entries
// fill (two at least), fills the fields with them in order, and blanks the
// fields it leaves out, so that no old value stays beside the new and
// going back to the page with no fragment empties them. Says whether any
// field changed.
function fillFromAddress(opening) {
  const entries = entriesInAddress(location.hash);
  if (opening && entries.length === 0) return false;
  // A blank entry after the last throw's, as a slash at the end gives, is
  // nothing left out.
  while (entries.length % FIELDS_PER_THROW !== 0 && entries[entries.length - 1] === "") {
    entries.pop();
  }
  // What Enter found missing was missing from the fields now replaced.
  const wasWanted = Array.from(wanted);
  wanted.clear();
  wasWanted.forEach((i) => { if (i < fields.length) showRefusal(i, true); });
  const count = Math.ceil(entries.length / FIELDS_PER_THROW);
  let any = false;
  if (Math.max(count, FIRST_THROWS) !== throwCount) {
    showThrows(count, entries);
    any = true;
  } else {
    fields.forEach((field, i) => {
      const text = i < entries.length ? entries[i] : "";
      if (field.value === asOneLine(text)) return;
      enter(i, text);
      any = true;
    });
  }
  sayWhatTheAddressLacks(entries);
  return any;
}

// Half of a UTF-16 pair alone (which a script or an odd keyboard can put in
// a field) is no character, and has no encoding in an address: it goes as
// the replacement character, refused as any other letter is.
function wellFormed(text) {
  return text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g,
    "\uFFFD");
}

// The entries an address's fragment holds, in order; none for no fragment.
function entriesInAddress(hash) {
  const fragment = hash.replace(/^#/, "");
  if (fragment === "") return [];
  return fragment.split(ADDRESS_SEPARATOR).map((part) => {
    try {
      return decodeURIComponent(part);
    } catch (e) {
      return part;  // a stray %: shown as it stands, and refused
    }
  });
}

// An address cut short (fewer than two throws, or a throw without all its
// coordinates), or holding more throws than the page takes, is said so
// above the fields, until one of them next changes.
const ADDRESS_FEWER = "This address holds fewer coordinates than the page asks for: the fields " +
  "it leaves out are blank.";
const ADDRESS_MORE = "This address holds more coordinates than the page has fields for: the " +
  "last ones were left out.";

function sayWhatTheAddressLacks(entries) {
  const fewer = entries.length > 0 &&
    (entries.length < fields.length || entries.length % FIELDS_PER_THROW !== 0);
  const more = entries.slice(fields.length).some((text) => text !== "");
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
