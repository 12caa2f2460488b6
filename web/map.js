// The map: the sight lines, the throws, the likeliest chunks shaded by
// their chance, the most likely spot with its circle, and the spots to
// throw from next, north up, one block as long across as down.
const SVG = "http://www.w3.org/2000/svg";
const MAP_SIZE = 400;    // the map's own units: its viewBox is 400 by 400
const LABEL_SIZE = 15;   // in those units, whatever the blocks' scale
// Once located, the answer's area (the 9-in-10 circle and the chunks
// likely enough to frame) is at least a sixth of the map across (some 55
// pixels on a 360-pixel phone). Where the whole hunt would make it
// smaller, the view closes in on it and the spots to throw from next, the
// area a third of the map across, and the throws' lines run in from the
// view's edge.
const SMALLEST_CIRCLE = MAP_SIZE / 6, CLOSE_IN_CIRCLE = MAP_SIZE / 3;
const CHUNK_BLOCKS = 16;
// A chunk this likely or more is framed by the view; less likely ones are
// shaded where they fall, but too faint to be worth the room.
const FRAMED_CHANCE = 0.01;
// How far each kind of mark reaches from its point, stroke included, in
// map units: labels keep clear of that.
const DOT_REACH = 7, SPOT_REACH = 8, CROSS_REACH = 12;

// The throws' colours, in turn.
const THROW_COLOURS = ["var(--first)", "var(--second)", "var(--third)", "var(--fourth)",
  "var(--fifth)"];
// What each mark of the answer's record is (markNames in page_bindings.cpp),
// as labelled.
const MARK_LABELS = { next: "next", left: "left", right: "right", farLeft: "or left, farther",
  farRight: "or right, farther" };

// The map is drawn in a task of its own, after the frame that shows the
// answer's text, once typing pauses: on a slow phone it costs as much as
// the rest of the answer, and a key coming meanwhile would wait for it.
const MAP_AFTER_KEY_MS = 250;
let mapRecord = null, mapDue = false;

function drawMapSoon(record) {
  mapRecord = record;
  if (mapDue) return;
  mapDue = true;
  const draw = () => {
    const wait = lastChangeAt + MAP_AFTER_KEY_MS - performance.now();
    if (wait > 0) {
      setTimeout(() => afterFrame(() => whenPainted(draw)), wait);
      return;
    }
    mapDue = false;
    drawMap(mapRecord);
    markSettled();
  };
  afterFrame(() => whenPainted(draw));
}

