// The page shows what the program shows headless for the same keys: every
// character, every cell's colours and blink, the cursor, and the end.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cases } from './cases.mjs';
import { pageSession, sameAsHeadless, typeScript } from './support.mjs';

describe('the page shows the headless screens', () => {
  const session = pageSession();
  for (const c of cases) {
    test(c.name, () => session.withPage(async (page) => {
      await typeScript(page, c.keys);
      await sameAsHeadless(page, c.keys, 'the screen', { dir: c.dir });
      assert.equal(page.lastError, undefined, 'no script error');
    }, { query: c.query || '' }));
  }
});
