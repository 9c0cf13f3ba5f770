// The page for screen readers and keyboard users: the live region says
// only what changed once the program waits again (a highlight that moved by
// its name, a conversion's results as name and value pairs, nothing when
// nothing changed); the highlighted item is marked; the cursor's place is
// given at a prompt; axe finds nothing at any screen of the key-script
// table; F6 moves between the screen and the page's controls.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { cases, opening } from './cases.mjs';
import { pageSession, pageState, press, reference, settle, typeScript } from './support.mjs';

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const pressure = `${opening} 1 <Right*2> <Enter> <Up> <Enter> 2`;

const announced = (page) => page.$$eval('#announce p', (ps) => ps.map((p) => p.textContent));

// How often the live region changes from now on.
const countAnnouncements = (page) => page.evaluate(() => {
  window.__announcements = 0;
  new MutationObserver(() => { window.__announcements++; })
    .observe(document.getElementById('announce'), { childList: true, subtree: true, characterData: true });
});

describe('screen readers', () => {
  const session = pageSession();

  test('a highlight that moves is said by its name; the highlighted item is marked', () => session.withPage(async (page) => {
    await typeScript(page, `${opening} 1`);
    await settle(page);
    assert.deepEqual((await announced(page)).slice(-1), ['ACCELERATION, selected']);
    for (const [keys, name, marked] of [['<Right>', 'ENERGY, selected', 'ENERGY'], ['<Down*3> <Right*2>', 'WEIGHT, avoirdupois, selected', 'WEIGHT']]) {
      await typeScript(page, keys);
      await settle(page);
      assert.deepEqual(await announced(page), [name]);
      assert.deepEqual(await page.$$eval('#cells mark', (ms) => ms.map((m) => m.textContent.trim())), [marked]);
    }
  }));

  test('a conversion\'s results are read as name and value pairs; the cursor\'s place at a prompt is given', () => session.withPage(async (page) => {
    await typeScript(page, pressure);
    await settle(page);
    const cursor = reference(pressure).cursor;
    assert.equal(await page.$eval('#where', (e) => e.textContent), `Cursor at row ${cursor.row}, column ${cursor.col}.`);
    assert.equal(await page.$eval('#typing', (e) => e.getAttribute('aria-describedby')), 'where');
    await typeScript(page, '<Enter>');
    await settle(page);
    assert.deepEqual(await announced(page), [
      'psi (gauge), 14.696', 'mmHg, 1520', 'bar, 2.0265', 'g(f)/cm2, 2066.454',
      'psia, 29.392', 'dyne/cm2, 2026500', 'lb(f)/ft2, 4232.6',
      'kpascal, 202.65', 'ft water (60°F), 67.86', 'in water (60°F), 814.3788',
      'atm, 2', 'kg(f)/cm2, 2.0664', 'in Hg (32°F), 59.84',
    ]);
    assert.equal(await page.$eval('#where', (e) => e.textContent), '', 'no cursor, no place');
  }));

  test('the first screen is read whole, its block letters left out; a key that changes nothing is not announced', () => session.withPage(async (page) => {
    assert.deepEqual(await announced(page), reference('').rows.filter((r) => /[a-z]/i.test(r)).map((r) => r.trim()));
    await typeScript(page, `${opening} 1 <Enter> <Enter> 12`);
    await settle(page);
    await countAnnouncements(page);
    await typeScript(page, '<Right> <Right>');  // at the end of the entry: nothing moves
    await settle(page);
    assert.equal(await page.evaluate(() => window.__announcements), 0);
    await typeScript(page, '3');
    await settle(page);
    assert.deepEqual(await announced(page), ['123'], 'the line as typed, not the prompt again');
  }));

  test('typing at a prompt says what the line holds now: typed, with pauses, edited, emptied', () => session.withPage(async (page) => {
    await typeScript(page, `${opening} 1 <Enter> <Enter>`);
    await settle(page);
    assert.ok((await announced(page)).includes('Enter the amount of units in ft/sec2 =>>'), 'the prompt when it comes');
    for (const [keys, heard] of [['1', '1'], ['2', '12'], ['5', '125'], ['<Left*2> <Ins> 4', '1425'], ['<BS>', '125'],
      ['<Esc>', 'Enter the amount of units in ft/sec2 =>>']]) {
      await typeScript(page, keys, { pauseMs: 30 });
      await settle(page);
      assert.deepEqual(await announced(page), [heard], `after ${keys}`);
    }
    // Keys typed ahead of a prompt (the one after ?Redo from start): the line from where the typing starts.
    await typeScript(page, '1,5 <Enter> 98');
    await settle(page);
    await typeScript(page, '7');
    await settle(page);
    assert.deepEqual(await announced(page), ['987']);
  }));

  test('the conversion menu: each box with its second line; the rows offered to screen readers hold no box glyphs', () => session.withPage(async (page) => {
    await typeScript(page, `${opening} 1`);
    await settle(page);
    const heard = await announced(page);
    assert.ok(heard.includes('AREA, FORCE, TEMPERATURE, VOLUME, U. S. dry'), heard.join(' | '));
    assert.ok(heard.includes('DENSITY, molar, POWER, VELOCITY, WEIGHT, avoirdupois'), heard.join(' | '));
    assert.ok(!heard.some((line) => /^(U\. S\.|mass|molar|avoirdupois)/.test(line)), 'no second line on its own');
    await typeScript(page, '<Up>');
    await settle(page);
    assert.deepEqual(await announced(page), ['DENSITY, molar, selected']);
    await typeScript(page, '<Right*3> <Up*2>');
    await settle(page);
    assert.deepEqual(await announced(page), ['VOLUME, U. S. dry, selected']);
    // What assistive technology reads of the text layer: its text without the hidden parts.
    const read = await page.evaluate(() => [...document.getElementById('cells').children].map((row) => {
      const walk = (node) => (node.nodeType === Node.TEXT_NODE ? node.textContent
        : node.getAttribute('aria-hidden') === 'true' ? '' : [...node.childNodes].map(walk).join(''));
      return walk(row);
    }));
    const rows = (await pageState(page)).rows;
    assert.ok(read.every((line) => !/[\u2500-\u259f]/.test(line)), 'no box, line or block glyph is read');
    assert.deepEqual(read.map((line) => line.replace(/\s+/g, ' ').trim()), rows.map((r) => r.replace(/[\u2500-\u259f]/g, ' ').replace(/\s+/g, ' ').trim()));
    assert.match(read[4], /ACCELERATION +ENERGY +PRESSURE +VISCOSITY/);
  }));
});

