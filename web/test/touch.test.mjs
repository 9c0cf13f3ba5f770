// The page by touch alone, on a phone in both orientations: the key bar's
// buttons, the soft keyboard's typing (what puppeteer's sendCharacter does),
// a tap that opens it, and the screens the headless program shows for the
// same keys; legible text in portrait, the whole screen within reach.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { pageSession, pageState, phone, reference, sameAsHeadless, settle } from './support.mjs';

const barKeys = ['Escape', 'Tab', 'ArrowLeft', 'ArrowUp', 'ArrowDown', 'ArrowRight', 'Enter', 'Backspace', 'Delete',
  'Insert', 'End', 'Ctrl+End', 'Ctrl+C'];

// A tap in the middle of an element, as a finger gives it.
async function tap(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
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
      await tap(page, '#stage');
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
      await tap(page, '#stage');
      await touchSteps(page, [{ type: 'xxx1' }, { bar: 'Enter' }, { bar: 'Enter' }, { type: '12345' }]);
      await page.$eval('#typing', (el) => {
        for (let i = 0; i < 2; i++) el.dispatchEvent(new InputEvent('beforeinput', { inputType: 'deleteContentBackward', cancelable: true, bubbles: true }));
      });
      await touchSteps(page, [{ bar: 'ArrowLeft' }, { bar: 'Delete' }, { bar: 'ArrowLeft' }, { bar: 'Ctrl+End' }, { type: '7\n' }]);
      await sameAsHeadless(page, 'x x x 1 <Enter> <Enter> 12345 <BS*2> <Left> <Del> <Left> <C-End> 7 <Enter>', 'the entry as edited');
    }, { viewport }));

    test('a keyboard that composes words: each change of the word reaches the program as it is made', () => session.withPage(async (page) => {
      await tap(page, '#stage');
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
      await tap(page, '#stage');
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

    test('every cell can be reached; in portrait the text is legible, in landscape the screen fills the space above the key bar', () => session.withPage(async (page) => {
      await settle(page);
      const g = await page.evaluate(() => {
        const rect = (id) => document.getElementById(id).getBoundingClientRect();
        const stage = document.getElementById('stage');
        const cells = rect('cells');
        return {
          font: parseFloat(getComputedStyle(document.getElementById('cells')).fontSize),
          cells: { left: cells.left + stage.scrollLeft, top: cells.top + stage.scrollTop, width: cells.width, height: cells.height },
          stage: { ...JSON.parse(JSON.stringify(rect('stage'))), scrollWidth: stage.scrollWidth, scrollHeight: stage.scrollHeight },
          keybar: JSON.parse(JSON.stringify(rect('keybar'))),
          viewport: document.querySelector('meta[name=viewport]').content,
        };
      });
      assert.doesNotMatch(g.viewport, /user-scalable|maximum-scale/, 'pinch zoom is not blocked');
      const s = g.stage;
      assert.ok(g.cells.left >= s.left && g.cells.top >= s.top, 'the cells start inside the stage');
      assert.ok(g.cells.left - s.left + g.cells.width <= s.scrollWidth + 1, 'the last column can be scrolled to');
      assert.ok(g.cells.top - s.top + g.cells.height <= s.scrollHeight + 1, 'the last row can be scrolled to');
      assert.ok(s.bottom <= g.keybar.top + 0.5, 'the stage is above the key bar');
      if (height > width) {
        assert.ok(g.font >= 12, `text of ${g.font} CSS px`);
        assert.match(await page.$eval('#turn', (e) => (e.offsetParent ? e.textContent : '')), /Turn your phone/);
      } else {
        const picture = { w: g.cells.width * 84 / 80, h: g.cells.height * 54 / 50 };
        assert.ok(picture.w <= s.width + 1 && picture.h <= s.height + 1, 'the picture fits');
        assert.ok(s.height - picture.h < 0.1 * s.height || s.width - picture.w < 0.1 * s.width, `a picture of ${picture.w}x${picture.h} fills a stage of ${s.width}x${s.height}`);
      }
    }, { viewport }));
  });
}

describe('a desktop', () => {
  const session = pageSession();
  test('has no key bar and no hint to turn the phone', () => session.withPage(async (page) => {
    assert.deepEqual(await page.evaluate(() => ['keybar', 'turn'].map((id) => document.getElementById(id).offsetParent)), [null, null]);
  }));
});
