// The picture as Chromium paints it, at several zoom levels: cell backgrounds
// and the border in the exact palette colours with no seam between cells,
// box lines, double lines and block rows that run on without a gap, and the
// fixed proportions. Blinking text blinks.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { examineCells, screens } from './pixel_checks.mjs';
import { capture, dataFolder, pageSession, reference, settle, typeScript, useOwnFiles } from './support.mjs';

// Light grey on blue as shipped, but a red border, so the border shows as itself.
const colourFile = '7\r\n1\r\n4\r\n7\r\n0\r\n14\r\n11\r\n';
const folder = dataFolder({ 'TARVO.DAT': colourFile });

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
          assert.deepEqual(await page.evaluate(examineCells, geo, expected, s.lines), []);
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
