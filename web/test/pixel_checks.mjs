// What the pixel tests look for in a screenshot of the page: the cells and
// the border in the exact palette colours, and lines that run on without a
// gap, on the screens whose box lines, double lines and block rows show it.

// Runs inside the page on window.__shot: every failure as a line.
export function examineCells(geo, expected, lines) {
  const img = window.__shot;
  const failures = [];
  const fail = (text) => { if (failures.length < 20) failures.push(text); };
  const at = (x, y) => {
    const i = (y * img.width + x) * 4;
    return `#${[0, 1, 2].map((k) => img.data[i + k].toString(16).padStart(2, '0')).join('')}`;
  };
  const P = geo.picture;
  const C = geo.cells;
  const cw = C.w / 80;
  const ch = C.h / 25;
  if (cw !== Math.floor(cw) || ch !== 2 * cw) fail(`cells of ${cw} by ${ch} device pixels`);
  if (P.w * 54 !== P.h * 84) fail(`the picture is ${P.w} by ${P.h}, not 14:9`);
  // Around the picture: the page, not the border.
  for (const [x, y] of [[P.x - 1, P.y + 5], [P.x + 5, P.y - 1], [P.x + P.w, P.y + 5], [P.x + 5, P.y + P.h]]) {
    if (x >= 0 && y >= 0 && x < img.width && y < img.height && at(x, y) === expected.border) fail(`the border runs on at ${x},${y}`);
  }
  // The border: every pixel of the picture outside the cells.
  let borderBad = 0;
  for (let y = P.y; y < P.y + P.h; y++) {
    for (let x = P.x; x < P.x + P.w; x++) {
      if (x >= C.x && x < C.x + C.w && y >= C.y && y < C.y + C.h) continue;
      if (at(x, y) !== expected.border && borderBad++ < 3) fail(`border pixel ${x},${y} is ${at(x, y)}, not ${expected.border}`);
    }
  }
  // Blank cells: every pixel, edges included, in the background colour.
  let blank = 0;
  for (let r = 0; r < 25; r++) {
    for (let c = 0; c < 80; c++) {
      const cell = expected.cells[r][c];
      if (cell.ch !== ' ') continue;
      blank++;
      for (let y = C.y + r * ch; y < C.y + (r + 1) * ch; y++) {
        for (let x = C.x + c * cw; x < C.x + (c + 1) * cw; x++) {
          if (at(x, y) !== cell.bg) {
            fail(`row ${r + 1}, column ${c + 1}: pixel ${x},${y} is ${at(x, y)}, not ${cell.bg}`);
            y = Infinity;
            break;
          }
        }
      }
    }
  }
  if (blank < 100) fail(`only ${blank} blank cells to look at`);
  // Lines: the strokes found across the middle of one cell run unbroken, in
  // the foreground colour, from the middle of the first cell to the middle of
  // the last. u runs along the line, v across it.
  for (const line of lines) {
    const { across } = line;
    const px = (u, v) => (across ? at(u, v) : at(v, u));
    const [u0, v0, uSize, vSize] = across ? [C.x, C.y, cw, ch] : [C.y, C.x, ch, cw];
    const fg = (across ? expected.cells[line.at - 1][line.from - 1] : expected.cells[line.from - 1][line.at - 1]).fg;
    const middle = (cell) => u0 + (cell - 1) * uSize + Math.floor(uSize / 2);
    const strokes = [];
    for (let v = v0 + (line.at - 1) * vSize; v < v0 + line.at * vSize; v++) {
      if (px(middle(line.probe), v) === fg) strokes.push(v);
    }
    if (strokes.length === 0) fail(`${line.name}: no stroke at cell ${line.probe}`);
    for (const v of strokes) {
      for (let u = middle(line.from); u <= middle(line.to); u++) {
        if (px(u, v) !== fg) {
          fail(`${line.name}: gap at ${across ? `${u},${v}` : `${v},${u}`} (${px(u, v)})`);
          break;
        }
      }
    }
    const runs = strokes.filter((v, i) => i === 0 || strokes[i - 1] !== v - 1).length;
    if (line.strokes !== undefined && runs !== line.strokes) fail(`${line.name}: ${runs} strokes, not ${line.strokes}`);
  }
  return failures;
}

// A line along a row from one column to another, or down a column from one
// row to another; probe is the cell whose middle shows where the strokes are.
const across = (name, row, from, to, probe, strokes) => ({ name, across: true, at: row, from, to, probe, strokes });
const down = (name, col, from, to, probe, strokes) => ({ name, across: false, at: col, from, to, probe, strokes });

export const screens = [
  {
    name: 'the box grid of the conversion menu',
    keys: 'x x x 1',
    lines: [
      ...[3, 7, 11, 15, 19].map((r) => across(`box row ${r}`, r, 1, 69, 2, 1)),
      ...[1, 18, 35, 52, 69].map((c) => down(`box column ${c}`, c, 3, 19, 4, 1)),
    ],
  },
  {
    name: 'the double lines and block rows of the catalog menu',
    keys: 'x x x 2',
    lines: [
      across('double line, row 5', 5, 3, 78, 10, 2),
      across('double line, row 21', 21, 3, 78, 10, 2),
      // A block row is ink from top to bottom: probe every pixel row of it.
      across('block row 6', 6, 3, 78, 10, 1),
      across('block row 20', 20, 3, 78, 10, 1),
    ],
  },
];
