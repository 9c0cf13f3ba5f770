// The page around the program: the end and a fresh start, which keys the
// program takes from the browser, copying text, a paste, the user's own
// files, a resized window, and a program that costs nothing while it waits.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSync, mkdtempSync, openSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  dataFolder, firstCellDifference, frames, pageSession, pageState, pasteText, press, reference, sameAsHeadless, settle,
  slowModule, stageGeometry, taskTime, typeScript, useOwnFiles,
} from './support.mjs';
import { opening } from './cases.mjs';
const prompt = `${opening} 1 <Enter> <Enter>`;

// Every keydown as the page left it: whether the browser may still act on it.
function watchKeys() {
  window.__keys = [];
  window.addEventListener('keydown', (e) => window.__keys.push({ key: e.key, prevented: e.defaultPrevented }), true);
}

describe('the page', () => {
  const session = pageSession();

  test('after the exit screen the last screen stays, the page says so and starts the program again', () => session.withPage(async (page) => {
    await typeScript(page, `${opening} <Esc>`);
    await settle(page);
    const exit = reference(`${opening} <Esc>`);
    assert.equal(await page.evaluate(() => window.tarvo.ended()), 0);
    assert.match(await page.$eval('#status', (e) => e.textContent), /has ended/);
    assert.equal(await page.$eval('#restart', (e) => e.hidden), false);
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual((await pageState(page)).rows, exit.rows, 'the exit screen stays');
    // Keys are the browser's again.
    await page.evaluate(watchKeys);
    await press(page, 'x');
    assert.deepEqual(await page.evaluate(() => window.__keys), [{ key: 'x', prevented: false }]);
    await page.click('#restart');
    await page.evaluate(() => window.tarvo.ready);
    const first = reference('');
    const shown = await pageState(page);
    assert.deepEqual(shown.rows, first.rows, 'the first opening screen again');
    assert.equal(shown.ended, false);
    assert.equal(await page.$eval('#restart', (e) => e.hidden && e.offsetParent === null), true, 'no "Start again" shown');
    await typeScript(page, `${opening} 1`);
    await settle(page);
    assert.deepEqual((await pageState(page)).rows, reference(`${opening} 1`).rows, 'and it runs');
  }));

  test('after an error report the report stays and the exit status is 1', () => session.withPage(async (page) => {
    await settle(page);
    assert.equal(await page.evaluate(() => window.tarvo.ended()), 1);
    assert.equal((await pageState(page)).rows[0].trimEnd(), 'File not found in line 10000');
    assert.equal(await page.$eval('#restart', (e) => e.hidden), false);
  }, { query: '?files=none' }));

  test('every key with a PC code is the program\'s; F11, F12 and modifiers alone stay with the browser', () => session.withPage(async (page) => {
    await typeScript(page, prompt);
    await settle(page);
    await page.evaluate(watchKeys);
    const taken = ['ArrowDown', 'ArrowLeft', 'Home', 'End', 'PageUp', 'Insert', 'Delete', 'F1', 'F10',
      'Tab', 'Backspace', 'Escape', 'a', '7', '°'];
    for (const key of taken) await press(page, key);
    await press(page, 'ArrowLeft', ['Control']);
    await press(page, 'x', ['Alt']);
    for (const key of ['F11', 'F12', 'Shift', 'Control']) await press(page, key);
    await press(page, '1', ['Control']);  // the browser's own shortcuts (zoom and the like)
    await settle(page);
    const seen = await page.evaluate(() => window.__keys);
    assert.deepEqual(seen.map((k) => [k.key, k.prevented]), [
      ...taken.map((k) => [k, true]), ['ArrowLeft', true], ['x', true],
      ['F11', false], ['F12', false], ['Shift', false], ['Control', false], ['1', false],
    ]);
    assert.equal(await page.evaluate(() => window.tarvo.ended()), false);
  }));

  test('Ctrl+C copies selected text instead of breaking; without a selection it breaks', () => session.withPage(async (page) => {
    await typeScript(page, `${prompt} 12`);
    await settle(page);
    const rows = await page.evaluate(() => window.tarvo.screenText());
    // Select the whole screen as a mouse would; the copy is the screen's text.
    const selected = await page.evaluate(() => {
      const range = document.createRange();
      range.selectNodeContents(document.getElementById('cells'));
      window.getSelection().removeAllRanges();
      window.getSelection().addRange(range);
      return String(window.getSelection());
    });
    assert.deepEqual(selected.split('\n').filter((line, i, all) => i < all.length - 1 || line !== ''), rows);
    await page.evaluate(watchKeys);
    await press(page, 'c', ['Control']);
    await settle(page);
    assert.deepEqual(await page.evaluate(() => window.__keys), [{ key: 'c', prevented: false }]);
    assert.equal(await page.evaluate(() => window.tarvo.ended()), false, 'the program goes on');
    await page.evaluate(() => window.getSelection().removeAllRanges());
    await press(page, 'c', ['Control']);
    await settle(page);
    assert.equal(await page.evaluate(() => window.tarvo.ended()), 130);
    assert.deepEqual((await pageState(page)).rows, reference(`${prompt} 12 <C-c>`).rows, '*Break*');
  }));

  test('a paste types its text, a line end as Enter', () => session.withPage(async (page) => {
    await typeScript(page, prompt);
    await settle(page);
    await pasteText(page, '9.81\r\n');
    await settle(page);
    const expected = reference(`${prompt} 9.81 <Enter>`);
    assert.deepEqual((await pageState(page)).rows, expected.rows);
  }));

  test('the user\'s own colour file and catalog file replace the shipped ones', async () => {
    const folder = dataFolder({
      'TARVO.DAT': null,
      'tarvo.dat': '15\r\n4\r\n2\r\n3\r\n14\r\n10\r\n13\r\n',
      'PS&D.cat': 'A catalog of our own, line one\r\nand line two\r\n',
    });
    await session.withPage(async (page) => {
      // tarvo.dat in another letter case replaces TARVO.DAT.
      await useOwnFiles(page, [join(folder, 'tarvo.dat'), join(folder, 'PS&D.cat')]);
      await typeScript(page, `${opening} 2 1`);
      await settle(page);
      const expected = reference(`${opening} 2 1`, { dir: folder });
      const shown = await pageState(page);
      assert.deepEqual(shown.rows, expected.rows);
      assert.equal(firstCellDifference(expected.cells, shown.cells), null);
      assert.match(await page.$eval('#status', (e) => e.textContent), /Running with your files: tarvo.dat, PS&D.cat/);
    });
  });

  test('a smaller window: the whole picture still fits, in its proportions, where cells 15 CSS px tall fit; else it pans', () => session.withPage(async (page) => {
    await typeScript(page, opening);
    await settle(page);
    for (const [width, height, fits] of [[800, 500, true], [1600, 600, true], [500, 800, false]]) {
      await page.setViewport({ width, height });
      await frames(page);
      const g = await stageGeometry(page);
      const at = `at ${width}x${height}`;
      assert.ok(Math.abs(g.cells.w / g.cells.h - 80 / 50) < 0.01, `cells of ${g.cells.w} by ${g.cells.h} ${at}`);
      assert.ok(g.cellHeight >= 15, `cells ${g.cellHeight} CSS px tall ${at}`);
      const inside = g.cells.x >= 0 && g.cells.y >= 0 && g.cells.x + g.cells.w <= g.stage.w && g.cells.y + g.cells.h <= g.stage.h;
      assert.equal(inside, fits, `inside the stage ${at}`);
      assert.equal(g.stage.scrollW > g.stage.clientW || g.stage.scrollH > g.stage.clientH, !fits, `pans ${at}`);
    }
    assert.deepEqual((await pageState(page)).rows, reference(opening).rows);
  }));

  test('browser zoom enlarges: the cells keep their CSS size as the zoom rises, and the screen pans, the cursor in view', () => session.withPage(async (page) => {
    // Zoom as the page sees it: the device pixel ratio rises, the window
    // keeps its device pixels (1280 by 800), so its CSS size shrinks.
    const keys = `${opening} 1 <Enter> <Enter> 12`;
    await typeScript(page, keys);
    await settle(page);
    const device = {};
    for (const zoom of [1, 2, 4, 0.5, 1]) {
      await page.setViewport({ width: 1280 / zoom, height: 800 / zoom, deviceScaleFactor: zoom });
      await frames(page);
      await frames(page);
      const g = await stageGeometry(page);
      const at = `at ${zoom * 100} %`;
      assert.equal(g.dpr, zoom, at);
      device[zoom] = g.cellHeight * g.dpr;
      assert.ok(Number.isInteger(Math.round(device[zoom] * 1000) / 1000), `whole device pixels ${at}: ${device[zoom]}`);
      const fits = g.cells.w * 84 / 80 <= g.stage.w + 0.5 && g.cells.h * 54 / 50 <= g.stage.h + 0.5;
      assert.equal(g.stage.scrollW > g.stage.clientW || g.stage.scrollH > g.stage.clientH, !fits, `pans only where it does not fit ${at}`);
      assert.equal(g.pageScrolls, false, `the page itself does not scroll ${at}`);
      const cursor = await page.evaluate(() => window.tarvo.cursor());
      const y = g.cells.y + (cursor.row - 1) * g.cellHeight;
      const x = g.cells.x + (cursor.col - 1) * g.cellWidth;
      assert.ok(y >= g.view.y && y + g.cellHeight <= g.view.y + g.view.h + 0.5 && x >= g.view.x && x <= g.view.x + g.view.w,
        `the cursor in view ${at}`);
    }
    assert.ok(device[2] >= 1.8 * device[1], `a cell of ${device[2]} device px at 200 %, ${device[1]} at 100 %`);
    assert.ok(device[4] >= device[2], `a cell of ${device[4]} device px at 400 %, ${device[2]} at 200 %`);
    assert.ok(device[0.5] <= device[1], `a cell of ${device[0.5]} device px at 50 %, ${device[1]} at 100 %`);
    await sameAsHeadless(page, keys, 'the screen after the zooms');
  }));

  test('a window smaller than the smallest picture scrolls to every cell', () => session.withPage(async (page) => {
    await typeScript(page, opening);
    await settle(page);
    await page.setViewport({ width: 240, height: 160 });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const g = await page.evaluate(() => {
      const stage = document.getElementById('stage');
      const s = stage.getBoundingClientRect();
      const c = document.getElementById('cells').getBoundingClientRect();
      return { right: c.right - s.left + stage.scrollLeft, bottom: c.bottom - s.top + stage.scrollTop,
        width: stage.scrollWidth, height: stage.scrollHeight, clientWidth: stage.clientWidth };
    });
    assert.ok(g.width > g.clientWidth, 'the stage scrolls');
    assert.ok(g.right <= g.width + 1 && g.bottom <= g.height + 1, `cells to ${g.right}x${g.bottom} in a stage of ${g.width}x${g.height}`);
    assert.deepEqual((await pageState(page)).rows, reference(opening).rows);
  }));

  test('waiting at the main menu costs the page almost nothing', () => session.withPage(async (page) => {
    await typeScript(page, opening);
    await settle(page);
    await new Promise((r) => setTimeout(r, 500));
    const used = await taskTime(page, 5000);
    assert.ok(used < 50, `${used.toFixed(1)} ms of tasks in 5 s`);
  }));

  test('keys typed before the first screen, at load and after "Start again", reach the program in order', () => session.withPage(async (page) => {
    const firstScreens = () => page.evaluate(() => performance.getEntriesByName('tarvo-first-screen').length);
    await typeScript(page, `${opening} 1`);
    assert.equal(await firstScreens(), 0, 'typed before the first screen');
    await page.evaluate(() => window.tarvo.ready);
    await settle(page);
    assert.deepEqual((await pageState(page)).rows, reference(`${opening} 1`).rows);
    await typeScript(page, '<Esc> <Esc>');
    await settle(page);
    await page.click('#restart');
    await typeScript(page, 'x x');
    await page.evaluate(() => window.tarvo.ready);
    await settle(page);
    assert.deepEqual((await pageState(page)).rows, reference('x x').rows, 'after a fresh start');
  }, { ready: false, prepare: slowModule(1000) }));

  test('Ctrl+Break (Ctrl with Pause or Cancel) is Ctrl+C', () => session.withPage(async (page) => {
    for (const key of ['Pause', 'Cancel']) {
      await page.click('#restart').catch(() => {});
      await page.evaluate(() => window.tarvo.ready);
      await typeScript(page, `${prompt} 12`);
      await settle(page);
      await press(page, key, ['Control']);
      await settle(page);
      assert.equal(await page.evaluate(() => window.tarvo.ended()), 130, key);
      assert.deepEqual((await pageState(page)).rows, reference(`${prompt} 12 <C-c>`).rows, `${key}: *Break*`);
    }
  }));

  test('Ctrl+V and Shift+Insert are left to the browser, which pastes; plain F6 is the page\'s, Ctrl+F6 and Shift+F6 the program\'s', () => session.withPage(async (page) => {
    await typeScript(page, prompt);
    await settle(page);
    await page.evaluate(watchKeys);
    await press(page, 'v', ['Control']);
    await press(page, 'Insert', ['Shift']);
    await press(page, 'F6');
    await press(page, 'F6');
    await press(page, 'F6', ['Control']);
    await press(page, 'F6', ['Shift']);
    const seen = await page.evaluate(() => window.__keys);
    assert.deepEqual(seen.map((k) => [k.key, k.prevented]), [
      ['v', false], ['Insert', false], ['F6', true], ['F6', true], ['F6', true], ['F6', true],
    ]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', 'F6 twice: back at the screen');
  }));

  test('after a long paste, ESC and Ctrl+C act as in the terminal', () => session.withPage(async (page) => {
    const digits = '1234567890'.repeat(6 * 1024);  // twice, and the reference's key script still fits one argument
    await typeScript(page, prompt);
    await settle(page);
    await pasteText(page, digits);
    await typeScript(page, '<Esc> 5 <Enter>');
    await settle(page, 60000);
    const expected = reference(`${prompt} ${digits} <Esc> 5 <Enter>`);
    const shown = await pageState(page);
    assert.deepEqual(shown.rows, expected.rows, 'ESC started the entry again: the result for 5');
    assert.equal(firstCellDifference(expected.cells, shown.cells), null);
    await typeScript(page, '<Enter>');
    await settle(page);
    await pasteText(page, digits);
    await press(page, 'c', ['Control']);
    await settle(page, 60000);
    assert.equal(await page.evaluate(() => window.tarvo.ended()), 130);
    assert.deepEqual((await pageState(page)).rows, reference(`${prompt} ${digits} <Esc> 5 <Enter> <Enter> ${digits} <C-c>`).rows);
  }));

  test('a long file read keeps the page painting, and Ctrl+C during it breaks', () => session.withPage(async (page) => {
    const dir = mkdtempSync(join(tmpdir(), 'tarvo-zeros-'));
    const zeros = join(dir, 'RE.cat');  // bytes 0, which a field drops: one endless field
    closeSync(openSync(zeros, 'w'));
    truncateSync(zeros, 60 * 1024 * 1024);
    await useOwnFiles(page, [zeros]);
    await typeScript(page, `${opening} 2`);
    await settle(page);
    await page.evaluate(() => {
      window.__frames = 0;
      const frame = () => { window.__frames++; requestAnimationFrame(frame); };
      requestAnimationFrame(frame);
    });
    await typeScript(page, '9');
    await new Promise((r) => setTimeout(r, 1500));
    assert.equal(await page.evaluate(() => window.tarvo.idle()), false, 'still reading');
    const painted = await page.evaluate(() => window.__frames);
    assert.ok(painted > 10, `${painted} frames painted while the file was read`);
    await press(page, 'c', ['Control']);
    await settle(page, 30000);
    assert.equal(await page.evaluate(() => window.tarvo.ended()), 130);
    assert.equal((await pageState(page)).rows.filter((r) => r.trim()).pop().trim(), '*Break*');
  }));

  test('a file larger than 64 MB, or with a name none of the program\'s, is refused with a notice naming the accepted names', () => session.withPage(async (page) => {
    const dir = mkdtempSync(join(tmpdir(), 'tarvo-refused-'));
    const big = join(dir, 'RE.cat');
    closeSync(openSync(big, 'w'));
    truncateSync(big, 64 * 1024 * 1024 + 1);  // sparse: no 64 MB written
    writeFileSync(join(dir, 'photo.jpg'), 'not a catalog');
    await typeScript(page, opening);
    await settle(page);
    const names = ['TARVO.DAT', 'PS&D.cat', 'INSTR.cat', 'PD&A.cat', 'PM.cat', 'PE&E.cat', 'M&S.cat', 'IE.cat', 'ED&A.cat', 'RE.cat', 'INDEPREP.CAT'];
    for (const [file, notice] of [['photo.jpg', /photo\.jpg is not one of the program's files \(([^()]*)\)/], ['RE.cat', /RE\.cat is larger than 64 MB/]]) {
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#load')]);
      await chooser.accept([join(dir, file)]);
      await page.waitForFunction((f) => document.getElementById('status').textContent.startsWith(`${f} is`), {}, file);
      const status = await page.$eval('#status', (e) => e.textContent);
      assert.match(status, notice);
      assert.match(status, /Nothing was changed/);
      if (file === 'photo.jpg') assert.deepEqual(notice.exec(status)[1].split(', ').sort(), [...names].sort(), 'the accepted names');
    }
    assert.deepEqual((await pageState(page)).rows, reference(opening).rows, 'the program goes on');
  }));

  test('?files=none, then an upload: the program starts with exactly those files', () => session.withPage(async (page) => {
    const folder = dataFolder();
    const only = mkdtempSync(join(tmpdir(), 'tarvo-only-'));
    writeFileSync(join(only, 'TARVO.DAT'), '7\r\n1\r\n4\r\n7\r\n0\r\n14\r\n11\r\n');
    await useOwnFiles(page, [join(folder, 'TARVO.DAT')]);
    await typeScript(page, `${opening} 2 1`);
    await settle(page);
    const expected = reference(`${opening} 2 1`, { dir: only });
    assert.equal(expected.rows.some((r) => /your catalog files are/.test(r)), true, 'the catalog files are missing');
    assert.deepEqual((await pageState(page)).rows, expected.rows);
  }, { query: '?files=none' }));
});

