// Served by eyeline-watch, the page follows its hunt: each change the
// watcher streams (a copy, or Undo or New hunt anywhere) fills the fields
// as an address does, and each change made here (a field, Remove, Undo, a
// setting) goes to the watcher as the page's address. One hunt, wherever
// it is changed. The watcher marks the page it serves (a meta element
// named eyeline-watch); opened from a file or from any other server, the
// page is as it always was, and asks nothing of anyone.
const WATCH_FIRST_RETRY_MS = 1000, WATCH_LAST_RETRY_MS = 30000;
// The watcher's heartbeat, in seconds, until a heartbeat says its own.
const WATCH_BEAT_SECONDS = 10;
// Said while the stream is down, as the watcher's compact page says it.
const WATCH_RECONNECTING =
  "Not connected to eyeline-watch: is it still running? Reconnecting\u2026";
// The hunt's address as the watcher last said it; null until it has said
// one, and while the page is not served by a watcher.
let watcherAddress = null;
let watcherEvents = null;
let watchRetry = WATCH_FIRST_RETRY_MS;
let watchQuietTimer = 0;
// Addresses sent to the watcher whose change it has not streamed back yet,
// oldest first: an echo of one is older than the fields, which may have
// been typed on since, and is not loaded.
const sentToWatcher = [];
const MOST_SENT_KEPT = 20;

function followWatcher() {
  if (!document.querySelector('meta[name="eyeline-watch"]')) return;
  listenToWatcher();
}

// The stream, opened again after any failure, a refusal too (503 when the
// watcher holds too many, on which the browser gives up for good), soon at
// first and then less often. A stream that hears nothing, not even a
// heartbeat, for three beats is taken as lost: a held connection whose
// watcher is gone says no error.
function listenToWatcher() {
  const source = new EventSource("/events");
  watcherEvents = source;
  const heard = (beatSeconds) => {
    if (source !== watcherEvents) return;
    watchRetry = WATCH_FIRST_RETRY_MS;
    clearTimeout(watchQuietTimer);
    watchQuietTimer = setTimeout(() => lostWatcher(source), 3000 * beatSeconds);
    showText("watch-connection", "");
  };
  source.addEventListener("open", () => heard(WATCH_BEAT_SECONDS));
  source.addEventListener("message", (event) => {
    heard(WATCH_BEAT_SECONDS);
    followWatcherRecord(JSON.parse(event.data));
  });
  source.addEventListener("heartbeat", (event) => heard(Number(event.data) || WATCH_BEAT_SECONDS));
  source.addEventListener("error", () => lostWatcher(source));
}

function lostWatcher(source) {
  if (source !== watcherEvents) return;
  source.close();
  clearTimeout(watchQuietTimer);
  showText("watch-connection", WATCH_RECONNECTING);
  setTimeout(listenToWatcher, watchRetry);
  watchRetry = Math.min(2 * watchRetry, WATCH_LAST_RETRY_MS);
}

function followWatcherRecord(record) {
  // Said whoever changed the hunt: a new hunt started by a copy, or a
  // copy not taken.
  showText("watch-note", record.note || "");
  watcherAddress = record.address;
  const sent = sentToWatcher.indexOf(record.address);
  if (sent >= 0) {
    sentToWatcher.splice(0, sent + 1);
    return;
  }
  if (huntAddressOf(location.hash) === record.address) return;
  const fragment = record.address === "#" ? "" : record.address;
  history.replaceState(history.state, "", location.pathname + location.search + fragment);
  if (fillFromAddress(false)) changed();
}

// The page's address as the hunt it holds, written as the watcher writes
// it: the blank throws the page shows after the last one given left out.
function huntAddressOf(hash) {
  const fragment = hash.replace(/^#/, "");
  const entries = fragment === "" ? [] : fragment.split(ADDRESS_SEPARATOR);
  let end = entries.length;
  while (end > 0 && entries[end - 1].startsWith(OPTION_MARK)) --end;
  const throws = [];
  for (let at = 0; at < end;) {
    const byFacing = at + 2 < end && entries[at + 2].startsWith(FACING_MARK);
    const next = Math.min(end, at + (byFacing ? 3 : FIELDS_PER_THROW));
    throws.push(entries.slice(at, next));
    at = next;
  }
  const isBlank = (t) => t.every((e) => e === "" || e === FACING_MARK);
  while (throws.length > 0 && isBlank(throws[throws.length - 1])) throws.pop();
  return "#" + [...throws.flat(), ...entries.slice(end)].join(ADDRESS_SEPARATOR);
}

// The fields' address, as keepInAddress writes it, to the watcher where it
// holds another hunt.
function tellWatcher(fragment) {
  if (watcherAddress === null) return;
  const address = huntAddressOf(fragment);
  if (address === watcherAddress) return;
  watcherAddress = address;
  sentToWatcher.push(address);
  if (sentToWatcher.length > MOST_SENT_KEPT) sentToWatcher.shift();
  const forget = () => {
    const at = sentToWatcher.indexOf(address);
    if (at >= 0) sentToWatcher.splice(at, 1);
  };
  // A refused address (too long for the watcher) streams nothing back.
  fetch("/address", { method: "POST", body: address })
    .then((response) => { if (!response.ok) forget(); })
    .catch(forget);
}
