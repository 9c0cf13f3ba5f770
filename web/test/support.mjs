// What the page's tests share: the built folder served on the loopback
// address, the system's Chromium driven by puppeteer-core, key scripts typed
// as real key events, and the headless program's screens as the reference.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, existsSync } from 'node:fs';
import { createServer } from 'node:http';
import { createServer as createNetServer } from 'node:net';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

const here = new URL('.', import.meta.url).pathname;
// Set by the test driver (web/test/run); these defaults fit a build by hand.
export const sourceRoot = process.env.TARVO_SOURCE_DIR || resolve(here, '..', '..');
export const siteDir = process.env.TARVO_SITE_DIR || join(sourceRoot, 'build-web', 'site');
export const screenshotTool = process.env.TARVO_SCREENSHOT || join(sourceRoot, 'build', 'screenshot');
export const dataDir = join(sourceRoot, 'data');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// A TCP port free on this machine now, for a server a test starts.
export async function freePort() {
  const server = createNetServer();
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const { port } = server.address();
  await new Promise((ok) => server.close(ok));
  return port;
}

// Serves a folder on 127.0.0.1 at a free port, as any static web server would.
export async function serve(dir = siteDir) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    if (!file.startsWith(dir) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    res.end(readFileSync(file));
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  // Closed with every connection it has, so that a browser that crashed or
  // hung in the middle of a request keeps nothing waiting for it.
  const close = () => new Promise((ok) => {
    server.close(ok);
    server.closeAllConnections();
  });
  return { url: `http://127.0.0.1:${server.address().port}/`, close };
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set CHROMIUM');
}

// Headless Chromium with a fresh profile that makes no connections of its
// own, in a window of width by height CSS pixels at a zoom (its device
// pixels per CSS pixel, as a HiDPI screen or the browser's zoom give them).
export async function launch({ width = 1280, height = 800, zoom = 1 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'tarvo-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    `--window-size=${width},${height}`, `--force-device-scale-factor=${zoom}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir: profile, defaultViewport: null,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Every tone the page asks Web Audio for (frequency, start and stop on the
// audio clock), and how many audio contexts it has made.
function recordTones() {
  window.__tones = [];
  window.__contexts = 0;
  const Base = window.AudioContext;
  window.AudioContext = class extends Base {
    constructor(...args) {
      super(...args);
      window.__contexts++;
    }
  };
  const create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function createOscillator() {
    const osc = create.call(this);
    const tone = { hz: null, start: null, stop: null };
    window.__tones.push(tone);
    const start = osc.start.bind(osc);
    const stop = osc.stop.bind(osc);
    osc.start = (t = 0) => { tone.hz = osc.frequency.value; tone.start = t; start(t); };
    osc.stop = (t = 0) => { tone.stop = t; stop(t); };
    return osc;
  };
}

// A phone's screen as puppeteer emulates it (touch, a coarse pointer), of
// width by height CSS pixels.
export const phone = (width, height) => ({ width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2, isLandscape: width > height });

// A page with the program loaded and its first screen drawn (unless ready
// is false: then as soon as the page's script runs). viewport: puppeteer's
// viewport (phone(...)) in place of the window's size; prepare(page) runs
// before the page is loaded.
export async function openPage(browser, base, { query = '', viewport = null, ready = true, prepare = null } = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  await page.evaluateOnNewDocument(recordTones);
  page.on('pageerror', (e) => { page.lastError = e; });
  if (prepare) await prepare(page);
  await page.goto(base + query, { waitUntil: ready ? 'load' : 'domcontentloaded' });
  await page.waitForFunction(() => window.tarvo !== undefined);
  if (ready) await page.evaluate(() => window.tarvo.ready);
  return page;
}

// Holds back the module's files by ms, so that keys can be typed before the
// program is there (prepare of openPage).
export const slowModule = (ms) => async (page) => {
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (/tarvo\.(wasm|data|js)$/.test(new URL(request.url()).pathname)) setTimeout(() => request.continue(), ms);
    else request.continue();
  });
};

