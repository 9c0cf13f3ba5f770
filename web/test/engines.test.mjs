// The page's main flows in each browser engine (TARVO_ENGINE names one:
// chromium, firefox or webkit; all three without it): the first screen, keys
// through the conversion menu to PRESSURE typed at once and with pauses,
// catalog paging, window.tarvo, clicks that choose and a drag that only
// selects, box lines that join in the screenshot,
// window sizes (the picture fits or pans, the cells legible, no scrollbar
// where nothing pans, the element that takes the keys on the stage), and a
// start with the server stopped after one visit; every screen against the
// headless program. The Chromium-only checks (task time through the DevTools
// protocol, emulated phones) are in the other test files.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import { opening } from './cases.mjs';
import { ENGINES, browserCrashed, launchEngine } from './engines.mjs';
import { examineCells, screens } from './pixel_checks.mjs';
import {
  cached, capture, frames, pageState, reference, sameAsHeadless, serve, settle, siteCopy, stageGeometry, typeScript,
} from './support.mjs';

const engines = process.env.TARVO_ENGINE ? [process.env.TARVO_ENGINE] : ENGINES;
const pressure = `${opening} 1 <Right*2> <Enter> <Up> <Enter> 2 <Enter>`;

// The page at base (with a query), its first screen drawn.
async function open(browser, base, query = '') {
  const page = await browser.newPage();
  await page.goto(base + query);
  await page.waitForFunction(() => window.tarvo !== undefined, { timeout: 30000 });
  await page.evaluate(() => window.tarvo.ready);
  return page;
}

