// The answer is worked out off the page's main thread, in a worker made from
// the page's own script (Emscripten's, with the C++, and the few functions
// below), so that a keystroke paints at once and the answer follows. Where
// no worker starts, the page works the answer out itself, once the
// keystroke's frame is painted. Only the answer to the entries as they
// stand is shown: one for entries that have since changed is dropped, and
// the worker is asked again, about the entries as they are then.

// Known only while the script first runs: Emscripten's script is the other.
const PAGE_SCRIPT = document.currentScript;

// The worker, once it has said it is ready; null before, and where it
// cannot start or has failed.
let answerWorker = null;
// Each change of the entries is numbered: the latest asked about, the one
// the worker is answering (0 for none), the one whose answer is shown.
let asked = 0, working = 0, shownFor = 0;
let answerDue = false;  // the page's own answer, after the frame

// Every entry in one text, as eyeline_answer takes it: the aim claimed
// (counted as a text is, empty for not sure), the game's version (its
// codes here, as the worker has this function but not the page's
// constants) with a * after it for a world placed otherwise, then each throw's kind and its six texts (four
// fields, the facing, the pitch that came with a pasted facing), each as
// its length in UTF-8 bytes, a colon and the text. Half a UTF-16 pair alone would be written with the
// character after it, and so miscounted: it goes as the replacement
// character, refused as any other letter is.
function entriesText(module, entries) {
  const counted = (text) => {
    const whole = wellFormed(text);
    return module.lengthBytesUTF8(whole) + ":" + whole;
  };
  const version = { "notSure": "?", "before1.19": "<", "from1.19": ">" }[entries.version] || "?";
  const aim = entries.aim === "notSure" ? "" : entries.aim;
  return counted(aim) + version + (entries.anywhere ? "*" : "") + entries.throws.map((t) =>
    (t.byFacing ? "f" : "b") + t.texts.map(counted).join("") + counted(t.facing) +
    counted(t.pitch || "")).join("");
}

// The record that the C++ in `module` writes for `entries`: through the
// heap, not the stack, which a pasted page of text would overflow.
function answerText(module, entries) {
  const text = entriesText(module, entries);
  const length = module.lengthBytesUTF8(text);
  const buffer = module._malloc(length + 1);
  if (buffer) module.stringToUTF8(text, buffer, length + 1);
  const answer = module.cwrap("eyeline_answer", "string", ["number", "number"]);
  const record = answer(buffer, length);
  if (buffer) module._free(buffer);
  return record;
}

// In the worker: each request answered with its number.
function answerInWorker() {
  onmessage = (event) => {
    postMessage({ id: event.data.id, record: answerText(Module, event.data.entries) });
  };
}

// JSON has no infinities: the C++ writes null for a number beyond a
// double's range, read back as NaN, so that the map still gets a number.
function parsedAnswer(text) {
  return JSON.parse(text, (key, value) => (value === null ? NaN : value));
}

function startAnswerWorker() {
  let worker = null;
  try {
    const emscripten = Array.from(document.scripts).find((s) => s !== PAGE_SCRIPT);
    const source = [
      "globalThis.Module = { onRuntimeInitialized: () => postMessage({ ready: true }) };",
      emscripten.textContent, wellFormed, entriesText, answerText, answerInWorker,
      "answerInWorker();"].join("\n");
    const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
    worker = new Worker(url);
    worker.addEventListener("message", (event) => {
      if (!event.data.ready) {
        workerAnswered(event.data);
        return;
      }
      URL.revokeObjectURL(url);
      answerWorker = worker;
    });
  } catch (e) {
    return;  // the page answers on its own
  }
  worker.addEventListener("error", () => workerFailed(worker));
  worker.addEventListener("messageerror", () => workerFailed(worker));
}

// The worker's failure leaves the answering to the page, the answer the
// worker was working out included.
function workerFailed(worker) {
  worker.terminate();
  if (answerWorker === worker) answerWorker = null;
  working = 0;
  if (shownFor < asked) answerAfterFrame();
}

// At a keystroke: the answer shown is now for older entries. Whatever comes
// before the keystroke's frame is painted waits until it is (whenPainted).
let keyFrameDue = false, lastChangeAt = -Infinity;
const waitingForFrame = [];

function noteChange() {
  asked += 1;
  lastChangeAt = performance.now();
  if (document.body.dataset.pending !== "yes") document.body.dataset.pending = "yes";
  if (keyFrameDue) return;
  keyFrameDue = true;
  afterFrame(() => {
    keyFrameDue = false;
    waitingForFrame.splice(0).forEach((work) => work());
  });
}

function whenPainted(work) {
  if (keyFrameDue) waitingForFrame.push(work);
  else work();
}

// After the entries change, once the keystroke is painted: their answer,
// from the worker, else from the page. A request to a busy worker waits for
// the answer it is working out, which is then dropped: no queue of answers
// to old entries builds up while a player types.
function requestAnswer() {
  if (shownFor >= asked) return;
  const answer = document.getElementById("answer");
  if (!answer.hasAttribute("aria-busy")) answer.setAttribute("aria-busy", "true");
  if (!answerWorker) answerAfterFrame();
  else if (!working) sendEntries();
}

function sendEntries() {
  working = asked;
  answerWorker.postMessage({ id: asked, entries: entriesNow() });
}

function workerAnswered(reply) {
  if (reply.id !== working) return;  // from before the worker failed
  working = 0;
  if (reply.id !== asked) {
    if (answerWorker) sendEntries();
    return;
  }
  whenPainted(() => {
    if (reply.id === asked) showAnswer(reply.record, reply.id);
    else requestAnswer();
  });
}

function answerAfterFrame() {
  if (answerDue) return;
  answerDue = true;
  afterFrame(() => whenPainted(() => {
    answerDue = false;
    if (shownFor < asked) showAnswer(answerText(Module, entriesNow()), asked);
  }));
}

function entriesNow() {
  return { aim: aimClaimed(), version: gameVersion(), anywhere: placedOtherwise(),
    throws: throwStates() };
}

// The record last shown, as written and as read: most keys in a throw not
// yet complete leave the answer as it was, and the page then need not show
// it again.
let shownRecord = "", shownAnswer = null;

// Shows the answer to the entries numbered `id`, from its record's text,
// and says whether one is still to come.
function showAnswer(record, id) {
  shownFor = id;
  if (record !== shownRecord) {
    shownRecord = record;
    shownAnswer = parsedAnswer(record);
    show(shownAnswer);
  } else {
    // The throws' fields may have been made afresh, their notes hidden.
    showPitchNotes(shownAnswer);
    markPainted();
  }
  if (shownFor === asked) {
    document.getElementById("answer").removeAttribute("aria-busy");
    markSettled();
    answerShown();
  }
}

// Once the answer to the entries as they stand is shown and its map drawn.
function markSettled() {
  if (shownFor === asked && !mapDue) document.body.dataset.pending = "no";
}

function answerPending() {
  return shownFor < asked;
}
