// Copies the location exactly as shown, and once pinned the block to dig at
// on a line of its own. Where the clipboard is not to be
// had (a page served over plain http, an older browser, a refusal), the
// location is selected and copied as a selection, and is left selected
// for the player to copy if that fails too.
const COPIED = "Copied", NOT_COPIED = "Not copied: the location is selected, copy it from there.";
let copyStatusTimer = 0;

function copyLocation() {
  const shown = document.getElementById("place");
  const text = Array.from(shown.children).filter((e) => !e.hidden).map((e) => e.textContent)
    .join("\n");
  const bySelection = () => {
    const range = document.createRange();
    range.selectNodeContents(shown);
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    let copied = false;
    try {
      copied = document.execCommand("copy");
    } catch (e) {
      copied = false;
    }
    if (copied) selection.removeAllRanges();
    sayCopied(copied ? COPIED : NOT_COPIED);
  };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).then(() => sayCopied(COPIED), bySelection);
  } else {
    bySelection();
  }
}

// Said briefly beside the button, and to screen readers.
function sayCopied(text) {
  const status = document.getElementById("copy-status");
  status.textContent = text;
  clearTimeout(copyStatusTimer);
  copyStatusTimer = setTimeout(() => { status.textContent = ""; }, 3000);
}
