// "x z" or "x y z" pasted into an x field fills it and its z.
function pastePosition(i, event) {
  const position = event.clipboardData && pastedPosition(event.clipboardData.getData("text"));
  if (!position) return;  // pasted as it stands
  event.preventDefault();
  enter(i, position[0]);
  enter(i + 1, position[1]);
  changed();
  if (i + 1 === fields.length - 1) keepAnswerInView();
}

// A position as the game's position display and most notes give it, "x z"
// or "x y z", split at commas and/or blanks: [x, z], the height dropped.
// Null for anything else, which is pasted as it stands.
function pastedPosition(text) {
  const parts = text.trim().split(/\s*,\s*|\s+/);
  if (parts.length < 2 || parts.length > 3 || parts.indexOf("") >= 0) return null;
  return [parts[0], parts[parts.length - 1]];
}
