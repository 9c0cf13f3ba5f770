// The tones the page plays through Web Audio, recorded where the page hands
// them over: the beep (800 Hz, 128/582.6 s), the error sound of line entry
// (1000 Hz then 500 Hz, 32/582.6 s each), queued as the program asks, which
// is when the headless program sounds them too, and none that would start
// too long after its key; no sound before the first key; the mute toggle.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { opening } from './cases.mjs';
import { pageSession, press, reference, settle, typeScript } from './support.mjs';
const beep = 128 / 582.6;
const tick = 32 / 582.6;
const prompt = `${opening} 1 <Enter> <Enter>`;

// The tones a list of the headless program's sounds makes, with when each
// starts on the headless clock.
function expectedTones(sounds) {
  return sounds.flatMap((s) => (s.sound === 'beep'
    ? [{ hz: 800, length: beep, at: s.time }]
    : [{ hz: 1000, length: tick, at: s.time }, { hz: 500, length: tick, at: s.time + tick }]));
}

// The tones handed to Web Audio once the program has taken every key and the
// last tone's own wait is over.
async function tonesAfter(page, keys) {
  await typeScript(page, keys);
  await settle(page);
  await new Promise((r) => setTimeout(r, 300));
  return page.evaluate(() => window.__tones);
}

const cases = [
  { name: 'a wrong key at the main menu beeps once', keys: `${opening} q`, tones: 1 },
  { name: 'three wrong keys at once: three beeps, one after another', keys: `${opening} q w <Up>`, tones: 3 },
  { name: 'a refused key at a prompt: the error sound', keys: `${prompt} <Up>`, tones: 2 },
  { name: 'three refused keys at a prompt', keys: `${prompt} 1 <Down> <Home> <C-Home>`, tones: 6 },
  { name: 'a beep in the conversion menu, then an error sound at a prompt', keys: `${opening} 1 x <Enter> <Enter> <PgUp>`, tones: 3 },
  { name: 'keys that sound nothing', keys: `${prompt} 12 <BS> <Left> <Right> <End>`, tones: 0 },
];

describe('sound', () => {
  const session = pageSession();

  for (const c of cases) {
    test(c.name, () => session.withPage(async (page) => {
      const expected = expectedTones(reference(c.keys).sounds);
      assert.equal(expected.length, c.tones, 'the headless program sounds them');
      const tones = await tonesAfter(page, c.keys);
      assert.deepEqual(tones.map((t) => t.hz), expected.map((t) => t.hz), 'the frequencies in order');
      tones.forEach((t, i) => {
        assert.ok(Math.abs(t.stop - t.start - expected[i].length) < 1e-6, `tone ${i + 1} lasts ${t.stop - t.start} s`);
        if (i === 0) return;
        // Each tone starts when the one before has ended (the second tone of
        // an error sound exactly then), as late after the first as on the headless clock.
        const gap = t.start - tones[i - 1].stop;
        assert.ok(gap > -1e-6 && gap < 0.03, `tone ${i + 1} starts ${gap} s after the one before ends`);
        const late = (t.start - tones[0].start) - (expected[i].at - expected[0].at);
        assert.ok(Math.abs(late) < 0.03 * i, `tone ${i + 1} is ${late} s off the program's time`);
      });
    }));
  }

  test('five wrong keys typed at once: a tone that would start over half a second after its key is left out',
    () => session.withPage(async (page) => {
      await typeScript(page, opening);
      await settle(page);
      // Beeps start 0, 0.22 and 0.44 s after the keys; the next two would start after 0.5 s.
      const tones = await tonesAfter(page, 'q w e r t');
      assert.deepEqual(tones.map((t) => t.hz), [800, 800, 800]);
    }));

  test('no sound is made ready before the first key; the first key makes it ready', () => session.withPage(async (page) => {
    assert.equal(await page.evaluate(() => window.__contexts), 0);
    await press(page, 'x');
    await settle(page);
    assert.equal(await page.evaluate(() => window.__contexts), 1);
  }));

  test('the mute toggle silences the tones, and says so', () => session.withPage(async (page) => {
    await typeScript(page, opening);
    await page.click('#mute');
    assert.equal(await page.$eval('#mute', (b) => b.getAttribute('aria-pressed')), 'true');
    assert.match(await page.$eval('#mute', (b) => b.textContent), /off/);
    assert.equal((await tonesAfter(page, 'q')).length, 0, 'no tone while muted');
    await page.click('#mute');
    assert.equal(await page.$eval('#mute', (b) => b.getAttribute('aria-pressed')), 'false');
    assert.deepEqual((await tonesAfter(page, 'q')).map((t) => t.hz), [800]);
  }));
});