// For the tests of one describe block: the folder served and Chromium
// started before them (with launch's options), both stopped after them.
// withPage runs a test on a fresh page of the program and closes it after.
export function pageSession(options) {
  const session = {
    async withPage(run, pageOptions) {
      const page = await openPage(session.browser, session.server.url, pageOptions);
      try {
        return await run(page);
      } finally {
        await page.close();
      }
    },
  };
  before(async () => {
    session.server = await serve();
    session.browser = await launch(options);
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}

// Waits until the program has taken every key and waits for the next, or has ended.
export async function settle(page, timeout = 10000) {
  await page.waitForFunction(() => window.tarvo.idle(), { polling: 'raf', timeout });
  // One more frame, so what the program drew last is painted.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
}

// The page's task time (script, style, layout, paint) in milliseconds over a
// wait of the given length, as Chromium counts it.
export async function taskTime(page, ms) {
  const start = (await page.metrics()).TaskDuration;
  await new Promise((r) => setTimeout(r, ms));
  return ((await page.metrics()).TaskDuration - start) * 1000;
}

// Key names of the screenshot tool's key scripts as browser keys.
const named = {
  Enter: ['Enter'], Esc: ['Escape'], Escape: ['Escape'], Tab: ['Tab'], BS: ['Backspace'], Space: [' '],
  Up: ['ArrowUp'], Down: ['ArrowDown'], Left: ['ArrowLeft'], Right: ['ArrowRight'], Home: ['Home'],
  End: ['End'], PgUp: ['PageUp'], PgDn: ['PageDown'], Ins: ['Insert'], Del: ['Delete'],
  'C-Left': ['ArrowLeft', 'Control'], 'C-Right': ['ArrowRight', 'Control'], 'C-Home': ['Home', 'Control'],
  'C-End': ['End', 'Control'], 'C-PgDn': ['PageDown', 'Control'],
};
for (let n = 1; n <= 10; n++) named[`F${n}`] = [`F${n}`];
for (let c = 97; c <= 122; c++) named[`C-${String.fromCharCode(c)}`] = [String.fromCharCode(c), 'Control'];

// One key event as a keyboard gives it: in Chromium through the DevTools
// protocol, so that any character (° as well as a) arrives as a keydown with
// that key; in the other engines through their own page's pressKey
// (engines.mjs).
export async function press(page, key, modifiers = []) {
  if (page.pressKey) return page.pressKey(key, modifiers);
  const session = page.__cdp || (page.__cdp = await page.createCDPSession());
  const bits = { Alt: 1, Control: 2, Meta: 4, Shift: 8 };
  const mods = modifiers.reduce((m, name) => m | bits[name], 0);
  const printable = [...key].length === 1;
  const text = printable && !(mods & 2) ? key : undefined;
  const codes = {
    Enter: 13, Escape: 27, Tab: 9, Backspace: 8, ArrowUp: 38, ArrowDown: 40, ArrowLeft: 37, ArrowRight: 39,
    Home: 36, End: 35, PageUp: 33, PageDown: 34, Insert: 45, Delete: 46, ' ': 32, Pause: 19, Cancel: 3,
  };
  let vk = codes[key];
  if (vk === undefined && /^F\d+$/.test(key)) vk = 111 + Number(key.slice(1));
  if (vk === undefined && printable && /[a-z0-9]/i.test(key)) vk = key.toUpperCase().charCodeAt(0);
  const base = { modifiers: mods, key, windowsVirtualKeyCode: vk ?? 0 };
  await session.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', text, ...base });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...base });
}

// Types a key script of the screenshot tool (its tokens, <Name> and
// <Name*N>), at once or with a pause of pauseMs after each key (as a person
// types: the program waits for each key).
export async function typeScript(page, script, { pauseMs = 0 } = {}) {
  const pause = () => (pauseMs ? new Promise((r) => setTimeout(r, pauseMs)) : null);
  for (const token of script.split(/\s+/).filter(Boolean)) {
    const m = /^<([^*>]+)(?:\*(\d+))?>$/.exec(token);
    if (m) {
      const [key, ...mods] = named[m[1]] || (() => { throw new Error(`unknown key ${token}`); })();
      for (let i = 0; i < Number(m[2] || 1); i++) {
        await press(page, key, mods);
        await pause();
      }
    } else {
      for (const ch of token) {
        await press(page, ch);
        await pause();
      }
    }
  }
}

// What the program shows headless for the same keys: the screenshot tool's JSON.
export function reference(script, { dir = dataDir } = {}) {
  const out = execFileSync(screenshotTool, ['--dir', dir, '--keys', script, '--json'], {
    encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 28,
  });
  return JSON.parse(out);
}

// What the page shows: text, every cell, cursor, end.
export async function pageState(page) {
  return page.evaluate(() => {
    const cells = [];
    for (let r = 1; r <= 25; r++) {
      const row = [];
      for (let c = 1; c <= 80; c++) row.push(window.tarvo.cell(r, c));
      cells.push(row);
    }
    return { rows: window.tarvo.screenText(), cells, cursor: window.tarvo.cursor(), ended: window.tarvo.ended() };
  });
}

// The first differing cell of two screens, as a readable line, or null.
export function firstCellDifference(expected, actual) {
  for (let r = 0; r < 25; r++) {
    for (let c = 0; c < 80; c++) {
      const e = expected[r][c];
      const a = actual[r][c];
      if (e.ch !== a.ch || e.fg !== a.fg || e.bg !== a.bg || e.blink !== a.blink) {
        return `row ${r + 1}, column ${c + 1}: expected ${JSON.stringify(e)}, the page shows ${JSON.stringify(a)}`;
      }
    }
  }
  return null;
}

// Once the page is idle, it shows what the program shows headless after the
// same keys: the text, every cell, the cursor and the end.
export async function sameAsHeadless(page, keys, what, { dir = dataDir } = {}) {
  await settle(page);
  const expected = reference(keys, { dir });
  const shown = await pageState(page);
  assert.deepEqual(shown.rows, expected.rows, what);
  assert.equal(firstCellDifference(expected.cells, shown.cells), null, what);
  assert.deepEqual(shown.cursor, expected.cursor, `${what}: the cursor`);
  assert.equal(shown.ended, expected.status === null ? false : expected.status, `${what}: the end`);
}

// Pastes a text into the page as the browser does on Ctrl+V.
export async function pasteText(page, text) {
  await page.evaluate((t) => {
    const data = new DataTransfer();
    data.setData('text/plain', t);
    window.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

// A temporary folder of data files: the shipped ones with some replaced or removed.
export function dataFolder(replace = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'tarvo-data-'));
  execFileSync('cp', ['-r', `${dataDir}/.`, dir]);
  for (const [name, text] of Object.entries(replace)) {
    const file = join(dir, name);
    if (text === null) rmSync(file);
    else execFileSync('sh', ['-c', 'cat > "$1"', 'sh', file], { input: text });
  }
  return dir;
}

// Takes a screenshot as Chromium paints the page (device pixels) and keeps
// it decoded in the page as window.__shot; returns where the picture and the
// cells lie on it, in device pixels.
export async function capture(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (ch) => ch.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    window.__shot = ctx.getImageData(0, 0, bitmap.width, bitmap.height);
    // The cells lie under the text layer; the picture is the cells with the
    // border, two cell widths wide, round them.
    const dpr = window.devicePixelRatio;
    const r = document.getElementById('cells').getBoundingClientRect();
    const cells = { x: Math.round(r.left * dpr), y: Math.round(r.top * dpr), w: Math.round(r.width * dpr), h: Math.round(r.height * dpr) };
    const m = 2 * (cells.w / 80);
    const picture = { x: cells.x - m, y: cells.y - m, w: cells.w + 2 * m, h: cells.h + 2 * m };
    return { width: bitmap.width, height: bitmap.height, dpr, picture, cells };
  }, png);
}

// Uses data files of the user's own through the page's file picker and waits
// until the program has started again with them.
export async function useOwnFiles(page, paths) {
  await page.evaluate(() => { window.__before = window.tarvo.ready; });
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#load')]);
  await chooser.accept(paths);
  await page.waitForFunction(() => window.tarvo.ready !== window.__before);
  await page.evaluate(() => window.tarvo.ready);
}

// Where the picture lies, in CSS pixels: the cells' box on the stage (from
// the stage's scrolled origin), the cell height, the stage's size and how
// far it pans, the editable element that takes the keys, the text's size,
// and whether the page itself scrolls.
export async function stageGeometry(page) {
  return page.evaluate(() => {
    const stage = document.getElementById('stage');
    const s = stage.getBoundingClientRect();
    const onStage = (el) => {
      const r = el.getBoundingClientRect();
      return { x: r.left - s.left + stage.scrollLeft, y: r.top - s.top + stage.scrollTop, w: r.width, h: r.height };
    };
    const cells = onStage(document.getElementById('cells'));
    const root = document.scrollingElement;
    return {
      cells, cellHeight: cells.h / 25, cellWidth: cells.w / 80, dpr: window.devicePixelRatio,
      typing: onStage(document.getElementById('typing')),
      view: { x: stage.scrollLeft, y: stage.scrollTop, w: stage.clientWidth, h: stage.clientHeight },
      stage: { w: s.width, h: s.height, scrollW: stage.scrollWidth, scrollH: stage.scrollHeight, clientW: stage.clientWidth, clientH: stage.clientHeight },
      font: parseFloat(getComputedStyle(document.getElementById('cells')).fontSize),
      pageScrolls: root.scrollWidth > root.clientWidth || root.scrollHeight > root.clientHeight,
    };
  });
}

// Waits two frames, for a resize to be laid out and painted.
export const frames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// A copy of the built folder, so that a test can change the build in it.
export function siteCopy() {
  const dir = mkdtempSync(join(tmpdir(), 'tarvo-site-'));
  cpSync(siteDir, dir, { recursive: true });
  return dir;
}

// Waits until the page's worker controls it and its cache is complete.
export async function cached(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 200 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 25));
    const names = await caches.keys();
    const keys = await Promise.all(names.map(async (n) => (await (await caches.open(n)).keys()).length));
    return { names, keys };
  });
}
