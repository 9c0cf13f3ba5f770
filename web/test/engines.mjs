// The three browser engines the page is tested in, behind one small API:
// Chromium and Firefox ESR through puppeteer-core (Firefox over WebDriver
// BiDi), WebKitGTK through Debian's WebKitWebDriver under xvfb-run, spoken
// to in plain WebDriver over HTTP by the client below. A page of any engine
// has evaluate(fn, ...args), waitForFunction(fn, {timeout}, ...args),
// goto(url), url(), screenshot({encoding: 'base64'}), setViewport({width,
// height}), pressKey(key, modifiers) (KeyboardEvent.key names) and close(),
// as puppeteer's pages have them, so the shared helpers of support.mjs
// drive any of them.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import puppeteer from 'puppeteer-core';
import { freePort, launch } from './support.mjs';

export const ENGINES = ['chromium', 'firefox', 'webkit'];

// Whether an error says that the browser's web process crashed or hung
// under the page (WebKitGTK's, seen once in a hundred runs on a loaded
// machine), rather than that the page did something wrong: the session
// deleted for it, a script's answer lost with the process, a command that
// failed without a word.
export function browserCrashed(error) {
  return /page crash or hang|Could not parse script result|invalid session id|unknown error: $/.test(
    String(error?.message ?? error));
}

// The program an engine needs, or null where it is missing.
export function enginePath(engine) {
  const which = (names) => {
    for (const name of names) {
      try {
        return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      } catch {
        // not this one
      }
    }
    return null;
  };
  if (engine === 'chromium') return process.env.CHROMIUM || which(['chromium', 'chromium-browser']);
  if (engine === 'firefox') return process.env.FIREFOX || which(['firefox-esr', 'firefox']);
  if (engine === 'webkit') return which(['xvfb-run']) && which(['WebKitWebDriver']) && miniBrowser();
  throw new Error(`no engine ${engine}`);
}

// WebKitGTK's own small browser, which WebKitWebDriver drives.
function miniBrowser() {
  if (process.env.WEBKIT_MINIBROWSER) return process.env.WEBKIT_MINIBROWSER;
  for (const lib of ['/usr/lib', '/usr/libexec']) {
    if (!existsSync(lib)) continue;
    for (const dir of [lib, ...readdirSync(lib).map((d) => `${lib}/${d}`)]) {
      for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
        const path = `${dir}/${version}/MiniBrowser`;
        if (existsSync(path)) return path;
      }
    }
  }
  return null;
}

// A browser of the engine with a window of width by height CSS pixels:
// {engine, newPage(), firstVisit(), close()}; firstVisit() is a page with
// nothing kept from before (no cache, no service worker), which its close()
// throws away.
export async function launchEngine(engine, { width = 1280, height = 800 } = {}) {
  if (engine === 'chromium') {
    const browser = await launch({ width, height });
    return {
      engine, newPage: () => browser.newPage(), firstVisit: () => contextPage(browser), close: () => browser.close(), browser,
    };
  }
  if (engine === 'firefox') {
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: enginePath('firefox'), headless: true, defaultViewport: { width, height },
      extraPrefsFirefox: { 'network.dns.disableIPv6': true, 'dom.serviceWorkers.testing.enabled': true },
    });
    const withKeys = async (page) => {
      await page.setViewport({ width, height });
      page.pressKey = async (key, modifiers = []) => {
        for (const m of modifiers) await page.keyboard.down(m);
        await page.keyboard.press(key);
        for (const m of [...modifiers].reverse()) await page.keyboard.up(m);
      };
      return page;
    };
    return {
      engine,
      newPage: async () => withKeys(await browser.newPage()),
      firstVisit: async () => withKeys(await contextPage(browser)),
      close: () => browser.close(),
      browser,
    };
  }
  if (engine === 'webkit') {
    // One window for the pages, each page loaded afresh in it (a window of
    // its own for each would start a browser each time); WebKitWebDriver
    // drives one window at a time, so a first visit's window replaces it.
    const driver = await WebDriver.start();
    let window = null;
    return {
      engine,
      async newPage() {
        window = window || await driver.session();
        await window.goto('about:blank');
        await window.setViewport({ width, height });
        return Object.assign(Object.create(window), { close: async () => {} });
      },
      async firstVisit() {
        await window?.close();
        window = null;
        const page = await driver.session();
        await page.setViewport({ width, height });
        return page;
      },
      // After the browser's web process crashed: the next page comes in a new window.
      async forgetWindow() {
        await window?.close().catch(() => {});
        window = null;
      },
      close: () => driver.close(),
    };
  }
  throw new Error(`no engine ${engine}`);
}

// A page in a browser context of its own, closed with it.
async function contextPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const close = page.close.bind(page);
  page.close = async () => {
    await close();
    await context.close();
  };
  return page;
}

