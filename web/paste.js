// A position as the game's position display and most notes give it, "x z"
// or "x y z", split at commas and/or blanks: [x, z], the height dropped.
// Null for anything else, which is pasted as it stands.
function pastedPosition(text) {
  const parts = text.trim().split(/\s*,\s*|\s+/);
  if (parts.length < 2 || parts.length > 3 || parts.indexOf("") >= 0) return null;
  return [parts[0], parts[parts.length - 1]];
}