// Draws the answer's record (eyeline_answer in page_bindings.cpp).
function drawMap(record) {
  const section = document.getElementById("map-section");
  const svg = document.getElementById("map");
  const hidden = record.kind === "waiting";
  if (section.hidden !== hidden) section.hidden = hidden;
  while (svg.lastChild && svg.lastChild.tagName !== "title") svg.removeChild(svg.lastChild);
  if (hidden) return;

  // A throw noted by facing has no block to ring: its line runs along the
  // facing.
  const throws = record.used.map((u) => ({ from: u.from, eye: u.toward, ring: !u.byFacing,
    colour: THROW_COLOURS[u.throw % 5], name: String(u.throw + 1),
    dashed: u.throw === record.leftOut || (record.alsoLeftOut || []).includes(u.throw) }));
  let cross = null;
  const spots = [];
  record.marks.forEach((m) => {
    if (m.kind === "estimate") cross = m.at;
    else spots.push({ point: m.at, text: MARK_LABELS[m.kind] });
  });
  // The mark on the middle of the block to dig at, where the estimate is
  // that block, rather than on its corner.
  if (cross && record.dig && cross[0] === record.dig[0] && cross[1] === record.dig[1]) {
    cross = [cross[0] + 0.5, cross[1] + 0.5];
  }
  const radius = cross ? record.radius : -1;
  // Beyond the world's edge there is nowhere to draw the stronghold.
  const chunks = record.kind === "beyondEdge" || !cross ? [] : record.chunks || [];

  const view = viewOf(throws, spots, cross, radius, chunks);
  // Drawn in map units relative to the view's centre: SVG's single-precision
  // coordinates would lose blocks far from the world's origin.
  const at = (p) =>
    [MAP_SIZE / 2 + (p[0] - view.x) * view.scale, MAP_SIZE / 2 + (p[1] - view.z) * view.scale];

  // The chunks under everything else, each a square of its blocks, the
  // likelier the darker: the square root, so that a chunk of a few percent
  // still shows beside one of ninety.
  chunks.forEach((c) => {
    const corner = at([c.chunk[0] * CHUNK_BLOCKS, c.chunk[1] * CHUNK_BLOCKS]);
    const side = CHUNK_BLOCKS * view.scale;
    add(svg, "rect", { x: corner[0], y: corner[1], width: side, height: side,
      fill: "var(--mark)", "fill-opacity": (0.6 * Math.sqrt(c.chance)).toFixed(3),
      "class": "chunk", "data-chunk": c.chunk.join(","), "data-chance": c.chance });
  });
  if (radius > 0) {
    const centre = at(cross);
    add(svg, "circle", { cx: centre[0], cy: centre[1], r: radius * view.scale, fill: "none",
      stroke: "var(--mark)", "stroke-width": 1.5, "stroke-dasharray": "6 4", "class": "spread" });
  }
  // The lines, then the cross, then the throws' marks on top, which the
  // cross would hide where the stronghold seems to lie at a throw.
  throws.forEach((t) => {
    const line = clippedToMap(sightLine(at(t.from), at(t.eye), cross ? at(cross) : null));
    if (line) {
      const attributes = { x1: line[0][0], y1: line[0][1], x2: line[1][0], y2: line[1][1],
        stroke: t.colour, "stroke-width": 2 };
      if (t.dashed) attributes["stroke-dasharray"] = "5 5";
      add(svg, "line", attributes);
    }
  });
  if (cross) {
    add(svg, "path", { d: crossMark(at(cross), 10), stroke: "var(--mark)", "stroke-width": 3,
      fill: "none", "class": "estimate" });
  }
  spots.forEach((s) => {
    add(svg, "path", { d: diamond(at(s.point), 8), fill: "var(--next)", "class": "next-spot" });
  });
  const labels = [];
  throws.forEach((t) => {
    const from = at(t.from), eye = at(t.eye);
    add(svg, "circle", { cx: from[0], cy: from[1], r: 6, fill: t.colour, "class": "spot" });
    if (t.ring) {
      add(svg, "circle", { cx: eye[0], cy: eye[1], r: 6, fill: "none", stroke: t.colour,
        "stroke-width": 2, "class": "spot" });
    }
    // Numbered where it was thrown, or where its line comes into view; a
    // throw neither of whose marks nor line enters the map gets no number,
    // which would otherwise be pushed into a corner beside nothing.
    const point = labelPoint(from, eye, cross ? at(cross) : null);
    if (point) {
      labels.push({ point: point, text: t.name, colour: t.colour,
        line: clippedToMap(sightLine(from, eye, cross ? at(cross) : null)) });
    }
  });
  spreadThrowLabels(labels);
  if (cross) labels.push({ point: at(cross), text: "stronghold " + record.say.location, bold: true });
  spots.forEach((s) => labels.push({ point: at(s.point), text: s.text }));
  // Labels keep clear of the marks in view too: the throws' dots and rings,
  // the cross and the spots.
  const marks = throws.flatMap((t) => [{ point: t.from, reach: DOT_REACH },
    { point: t.eye, reach: DOT_REACH }])
    .concat(spots.map((s) => ({ point: s.point, reach: SPOT_REACH })));
  if (cross) marks.push({ point: cross, reach: CROSS_REACH });
  const markBoxes = marks
    .map((m) => ({ p: at(m.point), reach: m.reach }))
    .filter((m) => m.p.every((v) => v >= -m.reach && v <= MAP_SIZE + m.reach))
    .map((m) => ({ left: m.p[0] - m.reach, top: m.p[1] - m.reach, right: m.p[0] + m.reach,
      bottom: m.p[1] + m.reach }));
  const placed = [northMark(svg, markBoxes), scaleBar(svg, view.scale, markBoxes)]
    .concat(markBoxes);
  labels.forEach((l) => placed.push(label(svg, l, placed)));
}

// Two lines that nearly overlap would have their numbers side by side, on
// either line: each number after the first near another moves along its
// own line, toward its far end, a few labels' room per number it is near,
// and each is written in its line's colour.
const LABELS_APART = 3 * LABEL_SIZE;