// WebKitWebDriver on an X server of its own (xvfb-run), stopped with it.
class WebDriver {
  static async start() {
    const port = await freePort();
    const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 1920x1200x24 -nolisten tcp', 'WebKitWebDriver', `--port=${port}`],
      { stdio: 'ignore', detached: true });
    const driver = new WebDriver(`http://127.0.0.1:${port}`, child);
    for (let i = 0; i < 200; i++) {
      try {
        const status = await driver.call('GET', '/status');
        if (status.ready) return driver;
      } catch {
        // not listening yet
      }
      await new Promise((r) => setTimeout(r, 50));
    }
    driver.close();
    throw new Error('WebKitWebDriver did not start');
  }

  constructor(base, child) {
    this.base = base;
    this.child = child;
    this.sessions = new Set();
  }

  // One command; none takes more than two minutes (a script's own time-out is shorter).
  async call(method, path, body) {
    const response = await fetch(this.base + path, {
      method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(120000),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${answer.value?.error}: ${answer.value?.message}`);
    return answer.value;
  }

  // A fresh browser window with a profile of its own. A browser that does
  // not answer within a minute (seen once on a loaded machine) is given up
  // for a second one.
  async session() {
    const start = () => this.call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] } } },
    });
    const first = start();
    first.catch(() => {});
    let timer;
    const late = new Promise((r) => { timer = setTimeout(r, 60000); });
    let sessionId;
    try {
      ({ sessionId } = await Promise.race([first, late]) ?? await start());
    } finally {
      clearTimeout(timer);
    }
    const page = new WebDriverPage(this, sessionId);
    this.sessions.add(page);
    return page;
  }

  async close() {
    for (const page of this.sessions) await page.close().catch(() => {});
    try {
      process.kill(-this.child.pid, 'SIGTERM');
    } catch {
      // gone already
    }
    this.child.unref();
  }
}

// WebDriver's keys for the KeyboardEvent.key names the tests use.
const WEBDRIVER_KEYS = {
  Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Backspace: '\uE003', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', Home: '\uE011', End: '\uE010', PageUp: '\uE00E', PageDown: '\uE00F',
  Insert: '\uE016', Delete: '\uE017', Pause: '\uE00B', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Meta: '\uE03D',
};
for (let n = 1; n <= 12; n++) WEBDRIVER_KEYS[`F${n}`] = String.fromCharCode(0xE031 + n - 1);

// One window of a WebDriver session, with the page methods the tests use.
class WebDriverPage {
  constructor(driver, id) {
    this.driver = driver;
    this.id = id;
    this.closed = false;
  }

  call(method, path, body) {
    return this.driver.call(method, `/session/${this.id}${path}`, body);
  }

  async goto(url) {
    this.currentUrl = url;
    await this.call('POST', '/url', { url });
  }

  url() {
    return this.currentUrl;
  }

  // Runs fn(...args) in the page and gives its value (awaited when it is a promise).
  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn.toString()}).apply(null, Array.from(arguments).slice(0, -1)))
        .then((value) => done({ value: value === undefined ? null : value }), (e) => done({ error: String(e && e.stack || e) }));`;
    const answer = await this.call('POST', '/execute/async', { script, args });
    if (answer && answer.error) throw new Error(answer.error);
    return answer.value;
  }

  // Resolves once fn(...args) is true in the page, looked at every frame.
  async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
    await this.call('POST', '/timeouts', { script: timeout + 5000 });
    const waited = await this.evaluate(async (source, within, values) => {
      const test = new Function(`return (${source}).apply(null, arguments);`);
      const until = performance.now() + within;
      for (;;) {
        if (await test(...values)) return true;
        if (performance.now() > until) return false;
        await new Promise((r) => requestAnimationFrame(r));
      }
    }, fn.toString(), timeout, args);
    if (!waited) throw new Error(`timed out after ${timeout} ms waiting for ${fn}`);
  }

  async screenshot() {
    return this.call('GET', '/screenshot');
  }

  // Sizes the window so that its page is width by height CSS pixels.
  async setViewport({ width, height }) {
    for (let i = 0; i < 3; i++) {
      const [w, h] = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
      if (w === width && h === height) return;
      const rect = await this.call('GET', '/window/rect');
      await this.call('POST', '/window/rect', { width: rect.width + width - w, height: rect.height + height - h });
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  async pressKey(key, modifiers = []) {
    const value = (k) => WEBDRIVER_KEYS[k] || k;
    const actions = [
      ...modifiers.map((m) => ({ type: 'keyDown', value: value(m) })),
      { type: 'keyDown', value: value(key) }, { type: 'keyUp', value: value(key) },
      ...[...modifiers].reverse().map((m) => ({ type: 'keyUp', value: value(m) })),
    ];
    await this.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    await this.call('DELETE', '/actions');
  }

  // The mouse as puppeteer's page.mouse gives it, in CSS pixels of the
  // viewport: moves (in steps), the first button down and up, a click.
  get mouse() {
    const pointer = async (actions) => {
      await this.call('POST', '/actions', {
        actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
      });
    };
    const at = (x, y) => ({ type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y), duration: 0 });
    const page = this;
    return {
      async move(x, y, { steps = 1 } = {}) {
        const moves = [];
        const from = page.mousePlace || { x, y };
        for (let i = 1; i <= steps; i++) moves.push(at(from.x + ((x - from.x) * i) / steps, from.y + ((y - from.y) * i) / steps));
        page.mousePlace = { x, y };
        await pointer(moves);
      },
      down: () => pointer([{ type: 'pointerDown', button: 0 }]),
      up: () => pointer([{ type: 'pointerUp', button: 0 }]),
      async click(x, y) {
        page.mousePlace = { x, y };
        await pointer([at(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
      },
    };
  }

  async close() {
    if (this.closed) return;
    this.closed = true;
    this.driver.sessions.delete(this);
    await this.call('DELETE', '');
  }
}
