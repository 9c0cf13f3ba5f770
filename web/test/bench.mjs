// The page's performance figures, in headless Chromium on the loopback
// address: the size of the static folder (and gzipped), the time from the
// page's start to its first screen, from a key event to the frame that paints
// its answer, long pastes at the amount prompt against the headless program
// on the same keys, the page's task time while the program waits at each
// kind of wait, the first screen in Firefox and WebKitGTK against Chromium,
// and Lighthouse's performance score. Prints one line per figure (run by
// bench/run through web/test/run bench).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { ENGINES, enginePath, launchEngine } from './engines.mjs';
import { lighthouse } from './lighthouse.mjs';
import { dataDir, launch, openPage, press, screenshotTool, serve, settle, siteDir, taskTime, typeScript } from './support.mjs';

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

// A folder with a page of no more than a canvas and the script that paints
// 80x25 cells on it (a background and a character each, in the page's font
// and the cells' size), inline, so that its start is the least a page of the
// screen can take; it marks its first screen as the page does.
function bareCanvasPage() {
  const dir = mkdtempSync(join(tmpdir(), 'tarvo-bare-'));
  writeFileSync(join(dir, 'index.html'), `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>80x25 cells</title></head>
<body style="margin: 0; background: #2b2b2b"><canvas id="screen"></canvas>
<script>
const dpr = window.devicePixelRatio || 1;
const cw = Math.floor(Math.min(innerWidth * dpr / 84, innerHeight * dpr / 54));
const canvas = document.getElementById('screen');
canvas.width = 84 * cw;
canvas.height = 54 * cw;
canvas.style.width = (84 * cw / dpr) + 'px';
const ctx = canvas.getContext('2d', { alpha: false });
ctx.fillStyle = '#0000aa';
ctx.fillRect(0, 0, canvas.width, canvas.height);
ctx.font = (1.6 * cw) + 'px "DejaVu Sans Mono", monospace';
ctx.textAlign = 'center';
ctx.textBaseline = 'middle';
const text = 'TARVO ENGINEERING SOFTWARE  CONVERSION MENU  ';
for (let r = 0; r < 25; r++) {
  for (let c = 0; c < 80; c++) {
    const x = (c + 2) * cw;
    const y = (2 * r + 2) * cw;
    ctx.fillStyle = (r + c) % 7 ? '#0000aa' : '#aaaaaa';
    ctx.fillRect(x, y, cw, 2 * cw);
    ctx.fillStyle = '#aaaaaa';
    ctx.fillText(text[(r * 80 + c) % text.length], x + cw / 2, y + cw, cw);
  }
}
requestAnimationFrame(() => requestAnimationFrame(() => performance.mark('tarvo-first-screen')));
</script></body></html>
`);
  return dir;
}