for (const engine of engines) {
  describe(`in ${engine}`, () => {
    let server;
    let browser;
    before(async () => {
      server = await serve();
      browser = await launchEngine(engine);
    });
    after(async () => {
      await browser?.close();
      await server?.close();
    });
    // A test in a fresh page; where WebKitGTK's web process crashes under
    // it, the test runs once more in a new window (a page that crashes the
    // browser every time still fails).
    const withPage = async (run, query) => {
      for (let attempt = 1; ; attempt++) {
        const page = await open(browser, server.url, query);
        try {
          await run(page);
          return;
        } catch (error) {
          if (attempt > 1 || !browser.forgetWindow || !browserCrashed(error)) throw error;
          console.log(`# the browser's web process crashed (${error.message}); the test runs again in a new window`);
          await browser.forgetWindow();
        } finally {
          await page.close().catch(() => {});
        }
      }
    };

    test('the first screen, as the headless program shows it', () => withPage(async (page) => {
      await sameAsHeadless(page, '', 'the first opening screen');
      assert.deepEqual(await page.evaluate(() => performance.getEntriesByName('tarvo-picture-replaced').map((e) => e.detail)),
        [{ identical: true, typedAhead: false }], 'the build\'s picture of it, shown while the module loaded, is its bytes');
    }));

    test('keys through the conversion menu to PRESSURE, 2 atm: typed at once, and with pauses', () => withPage(async (page) => {
      await typeScript(page, `${opening} 1 <Left> <Up> <Right*2>`);
      await sameAsHeadless(page, `${opening} 1 <Left> <Up> <Right*2>`, 'the conversion menu, moved with wrap-around');
      await typeScript(page, '<Enter> <Up> <Enter> 2', { pauseMs: 60 });
      await sameAsHeadless(page, `${opening} 1 <Left> <Up> <Right*2> <Enter> <Up> <Enter> 2`, 'the amount typed');
      await typeScript(page, '<Enter>');
      await sameAsHeadless(page, `${opening} 1 <Left> <Up> <Right*2> <Enter> <Up> <Enter> 2 <Enter>`, '2 atm converted');
    }));

    test('the catalog: a page, the next page, back to the menu', () => withPage(async (page) => {
      await typeScript(page, `${opening} 2`);
      await sameAsHeadless(page, `${opening} 2`, 'the catalog menu');
      await typeScript(page, '1');
      await sameAsHeadless(page, `${opening} 2 1`, 'a catalog page');
      await typeScript(page, 'x');
      await sameAsHeadless(page, `${opening} 2 1 x`, 'the next page');
      await typeScript(page, '<Esc>');
      await sameAsHeadless(page, `${opening} 2 1 x <Esc>`, 'the catalog menu again');
    }));

    test('window.tarvo: cells, the cursor in both shapes, idle and the end', () => withPage(async (page) => {
      const insert = `${opening} 1 <Enter> <Enter> 125 <Left*2> <Ins> 4`;
      await typeScript(page, insert);
      await sameAsHeadless(page, insert, 'insert mode');
      assert.equal((await page.evaluate(() => window.tarvo.cursor())).shape, 'half-block');
      const cell = await page.evaluate(() => window.tarvo.cell(1, 24));
      assert.deepEqual(cell, reference(insert).cells[0][23]);
      await typeScript(page, '<C-c>');
      await settle(page);
      assert.equal(await page.evaluate(() => window.tarvo.ended()), 130);
      assert.equal(await page.evaluate(() => window.tarvo.idle()), true);
    }));

    test('clicks choose as their keys do: a main-menu choice, PRESSURE, mmHg; a drag selects text and presses nothing', () => withPage(async (page) => {
      await typeScript(page, opening);
      await settle(page);
      const centre = (row, col) => page.evaluate((r, c) => {
        const box = document.getElementById('cells').getBoundingClientRect();
        return { x: box.left + (c - 0.5) * (box.width / 80), y: box.top + (r - 0.5) * (box.height / 25) };
      }, row, col);
      const from = await centre(8, 25);
      const to = await centre(8, 45);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 8 });
      await page.mouse.up();
      assert.match(await page.evaluate(() => String(window.getSelection())), /Unit Conversion/, 'the drag selected');
      await page.evaluate(() => window.getSelection().removeAllRanges());
      await sameAsHeadless(page, opening, 'still the main menu after the drag');
      let keys = opening;
      for (const [row, col, asKeys, what] of [[8, 30, '1', 'the conversion menu'], [5, 41, '<Right*2> <Enter>', 'PRESSURE'],
        [6, 22, '<Right> <Enter>', 'the mmHg amount prompt']]) {
        const { x, y } = await centre(row, col);
        await page.mouse.click(x, y);
        keys += ` ${asKeys}`;
        await sameAsHeadless(page, keys, what);
      }
      await typeScript(page, '2 <Enter>');
      await sameAsHeadless(page, `${keys} 2 <Enter>`, '2 mmHg');
    }));

    for (const s of screens) {
      test(`pixels: ${s.name}`, () => withPage(async (page) => {
        await typeScript(page, s.keys);
        await settle(page);
        const geo = await capture(page);
        assert.deepEqual(await page.evaluate(examineCells, geo, reference(s.keys), s.lines), []);
      }));
    }

    test('window sizes: the picture fits or pans, cells at least 15 CSS px, no scrollbar where nothing pans, the input on the stage', () => withPage(async (page) => {
      const prompt = `${opening} 1 <Enter> <Enter> 12`;
      await typeScript(page, prompt, { pauseMs: 20 });
      await settle(page);
      for (const [width, height] of [[1280, 800], [800, 500], [1600, 600], [500, 800], [640, 360], [1280, 800]]) {
        await page.setViewport({ width, height });
        await frames(page);
        await frames(page);
        const g = await stageGeometry(page);
        const at = `at ${width}x${height}`;
        assert.ok(g.cellHeight >= 15, `cells ${g.cellHeight} CSS px tall ${at}`);
        assert.ok(Math.abs(g.cellWidth * 2 - g.cellHeight) < 0.01, `cells twice as tall as wide ${at}`);
        const fits = g.cells.w * 84 / 80 <= g.stage.w + 0.5 && g.cells.h * 54 / 50 <= g.stage.h + 0.5;
        const pans = g.stage.scrollW > g.stage.clientW || g.stage.scrollH > g.stage.clientH;
        assert.equal(pans, !fits, `${fits ? 'fits' : 'does not fit'} ${at}: ${JSON.stringify(g.stage)}`);
        assert.equal(g.pageScrolls, false, `the page itself does not scroll ${at}`);
        for (const [what, box] of [['the cells', g.cells], ['the input', g.typing]]) {
          assert.ok(box.x >= -0.5 && box.y >= -0.5 && box.x + box.w <= g.stage.scrollW + 0.5 && box.y + box.h <= g.stage.scrollH + 0.5,
            `${what} inside the stage ${at}: ${JSON.stringify(box)} in ${JSON.stringify(g.stage)}`);
        }
        const cursor = await page.evaluate(() => window.tarvo.cursor());
        const cx = g.cells.x + (cursor.col - 1) * g.cellWidth;
        const cy = g.cells.y + (cursor.row - 1) * g.cellHeight;
        assert.ok(cx >= g.view.x - 0.5 && cx + g.cellWidth <= g.view.x + g.view.w + 0.5 &&
          cy >= g.view.y - 0.5 && cy + g.cellHeight <= g.view.y + g.view.h + 0.5, `the cursor's cell in view ${at}`);
      }
      // The cursor gone (the results shown), then the window shrinks: still no scrollbar.
      await typeScript(page, '<Enter>');
      await settle(page);
      await page.setViewport({ width: 800, height: 500 });
      await frames(page);
      await frames(page);
      const g = await stageGeometry(page);
      assert.equal(g.stage.scrollH, g.stage.clientH, 'no scrollbar after the cursor went and the window shrank');
      assert.deepEqual((await pageState(page)).rows, reference(`${prompt} <Enter>`).rows);
    }));

    test('after one visit the page starts with the server stopped', async () => {
      const dir = siteCopy();
      let offline = await serve(dir);
      const url = offline.url;
      const page = await browser.newPage();
      try {
        await page.goto(offline.url);
        await page.waitForFunction(() => window.tarvo !== undefined);
        await page.evaluate(() => window.tarvo.ready);
        const { names } = await cached(page);
        assert.equal(names.length, 1, 'one cache');
        await offline.close();
        offline = null;
        await page.goto(url);
        await page.waitForFunction(() => window.tarvo !== undefined);
        await page.evaluate(() => window.tarvo.ready);
        assert.deepEqual((await pageState(page)).rows, reference('').rows);
        await typeScript(page, pressure);
        await sameAsHeadless(page, pressure, 'PRESSURE offline');
      } finally {
        await page.close();
        await offline?.close();
        rmSync(dir, { recursive: true, force: true });
      }
    });
  });
}