function spreadThrowLabels(labels) {
  labels.forEach((l, k) => {
    const near = labels.slice(0, k)
      .filter((o) => Math.hypot(o.point[0] - l.point[0], o.point[1] - l.point[1]) < LABELS_APART)
      .length;
    if (near === 0 || !l.line) return;
    const far = l.line[1], d = [far[0] - l.point[0], far[1] - l.point[1]];
    const length = Math.hypot(d[0], d[1]);
    if (!(length > 0)) return;
    const step = Math.min(near * LABELS_APART, length) / length;
    l.point = [l.point[0] + step * d[0], l.point[1] + step * d[1]];
  });
}

// A square view, so that one block is as long across as down: around the
// throws, the location with its circle and likely chunks, and the spots to
// throw from next; or, where that would leave that area small, around the
// area and the spots alone.
function viewOf(throws, spots, cross, radius, chunks) {
  const next = spots.map((s) => s.point);
  const points = throws.flatMap((t) => [t.from, t.eye]).concat(next);
  if (cross) points.push(cross);
  const area = [];
  if (radius > 0) {
    area.push([cross[0] - radius, cross[1] - radius], [cross[0] + radius, cross[1] + radius]);
  }
  chunks.filter((c, k) => k === 0 || c.chance >= FRAMED_CHANCE).forEach((c) => {
    const x = c.chunk[0] * CHUNK_BLOCKS, z = c.chunk[1] * CHUNK_BLOCKS;
    area.push([x, z], [x + CHUNK_BLOCKS, z + CHUNK_BLOCKS]);
  });
  if (area.length === 0) return squareAround(points);
  // Around the estimate, where the lines meet, so that they cross the view
  // however close it comes in: a chunk's target block may be its corner.
  const middle = cross;
  const across = 2 * Math.max(...area.map((p) =>
    Math.max(Math.abs(p[0] - middle[0]), Math.abs(p[1] - middle[1]))));
  const whole = squareAround(points.concat(area));
  if (across * whole.scale >= SMALLEST_CIRCLE) return whole;
  const near = squareAround(next.concat(area));
  if (across * near.scale >= SMALLEST_CIRCLE) {
    // Closed in no further than the circle or the likeliest chunk, the
    // answer itself, stays a sixth across, where several chunks are framed.
    const answer = Math.max(2 * radius, chunks.length > 0 ? CHUNK_BLOCKS : 0);
    const closeIn = Math.max(CLOSE_IN_CIRCLE / across, SMALLEST_CIRCLE / answer);
    return { x: near.x, z: near.z, scale: Math.min(near.scale, closeIn) };
  }
  // A spot to throw from far beside a small area (one that confirms a
  // pin) is left to the view's edge, as the throws are.
  return { x: middle[0], z: middle[1], scale: CLOSE_IN_CIRCLE / across };
}

// Where a throw's number goes: its spot where that is in the map, else
// where its drawn line comes in; null where neither is.
function labelPoint(from, eye, cross) {
  const inMap = (p) => p.every((v) => v >= 0 && v <= MAP_SIZE);
  if (inMap(from)) return from;
  const drawn = clippedToMap(sightLine(from, eye, cross));
  if (!drawn) return null;
  return entryIntoView(drawn[0], drawn[1]) || drawn[0];
}

// Where the segment from a to b comes into the map, a itself when that is
// in it (a little in from the edge, for a label); null when it misses the
// map. In map units.
function entryIntoView(a, b) {
  const low = LABEL_SIZE, high = MAP_SIZE - LABEL_SIZE;
  let enter = 0, leave = 1;
  for (let k = 0; k < 2; ++k) {
    const d = b[k] - a[k];
    if (d === 0) {
      if (a[k] < low || a[k] > high) return null;
      continue;
    }
    const t1 = (low - a[k]) / d, t2 = (high - a[k]) / d;
    enter = Math.max(enter, Math.min(t1, t2));
    leave = Math.min(leave, Math.max(t1, t2));
  }
  if (!(enter <= leave)) return null;
  return [a[0] + enter * (b[0] - a[0]), a[1] + enter * (b[1] - a[1])];
}

