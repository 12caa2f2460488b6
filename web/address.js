// The fields are kept in the address's fragment, so that a reload, a
// phone's pull-to-refresh or going back keeps them, and an address
// bookmarked or sent to a friend opens with the same throws:
// #100/200/110/193/900/400/905/389, each entry percent-encoded (a slash or
// comma in one is %2F or %2C). No fragment when all are blank, nor when it
// would be absurdly long (a pasted page of text): no eight numbers need it.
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
      "#" + texts.map(encodeURIComponent).join(ADDRESS_SEPARATOR);
    if (fragment.length > ADDRESS_LIMIT) fragment = "";
    if (fragment === location.hash) return;
    history.replaceState(history.state, "", location.pathname + location.search + fragment);
  }, 0);
}

// Fills the fields from the address; says whether any changed.
function fillFromAddress() {
  const entries = entriesInAddress(location.hash, fields.length);
  if (!entries) return false;
  let any = false;
  entries.forEach((text, i) => {
    if (fields[i].value === text) return;
    enter(i, text);
    any = true;
  });
  return any;
}

// The entries an address's fragment holds, or null when it does not hold
// exactly `count` of them (none, or not this page's).
function entriesInAddress(hash, count) {
  const parts = hash.replace(/^#/, "").split(ADDRESS_SEPARATOR);
  if (parts.length !== count) return null;
  return parts.map((part) => {
    try {
      return decodeURIComponent(part);
    } catch (e) {
      return part;  // a stray %: shown as it stands, and refused
    }
  });
}
