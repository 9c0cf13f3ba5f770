// The page shows what the program shows headless for the same keys: every
// character, every cell's colours and blink, the cursor, and the end.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cases } from './cases.mjs';
import { firstCellDifference, pageSession, pageState, reference, settle, typeScript } from './support.mjs';

describe('the page shows the headless screens', () => {
  const session = pageSession();
  for (const c of cases) {
    test(c.name, () => session.withPage(async (page) => {
      const expected = reference(c.keys, { dir: c.dir });
      await typeScript(page, c.keys);
      await settle(page);
      const shown = await pageState(page);
      assert.deepEqual(shown.rows, expected.rows, 'the text');
      assert.equal(firstCellDifference(expected.cells, shown.cells), null);
      assert.deepEqual(shown.cursor, expected.cursor, 'the cursor');
      assert.equal(shown.ended, expected.status === null ? false : expected.status, 'the end');
      assert.equal(page.lastError, undefined, 'no script error');
    }, { query: c.query || '' }));
  }
});