describe('axe finds no violation', () => {
  const session = pageSession();
  for (const c of cases) {
    test(c.name, () => session.withPage(async (page) => {
      await typeScript(page, c.keys);
      await settle(page);
      await page.addScriptTag({ path: axePath });
      const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
      assert.deepEqual(violations, []);
    }, { query: c.query || '' }));
  }
});

describe('keyboard only', () => {
  const session = pageSession();

  test('F6 moves to the page\'s controls and back without reaching the program; a control keeps Tab and Enter', () => session.withPage(async (page) => {
    await typeScript(page, opening);
    await settle(page);
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    await press(page, 'F6');
    assert.equal(await focused(), 'load');
    assert.match(await page.$eval('#status', (e) => e.textContent), /controls have the focus.*F6 goes back/);
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'mute');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#mute', (b) => b.getAttribute('aria-pressed')), 'true', 'Enter pressed the button');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'SUMMARY');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#help', (d) => d.open), true, 'the help opens');
    await press(page, 'F6');
    assert.equal(await focused(), 'typing');
    await settle(page);
    assert.deepEqual((await pageState(page)).rows, reference(opening).rows, 'the program got none of it');
    assert.deepEqual(await page.evaluate(() => window.__tones), [], 'not even as a wrong key');
    // Shift+F6 and Ctrl+F6 are the program's (wrong keys at the main menu), and so is the next key.
    await page.click('#mute');
    await press(page, 'F6', ['Shift']);
    await press(page, 'F6', ['Control']);
    await settle(page);
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual((await page.evaluate(() => window.__tones)).map((t) => t.hz), [800, 800]);
    await typeScript(page, '1');
    await settle(page);
    assert.deepEqual((await pageState(page)).rows, reference(`${opening} 1`).rows);
  }));

  test('a focused control keeps every key: Esc closes Help, a letter or Esc reaches nothing of the program', () => session.withPage(async (page) => {
    await typeScript(page, opening);
    await settle(page);
    const program = async (what) => {
      await settle(page);
      assert.deepEqual((await pageState(page)).rows, reference(opening).rows, `${what}: the program got nothing`);
      assert.equal(await page.evaluate(() => window.tarvo.ended()), false, `${what}: the program runs`);
      assert.deepEqual(await page.evaluate(() => window.__tones), [], `${what}: not even as a wrong key`);
    };
    for (const selector of ['#load', '#mute', '#help summary', '#copylink']) {
      await page.focus(selector);
      for (const key of ['Escape', 'q', 'ArrowDown', '1']) await press(page, key);
      await program(selector);
    }
    // Help open, the focus in it: Esc closes it and leaves the focus on its summary.
    await page.focus('#help summary');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#help', (d) => d.open), true);
    await press(page, 'Escape');
    assert.equal(await page.$eval('#help', (d) => d.open), false, 'Esc closed Help');
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'SUMMARY');
    await program('Esc with Help open');
    // A key bar button (on a desktop only there for the keyboard's sake when shown).
    await page.$eval('#keybar', (bar) => { bar.style.display = 'flex'; });
    await page.focus('#keybar [data-pc-key="Tab"]');
    for (const key of ['Escape', 'q']) await press(page, key);
    await program('a key bar button');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.deepEqual((await pageState(page)).rows, reference(`${opening} <Tab>`).rows, 'Enter on the bar\'s Tab sends its own key');
  }));

  test('the key bar\'s buttons are named with their visible labels as words', () => session.withPage(async (page) => {
    const buttons = await page.$$eval('#keybar button', (all) => all.map((b) => ({ label: b.textContent, name: b.getAttribute('aria-label') })));
    const words = (text) => text.toLowerCase().split(/[^a-z0-9]+/).filter(Boolean);
    for (const { label, name } of buttons) {
      const said = words(name);
      for (const word of words(label)) assert.ok(said.includes(word), `"${name}" holds "${word}" of ${label}`);
    }
    assert.deepEqual(buttons.filter((b) => ['Esc', 'Del', 'Ins'].includes(b.label)).map((b) => b.name), ['Esc (Escape)', 'Del (Delete)', 'Ins (Insert)']);
  }));

  test('every control shows where the focus is', () => session.withPage(async (page) => {
    for (const id of ['load', 'mute']) {
      await page.focus(`#${id}`);
      await press(page, 'Shift');  // focus shown from the keyboard
      const outline = await page.$eval(`#${id}`, (e) => getComputedStyle(e).outlineStyle);
      assert.notEqual(outline, 'none', `#${id}`);
    }
  }));
});

