// The page's performance figures, in headless Chromium on the loopback
// address: the size of the static folder (and gzipped), the time from the
// page's start to its first screen, from a key event to the frame that paints
// its answer, and the page's task time while the program waits. Prints one
// line per figure (run by bench/run through web/test/run bench).
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, openPage, press, serve, settle, siteDir, taskTime, typeScript } from './support.mjs';

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

// The folder as a web server sends it, file by file, plain and gzipped.
const files = readdirSync(siteDir).map((name) => {
  const bytes = readFileSync(join(siteDir, name));
  return { name, size: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
});
const total = files.reduce((a, f) => a + f.size, 0);
const gzip = files.reduce((a, f) => a + f.gzip, 0);
const biggest = files.sort((a, b) => b.size - a.size).slice(0, 3)
  .map((f) => `${f.name} ${kb(f.size)}/${kb(f.gzip)}`).join(', ');
console.log(`size|Static folder (plain / gzip)|${kb(total)} / ${kb(gzip)} (${biggest})`);

const server = await serve();
const browser = await launch();
try {
  // Page start (navigation) to the first screen painted; the load event for comparison.
  const first = [];
  const afterLoad = [];
  for (let i = 0; i < 10; i++) {
    const page = await openPage(browser, server.url);
    const [screen, load] = await page.evaluate(() => [
      performance.getEntriesByName('tarvo-first-screen')[0].startTime,
      performance.getEntriesByType('navigation')[0].loadEventStart,
    ]);
    first.push(screen);
    afterLoad.push(screen - load);
    await page.close();
  }
  console.log(`first|Page start to the first screen (median of 10)|${median(first).toFixed(1)} ms (${median(afterLoad).toFixed(1)} ms after the load event)`);

  // Arrow keys in the conversion menu: each moves the highlight. From the key
  // event to the start of the frame that shows the moved highlight.
  const page = await openPage(browser, server.url);
  await typeScript(page, 'x x x 1');
  await settle(page);
  await page.evaluate(() => {
    window.__latency = [];
    let pending = null;
    window.addEventListener('keydown', (e) => { pending = e.timeStamp; }, true);
    const look = () => {
      let s = '';
      for (let r = 3; r <= 19; r++) for (let c = 4; c <= 68; c += 17) s += window.tarvo.cell(r, c).bg;
      return s;
    };
    let last = look();
    const frame = (t) => {
      const now = look();
      if (now !== last && pending !== null) {
        window.__latency.push(t - pending);
        pending = null;
      }
      last = now;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  const moves = ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp'];
  for (let i = 0; i < 60; i++) {
    await press(page, moves[i % 4]);
    await page.waitForFunction((n) => window.__latency.length > n, {}, i);
  }
  const lat = await page.evaluate(() => window.__latency);
  const worst = Math.max(...lat);
  const within = lat.filter((x) => x <= 1000 / 60).length;
  console.log(`key|Key event to the frame painting it (60 moves)|median ${median(lat).toFixed(1)} ms, worst ${worst.toFixed(1)} ms, ${within} of ${lat.length} within 16.7 ms`);

  // Waiting at the main menu.
  await press(page, 'Escape');
  await settle(page);
  const idle = await openPage(browser, server.url);
  await typeScript(idle, 'x x x');
  await settle(idle);
  await new Promise((r) => setTimeout(r, 500));
  const used = await taskTime(idle, 5000);
  console.log(`idle|Page tasks while waiting 5 s at the main menu|${used.toFixed(2)} ms`);
} finally {
  await browser.close();
  await server.close();
}
