// The page by touch alone, on a phone in both orientations: the key bar's
// buttons, the soft keyboard's typing (what puppeteer's sendCharacter does),
// a tap that opens it, and the screens the headless program shows for the
// same keys; legible text in portrait, the whole screen within reach.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { pageSession, pageState, phone, reference, sameAsHeadless, settle, stageGeometry } from './support.mjs';

const barKeys = ['Escape', 'Tab', 'ArrowLeft', 'ArrowUp', 'ArrowDown', 'ArrowRight', 'Enter', 'Backspace', 'Delete',
  'Insert', 'End', 'Ctrl+End', 'Ctrl+C'];

// A tap in the middle of an element, as a finger gives it.
async function tap(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// A tap on the border left of the screen's cells, half way down the stage,
// as a finger gives it: it presses nothing (a tap on the cells would answer
// the screen) and gives the editable element the focus.
async function tapBorder(page) {
  const { x, y } = await page.evaluate(() => {
    const box = document.getElementById('cells').getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    return { x: box.left - box.width / 80, y: stage.top + stage.height / 2 };
  });
  await page.touchscreen.tap(x, y);
}

// Steps of the flow: a key bar button tapped, or characters typed on the soft keyboard.
async function touchSteps(page, steps) {
  for (const step of steps) {
    if (step.bar) {
      for (let i = 0; i < (step.times || 1); i++) await tap(page, `#keybar [data-pc-key="${step.bar}"]`);
    } else {
      for (const ch of step.type) await page.keyboard.sendCharacter(ch);
    }
  }
}

for (const [width, height] of [[844, 390], [390, 844]]) {
  describe(`a phone at ${width}x${height}`, () => {
    const session = pageSession();
    const viewport = phone(width, height);

    test('the key bar: a real button of at least 44x44 with a name for every PC key a soft keyboard lacks', () => session.withPage(async (page) => {
      const buttons = await page.$$eval('#keybar button', (all) => all.map((b) => {
        const r = b.getBoundingClientRect();
        return { key: b.dataset.pcKey, name: b.getAttribute('aria-label') || b.textContent, w: r.width, h: r.height, tag: b.tagName };
      }));
      assert.deepEqual(buttons.map((b) => b.key), barKeys);
      for (const b of buttons) {
        assert.equal(b.tag, 'BUTTON');
        assert.ok(b.name.trim().length > 0, `${b.key} has a name`);
        assert.ok(b.w >= 44 && b.h >= 44, `${b.key} is ${b.w}x${b.h}`);
      }
    }, { viewport }));

    test('the whole flow by touch: opening screens, PRESSURE 2 atm, the catalog, the exit screen', () => session.withPage(async (page) => {
      await tapBorder(page);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', 'a tap on the screen focuses the editable element');
      const flow = [
        { steps: [{ type: 'xxx' }], keys: 'x x x', what: 'the main menu' },
        { steps: [{ type: '1' }, { bar: 'ArrowRight', times: 2 }, { bar: 'Enter' }, { bar: 'ArrowUp' }, { bar: 'Enter' }, { type: '2' }],
          keys: 'x x x 1 <Right*2> <Enter> <Up> <Enter> 2', what: 'the amount being typed' },
        { steps: [{ bar: 'Enter' }], keys: 'x x x 1 <Right*2> <Enter> <Up> <Enter> 2 <Enter>', what: 'PRESSURE: 2 atm' },
        { steps: [{ bar: 'Escape', times: 2 }, { type: '21' }], keys: 'x x x 1 <Right*2> <Enter> <Up> <Enter> 2 <Enter> <Esc*2> 2 1', what: 'a catalog page' },
        { steps: [{ bar: 'Escape' }, { bar: 'Escape' }], keys: 'x x x 1 <Right*2> <Enter> <Up> <Enter> 2 <Enter> <Esc*2> 2 1 <Esc*2>', what: 'the main menu again' },
        { steps: [{ bar: 'Escape' }], keys: 'x x x 1 <Right*2> <Enter> <Up> <Enter> 2 <Enter> <Esc*2> 2 1 <Esc*3>', what: 'the exit screen' },
      ];
      for (const step of flow) {
        await touchSteps(page, step.steps);
        await sameAsHeadless(page, step.keys, step.what);
      }
      assert.equal(page.lastError, undefined, 'no script error');
    }, { viewport }));

    test('soft keyboard edits: a line break is Enter, deleting backwards is Backspace; Ctrl+End and Del from the bar', () => session.withPage(async (page) => {
      await tapBorder(page);
      await touchSteps(page, [{ type: 'xxx1' }, { bar: 'Enter' }, { bar: 'Enter' }, { type: '12345' }]);
      await page.$eval('#typing', (el) => {
        for (let i = 0; i < 2; i++) el.dispatchEvent(new InputEvent('beforeinput', { inputType: 'deleteContentBackward', cancelable: true, bubbles: true }));
      });
      await touchSteps(page, [{ bar: 'ArrowLeft' }, { bar: 'Delete' }, { bar: 'ArrowLeft' }, { bar: 'Ctrl+End' }, { type: '7\n' }]);
      await sameAsHeadless(page, 'x x x 1 <Enter> <Enter> 12345 <BS*2> <Left> <Del> <Left> <C-End> 7 <Enter>', 'the entry as edited');
    }, { viewport }));

    test('a keyboard that composes words: each change of the word reaches the program as it is made', () => session.withPage(async (page) => {
      await tapBorder(page);
      await touchSteps(page, [{ type: 'xxx1' }, { bar: 'Enter' }, { bar: 'Enter' }]);
      const cdp = await page.createCDPSession();
      const composing = (text) => cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
      const prompt = 'x x x 1 <Enter> <Enter>';
      await composing('1');
      await composing('12');
      await sameAsHeadless(page, `${prompt} 12`, 'the word so far, before it is committed');
      await composing('1');
      await composing('15');
      await sameAsHeadless(page, `${prompt} 12 <BS> 5`, 'a character taken back and another typed');
      await cdp.send('Input.insertText', { text: '15' });
      await touchSteps(page, [{ bar: 'Enter' }]);
      await sameAsHeadless(page, `${prompt} 15 <Enter>`, 'the committed word is not typed again');
    }, { viewport }));

    test('an arrow held down repeats; a tap sends it once', () => session.withPage(async (page) => {
      await tapBorder(page);
      await touchSteps(page, [{ type: 'xxx1' }, { bar: 'Enter' }, { bar: 'Enter' }, { type: '1234567890' }]);
      await settle(page);
      const box = await (await page.$('#keybar [data-pc-key="ArrowLeft"]')).boundingBox();
      await page.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
      await new Promise((r) => setTimeout(r, 900));
      await page.touchscreen.touchEnd();
      await settle(page);
      const col = (await pageState(page)).cursor.col;
      const end = reference('x x x 1 <Enter> <Enter> 1234567890').cursor.col;
      assert.ok(col < end - 2, `the cursor went from column ${end} to ${col}`);
    }, { viewport }));
  });
}

// Every window a phone gives: in landscape and portrait, with the soft
// keyboard open (the window shorter) and not.
describe('a phone\'s windows', () => {
  const session = pageSession();
  for (const [width, height] of [[844, 390], [844, 180], [390, 844], [390, 500]]) {
    test(`at ${width}x${height}: cells 15 CSS px tall or more, the key bar beside or below the screen, the view following the cursor and the highlight`, () => session.withPage(async (page) => {
      const g = await stageGeometry(page);
      const box = (id) => page.$eval(`#${id}`, (e) => JSON.parse(JSON.stringify(e.getBoundingClientRect())));
      const stage = await box('stage');
      const keybar = await box('keybar');
      const bar = await box('bar');
      assert.doesNotMatch(await page.$eval('meta[name=viewport]', (m) => m.content), /user-scalable|maximum-scale/, 'pinch zoom is not blocked');
      assert.ok(g.cellHeight >= 15 && g.font >= 12, `cells ${g.cellHeight} CSS px tall, text of ${g.font}`);
      assert.equal(g.pageScrolls, false, 'the page itself does not scroll');
      const overlaps = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
      assert.ok(!overlaps(stage, keybar) && !overlaps(stage, bar) && !overlaps(keybar, bar), 'the bars overlay nothing');
      if (width > height) {
        assert.ok(keybar.left >= stage.right - 0.5, 'the key bar stands beside the screen');
        assert.ok(bar.height <= 60, `the bar keeps to one line (${bar.height} px)`);
      } else {
        assert.ok(keybar.top >= stage.bottom - 0.5, 'the key bar is under the screen');
        // In whole device pixels a cell wide: the picture falls short by less than one.
        const picture = g.cells.h * 54 / 50;
        assert.ok(picture > g.stage.h - g.cellWidth, `the picture (${picture} px) takes the stage's height (${g.stage.h})`);
      }
      // Every cell can be panned to.
      assert.ok(g.cells.x >= 0 && g.cells.y >= 0 && g.cells.x + g.cells.w <= g.stage.scrollW + 1 && g.cells.y + g.cells.h <= g.stage.scrollH + 1,
        'every cell can be reached');
      // The view follows the highlight through the menu and the cursor at the prompt.
      const inView = async (what, row, from, to = from) => {
        const v = await stageGeometry(page);
        const y = v.cells.y + (row - 1) * v.cellHeight;
        const x0 = v.cells.x + (from - 1) * v.cellWidth;
        const x1 = v.cells.x + to * v.cellWidth;
        assert.ok(y >= v.view.y - 0.5 && y + v.cellHeight <= v.view.y + v.view.h + 0.5, `${what}: row ${row} in view ${JSON.stringify(v.view)}`);
        assert.ok(x0 >= v.view.x - 0.5 && Math.min(x1, x0 + v.view.w) <= v.view.x + v.view.w + 0.5, `${what}: column ${from} in view`);
      };
      await tapBorder(page);
      const moves = [
        [[{ type: 'xxx1' }], 'ACCELERATION'],
        [[{ bar: 'ArrowDown', times: 3 }, { bar: 'ArrowRight', times: 3 }], 'WEIGHT'],
        [[{ bar: 'ArrowUp', times: 3 }], 'VISCOSITY'],
      ];
      for (const [steps, what] of moves) {
        await touchSteps(page, steps);
        await settle(page);
        const mark = await page.evaluate(() => {
          const m = document.querySelector('#cells mark');
          const row = [...document.getElementById('cells').children].indexOf(m.parentElement) + 1;
          return { row, text: m.textContent.trim() };
        });
        assert.equal(mark.text.split(/\s/)[0], what);
        const col = (await pageState(page)).rows[mark.row - 1].indexOf(mark.text) + 1;
        await inView(`the highlight on ${what}`, mark.row, col, col + mark.text.length - 1);
      }
      await touchSteps(page, [{ bar: 'Enter' }, { bar: 'Enter' }, { type: '12' }]);
      await settle(page);
      const cursor = await page.evaluate(() => window.tarvo.cursor());
      await inView('the cursor at the prompt', cursor.row, cursor.col);
    }, { viewport: phone(width, height) }));
  }
});

describe('a desktop', () => {
  const session = pageSession();
  test('has no key bar and no hint to turn the phone', () => session.withPage(async (page) => {
    assert.deepEqual(await page.evaluate(() => ['keybar', 'turn'].map((id) => document.getElementById(id).offsetParent)), [null, null]);
  }));
});