// The part of a segment inside the map, null for none: a line is drawn
// only where the map is, whatever the browser does with the rest.
function clippedToMap(segment) {
  if (!segment) return null;
  const a = segment[0], b = segment[1];
  let enter = 0, leave = 1;
  for (let k = 0; k < 2; ++k) {
    const d = b[k] - a[k];
    if (d === 0) {
      if (a[k] < 0 || a[k] > MAP_SIZE) return null;
      continue;
    }
    const t1 = (0 - a[k]) / d, t2 = (MAP_SIZE - a[k]) / d;
    enter = Math.max(enter, Math.min(t1, t2));
    leave = Math.min(leave, Math.max(t1, t2));
  }
  if (!(enter < leave)) return null;
  const point = (t) => [0, 1].map((k) => Math.min(MAP_SIZE, Math.max(0, a[k] + t * (b[k] - a[k]))));
  return [point(enter), point(leave)];
}

function diamond(p, r) {
  return "M" + p[0] + " " + (p[1] - r) + "L" + (p[0] + r) + " " + p[1] + "L" + p[0] + " " +
    (p[1] + r) + "L" + (p[0] - r) + " " + p[1] + "Z";
}

// The centre of a square around the points, in blocks, and map units per
// block, with a margin so that marks at the edge stay whole.
function squareAround(points) {
  const xs = points.map((p) => p[0]);
  const zs = points.map((p) => p[1]);
  const minX = Math.min(...xs), maxX = Math.max(...xs);
  const minZ = Math.min(...zs), maxZ = Math.max(...zs);
  const size = Math.max(maxX - minX, maxZ - minZ, 16) * 1.3;
  return { x: minX / 2 + maxX / 2, z: minZ / 2 + maxZ / 2, scale: MAP_SIZE / size };
}

// The segment drawn for a sight line, in map units: from the throwing spot
// through the hovered block and on past the crossing (or to the map's edge).
function sightLine(from, eye, cross) {
  const d = [eye[0] - from[0], eye[1] - from[1]];
  const length2 = d[0] * d[0] + d[1] * d[1];
  if (!(length2 > 0)) return null;
  const along = (p) => ((p[0] - from[0]) * d[0] + (p[1] - from[1]) * d[1]) / length2;
  let start = 0, end = 1;
  if (cross) {
    const t = along(cross);
    const beyond = 0.08 * MAP_SIZE / Math.sqrt(length2);
    start = Math.min(0, t - beyond);
    end = Math.max(1, t + beyond);
  } else {
    end = Math.max(...[[0, 0], [MAP_SIZE, 0], [0, MAP_SIZE], [MAP_SIZE, MAP_SIZE]].map(along));
  }
  const point = (s) => [from[0] + s * d[0], from[1] + s * d[1]];
  return [point(start), point(end)];
}

function crossMark(p, r) {
  return "M" + (p[0] - r) + " " + (p[1] - r) + "L" + (p[0] + r) + " " + (p[1] + r) +
    "M" + (p[0] - r) + " " + (p[1] + r) + "L" + (p[0] + r) + " " + (p[1] - r);
}

// At the top left, or the top right where a mark lies under the left.
function northMark(svg, marks) {
  const size = LABEL_SIZE * 1.2, y = 8 + LABEL_SIZE;
  const t = add(svg, "text", { x: 8, y: y, "font-size": size });
  t.textContent = "N \u2191";
  return movedClear(t, textBox(t.textContent, 8, y, size, false), marks);
}

// Moves a corner's group to the map's other side where a mark lies under
// it and none under the other side; gives the box where it ends.
function movedClear(element, b, marks) {
  const across = MAP_SIZE - b.right - b.left;
  const moved = { left: b.left + across, top: b.top, right: b.right + across, bottom: b.bottom };
  const clear = (r) => !marks.some((m) => overlaps(r, m));
  if (clear(b) || !clear(moved)) return b;
  element.setAttribute("transform", "translate(" + across + " 0)");
  return moved;
}

