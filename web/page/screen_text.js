// What the screen says, read from its cells alone (no browser here, so the
// page's tests run these in Node as well): the text of each row, the
// highlighted items, and what changed from one screen to the next, as a
// screen reader should hear it.

export const ROWS = 25;
export const COLS = 80;

// Box-drawing and block glyphs: lines and frames, not words.
export const isFrame = (ch) => ch >= '\u2500' && ch <= '\u259f';
const isUpright = (ch) => '│║├┤┼╟╢╫╞╡╪╠╣╬┬┴╥╨╦╩┌┐└┘╔╗╚╝╓╖╙╜╒╕╘╛'.includes(ch);

// A screen as the reader functions take it: rows of 80 glyphs (strings) and
// the background of each cell, row by row.
//   { rows: string[25], bg: (row, col) => colour } with row and col from 0.

// The colour most cells have behind them: the screen's own background.
export function dominantBackground(screen) {
  const counts = new Map();
  let best = null;
  for (let r = 0; r < ROWS; r++) {
    for (let c = 0; c < COLS; c++) {
      const bg = screen.bg(r, c);
      const n = (counts.get(bg) || 0) + 1;
      counts.set(bg, n);
      if (best === null || n > counts.get(best)) best = bg;
    }
  }
  return best;
}

// The parts of a row between its frame glyphs: [{from, to, text}] with the
// columns from 0 (to exclusive) and the text trimmed; parts without text left out.
export function segments(line) {
  const out = [];
  const chars = [...line];
  let from = 0;
  for (let c = 0; c <= chars.length; c++) {
    if (c === chars.length || isFrame(chars[c])) {
      const text = chars.slice(from, c).join('').trim();
      if (text) out.push({ from, to: c, text });
      from = c + 1;
    }
  }
  return out;
}

// The highlighted items: runs of cells in another colour than the screen's
// background that sit inside a box (an upright line on both sides of the
// run, across blanks), as [{row, from, to, text, box}] (columns from 0, to
// exclusive; box is the columns between the box's upright lines).
export function highlights(screen) {
  const back = dominantBackground(screen);
  const found = [];
  for (let r = 0; r < ROWS; r++) {
    const chars = [...screen.rows[r]];
    for (let c = 0; c < COLS;) {
      const bg = screen.bg(r, c);
      if (bg === back || isFrame(chars[c])) { c++; continue; }
      let end = c;
      while (end < COLS && screen.bg(r, end) === bg && !isFrame(chars[end])) end++;
      const text = chars.slice(c, end).join('').trim();
      let left = c - 1;
      while (left >= 0 && chars[left] === ' ') left--;
      let right = end;
      while (right < COLS && chars[right] === ' ') right++;
      if (text && left >= 0 && right < COLS && isUpright(chars[left]) && isUpright(chars[right])) {
        found.push({ row: r, from: c, to: end, text, box: { from: left + 1, to: right } });
      }
      c = end;
    }
  }
  return found;
}

const isNumber = (text) => /^-?(\d+\.?\d*|\.\d+)(E[+-]?\d+)?$/i.test(text);

// Whether a part of a row (columns from, to) lies inside a box: between
// upright lines.
function boxed(chars, part) {
  return part.from > 0 && ['│', '║'].includes(chars[part.from - 1]);
}

// The texts of a box's part (columns from, to) from a row down, while the
// rows are inside the box and have text: a name of one or two rows.
function boxLines(rows, row, part, skipNumbers) {
  const words = [];
  for (let r = row; r < ROWS; r++) {
    const chars = [...rows[r]];
    if (!boxed(chars, part)) break;
    const text = chars.slice(part.from, part.to).join('').trim();
    if (r > row && !text) break;
    if (text && !(skipNumbers && isNumber(text))) words.push(text);
  }
  return words;
}

// Whether a part of a row goes on the text of the same box's part on the row
// above (a second line of a name).
function continues(rows, row, part) {
  if (row === 0 || !boxed([...rows[row]], part)) return false;
  const above = [...rows[row - 1]];
  return boxed(above, part) && above.slice(part.from, part.to).join('').trim() !== '';
}

// The rows that differ between two screens (every row when before is null).
export function changedRows(before, after) {
  const rows = [];
  for (let r = 0; r < ROWS; r++) if (!before || before.rows[r] !== after.rows[r]) rows.push(r);
  return rows;
}

// What a screen reader should hear after a screen changed from `before`
// (null at the first screen) to `after`: each row whose text changed, its
// parts joined by commas, a box's part with its second line ("VOLUME, U. S.
// dry"; a row of numbers in boxes as "name, number" pairs); then the
// highlighted item, if it moved or changed, as "NAME, selected". While a
// line is typed at a prompt (entry: the row and column from 0 where its
// text starts) and nothing else changed, what the line holds now. An empty
// list when nothing changed that can be read.
export function changes(before, after, entry = null) {
  const lines = [];
  const changed = changedRows(before, after);
  const said = new Set(changed);
  if (entry && before && changed.length === 1 && changed[0] === entry.row) {
    const typed = [...after.rows[entry.row]].slice(entry.col).join('').trim();
    if (typed) said.clear();
    if (typed) lines.push(typed);
  }
  for (const r of changed) {
    if (!said.has(r)) continue;
    const parts = segments(after.rows[r]).filter((p) => !(said.has(r - 1) && continues(after.rows, r, p)));
    if (!parts.length) continue;
    if (parts.every((p) => isNumber(p.text))) {
      for (const p of parts) {
        const name = boxLines(after.rows, r + 1, p, true).join(', ');
        lines.push(name ? `${name}, ${p.text}` : p.text);
      }
    } else {
      const chars = [...after.rows[r]];
      lines.push(parts.map((p) => (boxed(chars, p) ? boxLines(after.rows, r, p, false).join(', ') : p.text)).join(', '));
    }
  }
  const named = (screen) => highlights(screen).map((h) => ({
    name: boxLines(screen.rows, h.row, h.box, true).join(', ') || h.text, at: `${h.row},${h.from}`,
  }));
  const was = before ? named(before) : [];
  for (const item of named(after)) {
    if (!was.some((w) => w.name === item.name && w.at === item.at)) lines.push(`${item.name}, selected`);
  }
  return lines;
}

// Where the text of a line being typed starts: at the cursor (row and
// column from 0) when the prompt is there, or before the word it ends when
// keys typed ahead are already on the line.
export function entryStart(row, cursor) {
  const chars = [...row];
  let col = cursor.col;
  while (col > 0 && chars[col - 1] !== ' ') col--;
  return { row: cursor.row, col };
}