describe('motion and contrast', () => {
  const session = pageSession();

  test('reduced motion stops the blinking, and the help says how', () => session.withPage(async (page) => {
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await typeScript(page, `${opening} 1 <Enter> <Enter> 12`);
    await settle(page);
    assert.equal(await page.evaluate(() => window.tarvo.cursor().visible), true);
    assert.deepEqual(await page.evaluate(() => ['cursor', 'blinking'].map((id) => document.getElementById(id).getAnimations().length)), [0, 0]);
    assert.match(await page.$eval('#help', (e) => e.textContent), /Blinking stops when your system is set to reduce motion/);
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'no-preference' }]);
    assert.equal(await page.evaluate(() => document.getElementById('cursor').getAnimations().length), 1, 'it blinks otherwise');
  }));

  test('in forced colours the screen is its text in the system\'s colours', () => session.withPage(async (page) => {
    await (await page.createCDPSession()).send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    await typeScript(page, `${opening} 1`);
    await settle(page);
    const look = await page.evaluate(() => ({
      picture: getComputedStyle(document.getElementById('picture')).visibility,
      text: getComputedStyle(document.getElementById('cells')).color,
      mark: getComputedStyle(document.querySelector('#cells mark')).backgroundColor,
    }));
    assert.equal(look.picture, 'hidden');
    assert.notEqual(look.text, 'rgba(0, 0, 0, 0)', 'the text is drawn');
    assert.notEqual(look.mark, 'rgba(0, 0, 0, 0)', 'the highlight is shown');
  }));
});

