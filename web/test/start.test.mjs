// The page's start: while the module loads, the page shows the build's
// picture of the program's first screen, which must be that screen to the
// byte and the pixel, and only where the program starts at it.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { dataFolder, firstCellDifference, frames, pageSession, pageState, reference, slowModule, useOwnFiles } from './support.mjs';

const marks = (page, name) => page.evaluate((n) => performance.getEntriesByName(n).map((e) => e.detail), name);
// Both canvases as PNG data: every pixel the page painted.
const canvases = (page) => page.evaluate(() => [...document.querySelectorAll('#screen canvas')].map((c) => c.toDataURL()));
const blank = Array(25).fill(' '.repeat(80));

// The page shows the program's first screen: its text, every cell, the cursor.
function sameScreen(shown, expected, what) {
  assert.deepEqual(shown.rows, expected.rows, what);
  assert.equal(firstCellDifference(expected.cells, shown.cells), null, what);
  assert.deepEqual(shown.cursor, expected.cursor, `${what}: the cursor`);
}

describe('the page\'s start', () => {
  const session = pageSession();
  const tooLong = `?keys=${'x%20'.repeat(2100)}`;  // 4.2 kB, refused: the program starts at its first screen

  for (const query of ['', tooLong]) {
    test(`while the module loads the page shows the program's first screen, which the program then hands over byte for byte${query ? ' (a link refused)' : ''}`, () => session.withPage(async (page) => {
      await page.waitForFunction(() => performance.getEntriesByName('tarvo-first-picture').length === 1);
      assert.equal((await marks(page, 'tarvo-first-screen')).length, 0, 'the module is still loading');
      const first = reference('');
      const picture = await pageState(page);
      sameScreen(picture, first, 'the picture');
      assert.equal(picture.ended, false);
      const pixels = await canvases(page);
      await page.evaluate(() => window.tarvo.ready);
      assert.deepEqual(await marks(page, 'tarvo-picture-replaced'), [{ identical: true, typedAhead: false }],
        'the program\'s first screen is the picture\'s bytes');
      sameScreen(await pageState(page), first, 'the program\'s first screen');
      // (The refused link's message under the screen makes the stage smaller.)
      if (!query) assert.ok((await canvases(page)).every((png, i) => png === pixels[i]), 'not a pixel changed');
    }, { ready: false, query, prepare: slowModule(1500) }));
  }

  for (const [query, what] of [['?files=none', 'with no data files'], ['?keys=x%20x', 'at a link\'s screen']]) {
    test(`the page shows no picture where the program starts ${what}`, () => session.withPage(async (page) => {
      await frames(page);
      await frames(page);
      assert.deepEqual((await pageState(page)).rows, blank, 'nothing before the program');
      await page.evaluate(() => window.tarvo.ready);
      assert.deepEqual(await marks(page, 'tarvo-first-picture'), []);
      assert.deepEqual(await marks(page, 'tarvo-picture-replaced'), []);
    }, { ready: false, query, prepare: slowModule(1000) }));
  }

  test('a fresh start with the user\'s own files shows no picture', () => session.withPage(async (page) => {
    const dir = dataFolder({ 'TARVO.DAT': '7\r\n1\r\n4\r\n7\r\n0\r\n14\r\n11\r\n' });
    await useOwnFiles(page, [`${dir}/TARVO.DAT`]);
    assert.equal((await marks(page, 'tarvo-first-picture')).length, 1, 'a picture at the page\'s first start alone');
    assert.equal((await marks(page, 'tarvo-picture-replaced')).length, 1);
    sameScreen(await pageState(page), reference('', { dir }), 'the program\'s first screen with the user\'s colours');
  }));

  test('a module that cannot be loaded takes the picture away', () => session.withPage(async (page) => {
    await page.waitForFunction(() => /could not be loaded/.test(document.getElementById('status').textContent));
    assert.deepEqual((await pageState(page)).rows, blank);
    assert.deepEqual(await marks(page, 'tarvo-picture-replaced'), []);
  }, {
    ready: false,
    prepare: async (page) => {
      await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (new URL(request.url()).pathname.endsWith('/tarvo.wasm')) request.respond({ status: 404, body: '' });
        else request.continue();
      });
    },
  }));
});
