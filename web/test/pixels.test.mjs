// The picture as Chromium paints it, at several zoom levels: cell backgrounds
// and the border in the exact palette colours with no seam between cells,
// box lines, double lines and block rows that run on without a gap, and the
// fixed proportions. Blinking text blinks.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { capture, dataFolder, pageSession, reference, settle, typeScript, useOwnFiles } from './support.mjs';

// Light grey on blue as shipped, but a red border, so the border shows as itself.
const colourFile = '7\r\n1\r\n4\r\n7\r\n0\r\n14\r\n11\r\n';
const folder = dataFolder({ 'TARVO.DAT': colourFile });

// Runs inside the page on window.__shot: every failure as a line.
function examine_cells(geo, expected, lines) {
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

const screens = [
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

describe('pixels', () => {
  for (const zoom of [1, 1.25, 1.5, 2]) {
    describe(`at ${zoom * 100} %`, () => {
      const session = pageSession({ zoom });
      for (const s of screens) {
        test(s.name, () => session.withPage(async (page) => {
          const expected = reference(s.keys, { dir: folder });
          await useOwnFiles(page, [join(folder, 'TARVO.DAT')]);
          await typeScript(page, s.keys);
          await settle(page);
          const geo = await capture(page);
          assert.equal(geo.dpr, zoom);
          assert.deepEqual(await page.evaluate(examine_cells, geo, expected, s.lines), []);
        }));
      }
    });
  }

  describe('blinking', () => {
    const session = pageSession();
    test('blinking text blinks; the rest stays', () => session.withPage(async (page) => {
      // The text colours blink (7 + 16); the titles do not.
      const blinking = dataFolder({ 'TARVO.DAT': '23\r\n1\r\n4\r\n7\r\n0\r\n14\r\n11\r\n' });
      await useOwnFiles(page, [join(blinking, 'TARVO.DAT')]);
      await typeScript(page, 'x x x 3');
      await settle(page);
      const expected = reference('x x x 3', { dir: blinking });
      // Any cell the reference has blinking with a visible glyph, and one that does not blink.
      let on = null;
      let steady = null;
      expected.cells.forEach((row, r) => row.forEach((cell, c) => {
        if (cell.ch !== ' ' && /[A-Za-z]/.test(cell.ch)) {
          if (cell.blink && !on) on = { r, c, cell };
          if (!cell.blink && !steady) steady = { r, c, cell };
        }
      }));
      assert.ok(on && steady, 'a blinking and a steady glyph on the screen');
      assert.equal((await page.evaluate((r, c) => window.tarvo.cell(r, c), on.r + 1, on.c + 1)).blink, true);
      // Count glyph pixels of both cells in a few screenshots over a second.
      const counts = { on: [], steady: [] };
      for (let shot = 0; shot < 6; shot++) {
        const geo = await capture(page);
        const ink = await page.evaluate((where, cells) => {
          const img = window.__shot;
          const cw = where.cells.w / 80;
          const ch = where.cells.h / 25;
          return cells.map(({ r, c, cell }) => {
            let n = 0;
            for (let y = Math.round(where.cells.y + r * ch); y < Math.round(where.cells.y + (r + 1) * ch); y++) {
              for (let x = Math.round(where.cells.x + c * cw); x < Math.round(where.cells.x + (c + 1) * cw); x++) {
                const i = (y * img.width + x) * 4;
                const hex = `#${[0, 1, 2].map((k) => img.data[i + k].toString(16).padStart(2, '0')).join('')}`;
                if (hex !== cell.bg) n++;
              }
            }
            return n;
          });
        }, geo, [on, steady]);
        counts.on.push(ink[0]);
        counts.steady.push(ink[1]);
        await new Promise((r) => setTimeout(r, 170));
      }
      assert.ok(counts.on.some((n) => n === 0) && counts.on.some((n) => n > 0), `blinking glyph ink: ${counts.on}`);
      assert.ok(counts.steady.every((n) => n > 0), `steady glyph ink: ${counts.steady}`);
    }));
  });
});
