// Links to a screen: ?keys= (the screenshot tool's key notation) types its
// keys once the program starts, online and offline; "Copy link" gives the
// link that reopens the screen where the visitor is, clicks and all; a
// link's keys are bounded (4 kB, 65,536 keys) and only ever keys and presses.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import { cases, opening } from './cases.mjs';
import {
  cached, launch, openPage, pageSession, pageState, pasteText, press, sameAsHeadless, serve, settle, siteCopy,
  typeScript,
} from './support.mjs';

const link = (keys, query = '') => `${query ? `${query}&` : '?'}keys=${encodeURIComponent(keys)}`;
const status = (page) => page.$eval('#status', (e) => e.textContent);

describe('a link to a screen', () => {
  const session = pageSession();

  for (const c of cases.filter((k) => k.keys)) {
    test(`?keys= opens ${c.name}`, () => session.withPage(async (page) => {
      await sameAsHeadless(page, c.keys, 'the screen the link\'s keys lead to', { dir: c.dir });
      assert.equal(page.lastError, undefined, 'no script error');
    }, { query: link(c.keys, c.query) }));
  }

  test('"Copy link" gives the link that reopens the same screen: keys typed at once and with pauses, a paste, Ctrl+Break', () => session.withPage(async (page) => {
    const origin = new URL(page.url()).origin;
    await session.browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await typeScript(page, `${opening} 1 <Down> <Right*2>`);
    await typeScript(page, '<Enter> <Enter>', { pauseMs: 40 });
    await pasteText(page, '-4\r\n');
    await typeScript(page, '<Esc> <Esc> 2 1 x');
    await settle(page);
    const here = await pageState(page);
    await page.click('#copylink');
    await page.waitForFunction(() => /Copied a link/.test(document.getElementById('status').textContent));
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, await page.evaluate(() => window.tarvo.link()), 'the clipboard holds window.tarvo.link()');
    assert.match(copied, /^http:\/\/127\.0\.0\.1:\d+\/\?keys=/);
    const again = await openPage(session.browser, copied, {});
    try {
      await settle(again);
      assert.deepEqual(await pageState(again), here, 'the same screen: text, cells, cursor');
      assert.equal(await again.evaluate(() => window.tarvo.link()), copied, 'and the same link from there');
    } finally {
      await again.close();
    }
    // At the break report too, after Ctrl+Break.
    await typeScript(page, '<Esc> <Esc> 1 <Enter> <Enter> 7');
    await press(page, 'Pause', ['Control']);
    await settle(page);
    const broken = await openPage(session.browser, await page.evaluate(() => window.tarvo.link()), {});
    try {
      await settle(broken);
      assert.deepEqual(await pageState(broken), await pageState(page));
      assert.equal(await broken.evaluate(() => window.tarvo.ended()), 130);
    } finally {
      await broken.close();
    }
  }));

  test('"Copy link" after clicks: the link holds them as <Click ROW,COL> and reopens the same screen', () => session.withPage(async (page) => {
    await typeScript(page, opening);
    await settle(page);
    const click = async (row, col) => {
      const { x, y } = await page.evaluate((r, c) => {
        const box = document.getElementById('cells').getBoundingClientRect();
        return { x: box.left + (c - 0.5) * (box.width / 80), y: box.top + (r - 0.5) * (box.height / 25) };
      }, row, col);
      await page.mouse.click(x, y);
      await settle(page);
    };
    await click(8, 30);
    await click(5, 41);
    await typeScript(page, '<Down> <Enter> 3 <Enter>');
    await click(18, 5);
    const here = await pageState(page);
    const copied = await page.evaluate(() => window.tarvo.link());
    assert.equal(new URL(copied).searchParams.get('keys'), 'xxx <Click 8,30> <Click 5,41> <Down> <Enter> 3 <Enter> <Click 18,5>');
    const again = await openPage(session.browser, copied, {});
    try {
      await settle(again);
      assert.deepEqual(await pageState(again), here, 'the same screen: text, cells, cursor');
    } finally {
      await again.close();
    }
  }));

  test('keys a link cannot hold are left out, and the page says so', () => session.withPage(async (page) => {
    await typeScript(page, opening);
    await press(page, 'x', ['Alt']);
    await settle(page);
    await page.click('#copylink');
    await page.waitForFunction(() => /link to this screen/i.test(document.getElementById('status').textContent));
    assert.match(await status(page), /1 key that a link cannot hold left out/);
    assert.equal(decodeURIComponent(new URL(await page.evaluate(() => window.tarvo.link())).searchParams.get('keys')), 'xxx');
  }));

  for (const [what, keys, notice] of [
    ['a link of 5 kB', 'x'.repeat(5 * 1024), /5,120 bytes long, more than a link may hold \(4 kB\): none was typed/],
    ['a name that is no key', 'x x <Reboot> x', /<Reboot>, which is no key: none was typed/],
    ['a press off the screen', 'x x <Click 26,1> x', /<Click 26,1>, which is no cell of the screen: none was typed/],
    ['more than 65,536 keys', '<Up*65537>', /more than 65,536: none was typed/],
  ]) {
    test(`${what} is refused with a message; the program starts at its first screen`, () => session.withPage(async (page) => {
      await sameAsHeadless(page, '', 'the first opening screen');
      assert.match(await status(page), notice);
      assert.match(await status(page), /Running/);
    }, { query: link(keys) }));
  }

  test('a link opens offline too, after one visit', async () => {
    const dir = siteCopy();
    let server = await serve(dir);
    const browser = await launch();
    try {
      const first = await openPage(browser, server.url);
      await cached(first);
      const url = server.url;
      await server.close();
      server = null;
      const keys = `${opening} 1 <Right*2> <Enter> <Up> <Enter> 2 <Enter>`;
      const page = await openPage(browser, url, { query: link(keys) });
      await sameAsHeadless(page, keys, 'PRESSURE, 2 atm, offline');
    } finally {
      await browser.close();
      await server?.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
