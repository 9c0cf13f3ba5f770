// Lighthouse's accessibility, best-practices and SEO scores of the page
// (mobile, default settings, Python's server): all 1.0, with the audits
// that fall short named when one is not.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { lighthouse } from './lighthouse.mjs';

test('Lighthouse: accessibility, best practices and SEO 1.0', async () => {
  const { categories, report } = await lighthouse();
  const short = (id) => report.categories[id].auditRefs
    .filter((ref) => ref.weight > 0 && report.audits[ref.id].score !== null && report.audits[ref.id].score < 1)
    .map((ref) => `${ref.id} ${report.audits[ref.id].score}`);
  for (const id of ['accessibility', 'best-practices', 'seo']) {
    assert.equal(categories[id], 1, `${id}: ${short(id).join(', ')}`);
  }
  // The key bar's buttons are named with their visible labels (Esc, Del, Ins).
  assert.equal(report.audits['label-content-name-mismatch'].score ?? 1, 1, 'label-content-name-mismatch');
});