// A bar of a round number of blocks (1, 2 or 5 times a power of ten), about
// a quarter of the map wide, at the bottom left (or right, as northMark).
function scaleBar(svg, scale, marks) {
  const group = add(svg, "g", {});
  const target = MAP_SIZE / 4 / scale;
  const power = Math.pow(10, Math.floor(Math.log10(target)));
  const blocks = power * (5 * power <= target ? 5 : 2 * power <= target ? 2 : 1);
  const length = blocks * scale, y = MAP_SIZE - 10;
  add(group, "path", { d: "M10 " + (y - 5) + "V" + y + "H" + (10 + length) + "V" + (y - 5),
    stroke: "currentColor", "stroke-width": 2, fill: "none" });
  const t = add(group, "text", { x: 10, y: y - 8, "font-size": LABEL_SIZE });
  // Grouped digits while they stay short; beyond the world, a power of ten.
  const number = blocks < 1e9 ? blocks.toLocaleString("en-US") : blocks.toExponential(0);
  t.textContent = number + (blocks === 1 ? " block" : " blocks");
  const b = textBox(t.textContent, 10, y - 8, LABEL_SIZE, false);
  return movedClear(group,
    { left: b.left, top: b.top, right: Math.max(b.right, 10 + length), bottom: y + 2 }, marks);
}

// A label beside its point, wholly inside the map and clear of the labels
// already placed: the first of four places around the point that is clear,
// else the clear place nearest it straight above or below.
function label(svg, l, placed) {
  const t = add(svg, "text", { "font-size": LABEL_SIZE });
  if (l.bold) t.setAttribute("font-weight", "600");
  if (l.colour) t.setAttribute("style", "fill: " + l.colour);
  t.textContent = l.text;
  // The glyphs' box with a little room to spare on every side.
  const width = Math.min(textWidth(l.text, LABEL_SIZE, l.bold) + 4, MAP_SIZE - 8);
  const height = LABEL_SIZE * 1.6;
  const gap = 9, p = l.point;
  const tries = [[gap, -gap - height], [-gap - width, -gap - height], [gap, gap], [-gap - width, gap]];
  for (let step = 1; step <= 30; ++step) {
    tries.push([gap, -gap - height - step * height], [gap, gap + step * height]);
  }
  const isClear = (r) => !placed.some((o) => overlaps(r, o));
  const chosen = tries
    .map((offset) => inside(p[0] + offset[0], p[1] + offset[1], width, height))
    .find(isClear) || nearestClear(p, width, height, isClear) ||
    inside(p[0] + gap, p[1] - gap - height, width, height);
  t.setAttribute("x", chosen.left + 2);
  t.setAttribute("y", chosen.top + LABEL_SIZE * 1.2);
  return chosen;
}

// Where the places beside a point are all taken: the clear place in the
// map nearest it, on a grid of a few units; null when there is none.
function nearestClear(p, width, height, isClear) {
  const step = 4;
  let best = null, bestDistance = Infinity;
  for (let top = 4; top + height <= MAP_SIZE - 4; top += step) {
    for (let left = 4; left + width <= MAP_SIZE - 4; left += step) {
      const r = { left: left, top: top, right: left + width, bottom: top + height };
      const distance = Math.hypot(left + width / 2 - p[0], top + height / 2 - p[1]);
      if (distance < bestDistance && isClear(r)) {
        best = r;
        bestDistance = distance;
      }
    }
  }
  return best;
}

// A box of the given size moved, where it must be, to lie within the map.
function inside(left, top, width, height) {
  const x = Math.min(Math.max(left, 4), MAP_SIZE - 4 - width);
  const y = Math.min(Math.max(top, 4), MAP_SIZE - 4 - height);
  return { left: x, top: y, right: x + width, bottom: y + height };
}

function overlaps(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Labels are measured on a canvas in the map's own font, not in the map:
// asking the map for a text's size lays the page out again, label by label.
let measuring = null;

function textWidth(text, size, bold) {
  if (!measuring) {
    measuring = { context: document.createElement("canvas").getContext("2d"),
      family: getComputedStyle(document.getElementById("map")).fontFamily };
  }
  measuring.context.font = (bold ? "600 " : "") + size + "px " + measuring.family;
  return measuring.context.measureText(text).width;
}

// The box of a text whose baseline starts at (x, y), as the font's ascent
// and descent reach, about as the browser's own box of it.
function textBox(text, x, y, size, bold) {
  const width = textWidth(text, size, bold);
  const m = measuring.context.measureText(text);
  const ascent = m.fontBoundingBoxAscent || 0.95 * size;
  const descent = m.fontBoundingBoxDescent || 0.25 * size;
  return { left: x, top: y - ascent, right: x + width, bottom: y + descent };
}

function add(parent, name, attributes) {
  const element = document.createElementNS(SVG, name);
  Object.keys(attributes).forEach((key) => element.setAttribute(key, attributes[key]));
  parent.appendChild(element);
  return element;
}