// The folder as a web server sends it, file by file, plain and gzipped.
const files = readdirSync(siteDir, { recursive: true }).filter((name) => statSync(join(siteDir, name)).isFile()).map((name) => {
  const bytes = readFileSync(join(siteDir, name));
  return { name, size: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
});
const total = files.reduce((a, f) => a + f.size, 0);
const gzip = files.reduce((a, f) => a + f.gzip, 0);
const biggest = files.sort((a, b) => b.size - a.size).slice(0, 3)
  .map((f) => `${f.name} ${kb(f.size)}/${kb(f.gzip)}`).join(', ');
console.log(`size|Static folder (plain / gzip)|${kb(total)} / ${kb(gzip)} (${biggest})`);
const wasm = files.find((f) => f.name === 'tarvo.wasm');
console.log(`wasm|tarvo.wasm (Asyncify for the functions that can wait alone)|${wasm.size.toLocaleString('en')} bytes, ${(wasm.size / 1000).toFixed(1)} kB (goal: 180 kB or less)`);

const server = await serve();
const browser = await launch();
try {
  // Page start (navigation) to the first screen painted, on first visits (a
  // fresh context each: no cache, no worker), the load event for comparison;
  // beside it, visit for visit, a minimal page that paints 80x25 cells on a
  // canvas and marks its first screen the same way, in the frame after the
  // one that painted it. The page's first screen is the build's picture of
  // the program's first screen (tarvo-first-picture), painted with the
  // page's first frame; the program's own (tarvo-first-screen) replaces it,
  // byte for byte the same, once the module has loaded and run.
  const bare = bareCanvasPage();
  const bareServer = await serve(bare);
  const first = [];
  const program = [];
  const afterLoad = [];
  const bareFirst = [];
  try {
    for (let i = 0; i < 10; i++) {
      for (const [url, times] of [[server.url, first], [bareServer.url, bareFirst]]) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.goto(url, { waitUntil: 'load' });
        const [screen, picture, load] = await page.evaluate(async () => {
          const at = (name) => (performance.getEntriesByName(name)[0] || { startTime: null }).startTime;
          while (at('tarvo-first-screen') === null) await new Promise((r) => requestAnimationFrame(r));
          const replaced = performance.getEntriesByName('tarvo-picture-replaced')[0];
          if (replaced && !replaced.detail.identical) throw new Error('the program\'s first screen is not the picture');
          return [at('tarvo-first-screen'), at('tarvo-first-picture'), performance.getEntriesByType('navigation')[0].loadEventStart];
        });
        if (url === server.url) {
          if (picture === null) throw new Error('the page painted no picture of its first screen');
          times.push(Math.min(picture, screen));
          program.push(screen);
          afterLoad.push(screen - load);
        } else {
          times.push(screen);
        }
        await context.close();
      }
    }
  } finally {
    await bareServer.close();
    rmSync(bare, { recursive: true, force: true });
  }
  console.log(`first|Page start to the first screen (the build's picture of it)|${median(first).toFixed(1)} ms (median of 10 first visits)`);
  console.log(`program|The program's own first screen (replaces it byte for byte)|${median(program).toFixed(1)} ms (${median(afterLoad).toFixed(1)} ms after the load event)`);
  console.log(`bare|The same for a minimal page painting 80x25 cells on a canvas|${median(bareFirst).toFixed(1)} ms: the page's first screen ${(median(first) / median(bareFirst)).toFixed(2)}x (goal: 2x or less), the program's own ${(median(program) / median(bareFirst)).toFixed(2)}x`);

  // Arrow keys in the conversion menu: each moves the highlight. From the key
  // event to the end of the paint of the moved highlight (a <mark> in the
  // text layer, moved as the cells are painted), which the browser shows
  // with its next frame. The key's time is taken before the page's own
  // listener runs.
  const page = await openPage(browser, server.url, {
    prepare: (p) => p.evaluateOnNewDocument(() => {
      window.addEventListener('keydown', (e) => { window.__keyAt = e.timeStamp; }, true);
    }),
  });
  await typeScript(page, 'x x x 1');
  await settle(page);
  await page.evaluate(() => {
    window.__latency = [];
    new MutationObserver(() => {
      const at = window.__keyAt;
      if (at === null) return;
      window.__keyAt = null;
      window.__latency.push(performance.now() - at);
    }).observe(document.getElementById('cells'), { childList: true, subtree: true });
    window.__keyAt = null;
  });
  const moves = ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp'];
  for (let i = 0; i < 60; i++) {
    await press(page, moves[i % 4]);
    await page.waitForFunction((n) => window.__latency.length > n, {}, i);
    await new Promise((r) => setTimeout(r, 50));  // typed as a person types
  }
  const lat = await page.evaluate(() => window.__latency);
  const worst = Math.max(...lat);
  const within = lat.filter((x) => x <= 1000 / 60).length;
  console.log(`key|Key event to its answer painted (60 moves, 50 ms apart)|median ${median(lat).toFixed(1)} ms, worst ${worst.toFixed(1)} ms, ${within} of ${lat.length} within 16.7 ms`);

  await page.close();

  // Long pastes at the ACCELERATION amount prompt, then ESC: from the paste
  // to the frame that paints ESC's answer (the entry blanked), the paste
  // event's own time, and the longest task after it (tasks of 50 ms and
  // more are seen). The paste is 255 digits (a full entry) and
  // blanks, each refused with the error sound, which the headless program's
  // key script can say in a few words: <Space*N>.
  const prompt = 'x x x 1 <Enter> <Enter>';
  const full = '1234567890'.repeat(26).slice(0, 255);
  const headless = (script) => {
    const runs = [];
    for (let i = 0; i < 3; i++) {
      const start = process.hrtime.bigint();
      execFileSync(screenshotTool, ['--dir', dataDir, '--keys', script, '--text'], { stdio: ['ignore', 'ignore', 'ignore'] });
      runs.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    return median(runs);
  };
  const pasted = {};
  for (const size of [10, 100, 1024]) {
    const bytes = size * 1024;
    const p = await openPage(browser, server.url);
    await typeScript(p, prompt);
    await settle(p);
    await p.evaluate(() => {
      window.__tasks = [];
      new PerformanceObserver((list) => window.__tasks.push(...list.getEntries())).observe({ type: 'longtask' });
    });
    const [started, handled] = await p.evaluate((digits, length) => {
      const data = new DataTransfer();
      data.setData('text/plain', digits + ' '.repeat(length - digits.length));
      const t0 = performance.now();
      window.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      return [t0, performance.now()];
    }, full, bytes);
    await press(p, 'Escape');
    const [answered, longest] = await p.evaluate((after) => new Promise((resolve) => {
      const frame = (t) => (window.tarvo.idle()
        ? resolve([t, Math.max(0, ...window.__tasks.filter((e) => e.startTime > after).map((e) => e.duration))])
        : requestAnimationFrame(frame));
      requestAnimationFrame(frame);
    }), handled);
    const row = (await p.evaluate(() => window.tarvo.screenText()[20])).trimEnd();
    if (!/=>>$/.test(row)) throw new Error(`ESC after the paste left the entry: ${row.slice(0, 60)}`);
    await p.close();
    const page_ms = answered - started;
    const headless_ms = headless(`${prompt} ${full} <Space*${bytes - full.length}> <Esc>`);
    pasted[size] = page_ms;
    const label = size === 1024 ? '1 MB' : `${size} kB`;
    console.log(`paste${size}|A ${label} paste at the amount prompt, then ESC|${page_ms.toFixed(0)} ms to ESC's answer (headless ${headless_ms.toFixed(0)} ms, ${(page_ms / headless_ms).toFixed(1)}x; the paste event ${(handled - started).toFixed(0)} ms, ${longest > 0 ? `the longest task after it ${longest.toFixed(0)} ms` : 'no task after it of 50 ms or more'})`);
  }
  console.log(`pasteratio|100 kB paste against a 10 kB one|${(pasted[100] / pasted[10]).toFixed(1)}x`);

  // Waiting at each kind of wait: menus, a prompt with its blinking cursor,
  // a catalog page, the ended program.
  const waits = [['the main menu', 'x x x'], ['the conversion menu', 'x x x 1'], ['the amount prompt', prompt],
    ['a catalog page', 'x x x 2 1'], ['the exit screen', 'x x x <Esc>']];
  const idle = [];
  for (const [name, keys] of waits) {
    const p = await openPage(browser, server.url);
    await typeScript(p, keys);
    await settle(p);
    await new Promise((r) => setTimeout(r, 500));
    idle.push(`${name} ${(await taskTime(p, 5000)).toFixed(1)}`);
    await p.close();
  }
  console.log(`idle|Page tasks while waiting 5 s (ms)|${idle.join(', ')}`);
} finally {
  await browser.close();
  await server.close();
}

// The first screen in each engine there is, on first visits (nothing cached,
// no service worker): the time from the page's start to the program's own
// first screen painted (window.tarvo.ready), the median of five, each
// engine against Chromium.
{
  const firstScreens = {};
  const served = await serve();
  try {
    for (const engine of ENGINES) {
      if (!enginePath(engine)) continue;
      const engineBrowser = await launchEngine(engine);
      try {
        const times = [];
        for (let i = 0; i < 5; i++) {
          const page = await engineBrowser.firstVisit();
          await page.goto(served.url);
          await page.waitForFunction(() => window.tarvo !== undefined);
          times.push(await page.evaluate(async () => {
            await window.tarvo.ready;
            return performance.getEntriesByName('tarvo-first-screen')[0].startTime;
          }));
          await page.close();
        }
        firstScreens[engine] = median(times);
      } finally {
        await engineBrowser.close();
      }
    }
  } finally {
    await served.close();
  }
  const names = { chromium: 'Chromium', firefox: 'Firefox ESR', webkit: 'WebKitGTK' };
  const base = firstScreens.chromium;
  const shown = Object.entries(firstScreens).map(([engine, ms]) => `${names[engine]} ${ms.toFixed(0)} ms${engine === 'chromium' ? '' : ` (${(ms / base).toFixed(2)}x)`}`);
  console.log(`engines|The program's first screen in each engine, first visits (median of 5; goal: within 2x of Chromium)|${shown.join(', ')}`);
}

// Lighthouse, mobile, default settings, the folder served by Python's server.
const { categories, audits } = await lighthouse();
const score = (id) => categories[id].toFixed(2);
console.log(`lighthouse|Lighthouse 12.2.3, mobile (performance, a11y, best practices, SEO)|${score('performance')}, ${score('accessibility')}, ${score('best-practices')}, ${score('seo')}`);
const shown = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index']
  .map((id) => `${{ 'first-contentful-paint': 'FCP', 'largest-contentful-paint': 'LCP', 'total-blocking-time': 'TBT', 'cumulative-layout-shift': 'CLS', 'speed-index': 'SI' }[id]} ${audits[id].displayValue}`);
console.log(`lighthousefigures|Lighthouse's simulated figures|${shown.join(', ')}`);
