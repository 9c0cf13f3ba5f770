// Offline and installable: the manifest and its icons; after one visit the
// page starts with the server stopped (the service worker answers from its
// cache, its own fetches included); a new build's worker takes over with a
// cache of its own and drops the old one.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { cached, launch, openPage, pageState, reference, serve, siteCopy, siteDir } from './support.mjs';

describe('offline', () => {
  test('the manifest names the page, its colours and icons of 192 and 512 pixels, one maskable', async () => {
    const manifest = JSON.parse(readFileSync(join(siteDir, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.display, 'standalone');
    assert.ok(manifest.name && manifest.short_name);
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    for (const [size, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
      const icon = manifest.icons.find((i) => i.sizes === size && i.purpose === purpose);
      assert.ok(icon, `${size} ${purpose}`);
      const png = readFileSync(join(siteDir, icon.src));
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, size, `${icon.src} is ${size}`);
    }
  });

  test('after one visit the page starts with the server stopped', async () => {
    const dir = siteCopy();
    let server = await serve(dir);
    const browser = await launch();
    try {
      const first = await openPage(browser, server.url);
      const { names, keys } = await cached(first);
      const files = readFileSync(join(dir, 'sw.js'), 'utf8').match(/const FILES = \[(.*)\];/)[1].split(',').length;
      assert.equal(names.length, 1);
      assert.equal(keys[0], files + 1, 'every file of the folder and the page\'s own address');
      await first.close();
      await server.close();
      server = null;
      const page = await openPage(browser, first.url().replace(/\?.*/, ''));
      assert.deepEqual((await pageState(page)).rows, reference('').rows);
      const none = await openPage(browser, `${first.url()}?files=none`);
      assert.equal((await pageState(none)).rows[0].trimEnd(), 'File not found in line 10000', 'any query is the same page');
    } finally {
      await browser.close();
      await server?.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });

  test('a new build\'s worker takes over with its own cache and drops the old one; "Start again" loads it', async () => {
    const dir = siteCopy();
    const server = await serve(dir);
    const browser = await launch();
    try {
      const page = await openPage(browser, server.url);
      const before = await cached(page);
      // The next build: another version, as any changed file gives it.
      const sw = join(dir, 'sw.js');
      writeFileSync(sw, readFileSync(sw, 'utf8').replace(/const VERSION = '([0-9a-f]+)'/, "const VERSION = 'next$1'"));
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const changed = new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
        await registration.update();
        await changed;
        const worker = navigator.serviceWorker.controller;
        while (worker.state !== 'activated') await new Promise((r) => worker.addEventListener('statechange', r, { once: true }));
      });
      const after = await cached(page);
      assert.equal(after.names.length, 1);
      assert.equal(after.names[0], before.names[0].replace('tarvo-', 'tarvo-next'));
      assert.match(await page.$eval('#status', (e) => e.textContent), /new version/);
      assert.equal(await page.$eval('#restart', (e) => e.hidden), false, '"Start again" is offered');
      await Promise.all([page.waitForNavigation(), page.click('#restart')]);
      await page.waitForFunction(() => window.tarvo !== undefined);
      await page.evaluate(() => window.tarvo.ready);
      assert.deepEqual((await pageState(page)).rows, reference('').rows, 'the new build runs, loaded whole');
    } finally {
      await browser.close();
      await server.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
