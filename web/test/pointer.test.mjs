// Taps and clicks on the screen: a press on the cell under the pointer, the
// same screen the headless program shows for the same press (<Click ROW,COL>)
// and for the keys it stands for; the soft keyboard brought up only where
// typing follows; a drag that selects text and a long press that press
// nothing; window.tarvo.press.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { pageSession, phone, reference, sameAsHeadless, settle, typeScript } from './support.mjs';
import { opening } from './cases.mjs';

// The middle of the screen's cell (row, col) in CSS pixels of the viewport,
// from where the page lays out its text layer (one row a line, 80 columns).
async function cellCentre(page, row, col) {
  return page.evaluate((r, c) => {
    const box = document.getElementById('cells').getBoundingClientRect();
    return { x: box.left + (c - 0.5) * (box.width / 80), y: box.top + (r - 0.5) * (box.height / 25) };
  }, row, col);
}

// Scrolls the stage, when it scrolls, so that the cell is in the window.
async function scrollTo(page, row, col) {
  await page.evaluate((r, c) => {
    const stage = document.getElementById('stage');
    const box = document.getElementById('cells').getBoundingClientRect();
    const view = stage.getBoundingClientRect();
    const x = box.left - view.left + stage.scrollLeft + (c - 0.5) * (box.width / 80);
    const y = box.top - view.top + stage.scrollTop + (r - 0.5) * (box.height / 25);
    stage.scrollTo({ left: x - stage.clientWidth / 2, top: y - stage.clientHeight / 2, behavior: 'instant' });
  }, row, col);
}

// A tap as a person gives one: not so soon after the last that the two make
// a double tap (which selects a word).
const tap = async (page, row, col) => {
  await new Promise((r) => setTimeout(r, 400));
  await scrollTo(page, row, col);
  const { x, y } = await cellCentre(page, row, col);
  await page.touchscreen.tap(x, y);
};

const click = async (page, row, col) => {
  const { x, y } = await cellCentre(page, row, col);
  await page.mouse.click(x, y);
};

// Where the keys and the soft keyboard stand: the focused element and
// whether its keyboard may show.
const keyboard = (page) => page.evaluate(() => ({
  focused: document.activeElement.id, mode: document.getElementById('typing').inputMode,
}));

for (const [width, height] of [[844, 390], [390, 844]]) {
  describe(`taps on a phone at ${width}x${height}`, () => {
    const session = pageSession();
    const viewport = phone(width, height);

    test('a tap on PRESSURE opens it, a tap on mmHg asks for the amount with the keyboard up', () => session.withPage(async (page) => {
      await typeScript(page, `${opening} 1`);
      await settle(page);
      await tap(page, 5, 41);
      await sameAsHeadless(page, `${opening} 1 <Click 5,41>`, 'PRESSURE');
      await sameAsHeadless(page, `${opening} 1 <Right*2> <Enter>`, 'PRESSURE, as its keys give it');
      assert.deepEqual(await keyboard(page), { focused: 'typing', mode: 'none' }, 'no keyboard for a category');
      await tap(page, 6, 22);
      await sameAsHeadless(page, `${opening} 1 <Right*2> <Enter> <Right> <Enter>`, 'the mmHg amount prompt');
      assert.deepEqual(await keyboard(page), { focused: 'typing', mode: 'text' }, 'the keyboard for the amount');
      for (const ch of '2\n') await page.keyboard.sendCharacter(ch);
      await sameAsHeadless(page, `${opening} 1 <Right*2> <Enter> <Right> <Enter> 2 <Enter>`, '2 mmHg');
      assert.equal(page.lastError, undefined, 'no script error');
    }, { viewport }));

    test('a tap goes on from a pause anywhere; one on the border, a blank or a box line is nothing', () => session.withPage(async (page) => {
      await tap(page, 13, 40);
      await sameAsHeadless(page, 'x', 'the version screen after a tap on the logo screen');
      await typeScript(page, 'x x 1');
      await settle(page);
      for (const [row, col] of [[1, 1], [3, 30], [7, 10], [20, 40], [24, 30]]) await tap(page, row, col);
      await sameAsHeadless(page, `${opening} 1`, 'the conversion menu as it was');
      const edge = await page.evaluate(() => {
        const box = document.getElementById('cells').getBoundingClientRect();
        return { x: box.left - 4, y: box.top + 40 };
      });
      await page.touchscreen.tap(edge.x, edge.y);
      await sameAsHeadless(page, `${opening} 1`, 'the conversion menu after a tap on the border');
    }, { viewport }));
  });
}

