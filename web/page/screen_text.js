// What the screen says, read from its cells alone (no browser here, so the
// page's tests run these in Node as well): the text of each row, the
// highlighted items, and what changed from one screen to the next, as a
// screen reader should hear it.

export const ROWS = 25;
export const COLS = 80;

// Box-drawing and block glyphs: lines and frames, not words.
const isFrame = (ch) => ch >= '\u2500' && ch <= '\u259f';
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

// The texts of a box's part (columns from, to) from a row down, while the
// rows are inside the box and have text: a name of one or two rows.
function boxText(rows, row, part, skipNumbers) {
  const words = [];
  for (let r = row; r < ROWS; r++) {
    const chars = [...rows[r]];
    if (part.from === 0 || !['│', '║'].includes(chars[part.from - 1])) break;
    const text = chars.slice(part.from, part.to).join('').trim();
    if (r > row && !text) break;
    if (text && !(skipNumbers && isNumber(text))) words.push(text);
  }
  return words.join(' ');
}

// What a screen reader should hear after a screen changed from `before`
// (null at the first screen) to `after`: each row whose text changed, its
// parts joined by commas (a row of numbers in boxes as "name, number" pairs),
// then the highlighted item, if it moved or changed, as "NAME, selected".
// An empty list when nothing changed that can be read.
export function changes(before, after) {
  const lines = [];
  for (let r = 0; r < ROWS; r++) {
    if (before && before.rows[r] === after.rows[r]) continue;
    const parts = segments(after.rows[r]);
    if (!parts.length) continue;
    if (parts.every((p) => isNumber(p.text))) {
      for (const p of parts) {
        const name = boxText(after.rows, r + 1, p, true);
        lines.push(name ? `${name}, ${p.text}` : p.text);
      }
    } else {
      lines.push(parts.map((p) => p.text).join(', '));
    }
  }
  const named = (screen) => highlights(screen).map((h) => ({
    name: boxText(screen.rows, h.row, h.box, true) || h.text, at: `${h.row},${h.from}`,
  }));
  const was = before ? named(before) : [];
  for (const item of named(after)) {
    if (!was.some((w) => w.name === item.name && w.at === item.at)) lines.push(`${item.name}, selected`);
  }
  return lines;
}