describe('clicks on a desktop at 1280x800', () => {
  const session = pageSession({ width: 1280, height: 800 });

  test('clicks choose all the way: a main-menu choice, PRESSURE, atm, then back out by the exit lines', () => session.withPage(async (page) => {
    await typeScript(page, opening);
    await settle(page);
    const steps = [
      [8, 30, '<Click 8,30>', '1'],
      [5, 37, '<Click 5,37>', '<Right*2> <Enter>'],
      [18, 3, '<Click 18,3>', '<Down*3> <Enter>'],
    ];
    let clicks = opening;
    let keys = opening;
    for (const [row, col, asClick, asKeys] of steps) {
      await click(page, row, col);
      clicks += ` ${asClick}`;
      keys += ` ${asKeys}`;
      await sameAsHeadless(page, clicks, clicks);
      await sameAsHeadless(page, keys, keys);
    }
    await typeScript(page, '2 <Enter>');
    await click(page, 24, 70);
    await click(page, 24, 65);
    await sameAsHeadless(page, `${keys} 2 <Enter> <Esc> <Esc>`, 'the main menu again');
    await click(page, 24, 40);
    await settle(page);
    assert.equal(await page.evaluate(() => window.tarvo.ended()), 0, 'the exit line ends the program');
  }));

  test('a drag selects text and presses nothing; a click with Shift presses nothing', () => session.withPage(async (page) => {
    await typeScript(page, opening);
    await settle(page);
    const from = await cellCentre(page, 8, 25);
    const to = await cellCentre(page, 8, 45);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 8 });
    await page.mouse.up();
    assert.match(await page.evaluate(() => String(window.getSelection())), /Unit Conversion/);
    await page.evaluate(() => window.getSelection().removeAllRanges());
    await page.keyboard.down('Shift');
    await click(page, 10, 30);
    await page.keyboard.up('Shift');
    await new Promise((r) => setTimeout(r, 200));
    await sameAsHeadless(page, opening, 'still the main menu');
  }));

  test('window.tarvo.press presses a cell and says whether typed entry follows', () => session.withPage(async (page) => {
    await typeScript(page, `${opening} 1`);
    await settle(page);
    assert.equal(await page.evaluate(() => window.tarvo.press(9, 40)), false, 'TEMPERATURE: a screen of units');
    await settle(page);
    assert.equal(await page.evaluate(() => window.tarvo.press(2, 40)), false, 'the title: nothing');
    assert.equal(await page.evaluate(() => window.tarvo.press(14, 5)), true, 'Rankine: its amount is typed next');
    await settle(page);
    assert.equal(await page.evaluate(() => window.tarvo.press(21, 60)), true, 'the entry line');
    assert.equal(await page.evaluate(() => window.tarvo.press(6, 3)), false, 'another unit while typing');
    await typeScript(page, '0 <Enter>');
    await sameAsHeadless(page, `${opening} 1 <Click 9,40> <Click 14,5> 0 <Enter>`, '0 Rankine');
    assert.deepEqual(reference(`${opening} 1 <Click 9,40> <Click 14,5> 0 <Enter>`).rows,
      reference(`${opening} 1 <Right*2> <Down> <Enter> <Down*2> <Enter> 0 <Enter>`).rows, 'the presses are their keys');
  }));
});

describe('clicks at 150 % zoom', () => {
  const session = pageSession({ width: 1280, height: 800, zoom: 1.5 });

  test('a click lands on the cell under it on the zoomed page', () => session.withPage(async (page) => {
    await typeScript(page, `${opening} 1`);
    await settle(page);
    await click(page, 17, 67);
    await sameAsHeadless(page, `${opening} 1 <Right*3> <Down*3> <Enter>`, 'WEIGHT, by a click on its box\'s last column');
    await click(page, 10, 20);
    await sameAsHeadless(page, `${opening} 1 <Right*3> <Down*3> <Enter> <Down> <Right> <Enter>`, 'the kg amount prompt');
  }));
});
