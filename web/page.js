// The page around the program: paints the screen the module hands over, takes
// the key events in, plays the tones, and offers window.tarvo to tests and
// automation. Glyphs, glyph shapes, colours and the key map all come from the
// module (the program's own tables); what the screen holds is the program's alone.
import createTarvo from './tarvo.js';

const ROWS = 25;
const COLS = 80;
const HEADER = 5;         // border, cursor shown, cursor shape, cursor row, cursor column
const BORDER_CELLS = 2;   // the border is two cell widths wide on every side
// The PC's blink: the cursor changes every 8 frames of 70 Hz, blinking text every 16.
const CURSOR_HALF_PERIOD_MS = 8000 / 70;
const FONTS = '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, monospace';

const params = new URLSearchParams(location.search);
const $ = (id) => document.getElementById(id);

// ---------------------------------------------------------------- screen

class ScreenView {
  constructor(canvas, cells) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.cellsEl = cells;
    this.tables = null;  // from the module: glyphs, shapes, palette
    this.drawn = new Uint8Array(ROWS * COLS * 4);
    this.border = 0;
    this.cursor = { shown: false, shape: 0, row: 1, col: 1 };
    this.cursorOn = true;   // the blink phases
    this.textOn = true;
    this.ticks = 0;
    this.timer = null;
    this.blinking = 0;      // how many cells blink
    this.rows = [];
    for (let r = 0; r < ROWS; r++) {
      const row = document.createElement('div');
      row.textContent = ' '.repeat(COLS);
      this.rows.push(row);
      cells.appendChild(row);
    }
    this.reset();
  }

  // The console's start state: blank light grey on black, black border, no cursor.
  reset() {
    for (let i = 0; i < ROWS * COLS; i++) this.drawn.set([32, 7, 0, 0], i * 4);
    for (const row of this.rows) row.textContent = ' '.repeat(COLS);
    this.border = 0;
    this.cursor = { shown: false, shape: 0, row: 1, col: 1 };
    this.blinking = 0;
    this.updateTimer();
    if (this.size) this.paintAll();
  }

  // Sizes the picture to the stage, whose canvas is `width` by `height`
  // device pixels: cells twice as tall as wide on whole device pixels, the
  // border two cell widths all round, the picture in the middle. The canvas
  // covers the whole stage, so every pixel of it is one device pixel.
  layout(width, height) {
    const dpr = window.devicePixelRatio || 1;
    const cw = Math.max(4, Math.floor(Math.min(width / (COLS + 2 * BORDER_CELLS),
                                               height / (2 * ROWS + 2 * BORDER_CELLS))));
    const ch = 2 * cw;
    const m = BORDER_CELLS * cw;
    const w = COLS * cw + 2 * m;
    const h = ROWS * ch + 2 * m;
    const ox = Math.max(0, Math.floor((width - w) / 2));
    const oy = Math.max(0, Math.floor((height - h) / 2));
    this.size = { dpr, cw, ch, m, w, h, ox, oy, width, height };
    this.canvas.width = width;
    this.canvas.height = height;
    const cells = this.cellsEl.style;
    cells.left = `${(ox + m) / dpr}px`;
    cells.top = `${(oy + m) / dpr}px`;
    cells.width = `${(COLS * cw) / dpr}px`;
    cells.height = `${(ROWS * ch) / dpr}px`;
    // The text's characters one cell apart: the font's advance, spaced out to the cell.
    const fontSize = (0.8 * ch) / dpr;
    cells.fontSize = `${fontSize}px`;
    cells.lineHeight = `${ch / dpr}px`;
    this.ctx.font = `${fontSize}px ${FONTS}`;
    cells.letterSpacing = `${cw / dpr - this.ctx.measureText('M').width}px`;
    this.font = `${Math.round(0.8 * ch)}px ${FONTS}`;
    this.ctx.fillStyle = getComputedStyle(document.body).backgroundColor;  // the page around the picture
    this.ctx.fillRect(0, 0, width, height);
    this.paintAll();
  }

  // Takes a screen from the module and paints what changed at once.
  show(bytes) {
    const border = bytes[0];
    const cursor = { shown: bytes[1] === 1, shape: bytes[2], row: bytes[3], col: bytes[4] };
    let blinking = 0;
    const changed = [];
    const textChanged = new Set();
    for (let i = 0; i < ROWS * COLS; i++) {
      const at = HEADER + i * 4;
      const o = i * 4;
      if (bytes[at + 3]) blinking++;
      if (bytes[at] !== this.drawn[o] || bytes[at + 1] !== this.drawn[o + 1] ||
          bytes[at + 2] !== this.drawn[o + 2] || bytes[at + 3] !== this.drawn[o + 3]) {
        if (bytes[at] !== this.drawn[o]) textChanged.add(Math.floor(i / COLS));
        this.drawn.set(bytes.subarray(at, at + 4), o);
        changed.push(i);
      }
    }
    for (const r of textChanged) {
      let text = '';
      for (let c = 0; c < COLS; c++) text += this.tables.glyphs[this.drawn[(r * COLS + c) * 4]];
      this.rows[r].textContent = text;
    }
    this.blinking = blinking;
    const old = this.cursor;
    const cursorMoved = old.shown !== cursor.shown || old.shape !== cursor.shape ||
                        old.row !== cursor.row || old.col !== cursor.col;
    this.cursor = cursor;
    if (cursorMoved) this.cursorOn = true;  // a cursor that moves shows at once
    const borderChanged = border !== this.border;
    this.border = border;
    this.updateTimer();
    if (!this.size) return;  // painted whole once the canvas has its size
    if (borderChanged) this.paintBorder();
    for (const i of changed) this.paintCell(i);
    if (cursorMoved) {
      if (old.shown) this.paintCell(this.index(old.row, old.col));
      if (cursor.shown) this.paintCell(this.index(cursor.row, cursor.col));
    }
  }

  index(row, col) {
    return (Math.min(Math.max(row, 1), ROWS) - 1) * COLS + (Math.min(Math.max(col, 1), COLS) - 1);
  }

  paintAll() {
    if (!this.size || !this.tables) return;
    this.paintBorder();
    for (let i = 0; i < ROWS * COLS; i++) this.paintCell(i);
  }

  paintBorder() {
    const { w, h, m, ox, oy } = this.size;
    const ctx = this.ctx;
    ctx.fillStyle = this.tables.palette[this.border];
    ctx.fillRect(ox, oy, w, m);
    ctx.fillRect(ox, oy + h - m, w, m);
    ctx.fillRect(ox, oy + m, m, h - 2 * m);
    ctx.fillRect(ox + w - m, oy + m, m, h - 2 * m);
  }

  // One cell: background, then the glyph (as shape or from the font) unless
  // it blinks and is in its dark phase, then the cursor when it is here.
  paintCell(i) {
    const { cw, ch, m, ox, oy } = this.size;
    const ctx = this.ctx;
    const t = this.tables;
    const code = this.drawn[i * 4];
    const fg = t.palette[this.drawn[i * 4 + 1]];
    const bg = t.palette[this.drawn[i * 4 + 2]];
    const blink = this.drawn[i * 4 + 3] === 1;
    const x = ox + m + (i % COLS) * cw;
    const y = oy + m + Math.floor(i / COLS) * ch;
    ctx.fillStyle = bg;
    ctx.fillRect(x, y, cw, ch);
    if (!blink || this.textOn) {
      ctx.fillStyle = fg;
      const shape = t.shapes[code];
      if (shape && shape.bands !== undefined) {
        this.paintBands(shape.bands, x, y);
      } else if (shape && shape.block) {
        const [bx, by, bw, bh, opacity] = shape.block;
        ctx.globalAlpha = opacity;
        const x0 = Math.round(bx * cw), y0 = Math.round(by * ch);
        ctx.fillRect(x + x0, y + y0, Math.round((bx + bw) * cw) - x0, Math.round((by + bh) * ch) - y0);
        ctx.globalAlpha = 1;
      } else if (t.glyphs[code] !== ' ') {
        ctx.save();
        ctx.beginPath();
        ctx.rect(x, y, cw, ch);
        ctx.clip();
        ctx.font = this.font;
        ctx.textAlign = 'center';
        ctx.textBaseline = 'middle';
        ctx.fillText(t.glyphs[code], x + cw / 2, y + ch / 2, cw);
        ctx.restore();
      }
    }
    const c = this.cursor;
    if (c.shown && this.cursorOn && this.index(c.row, c.col) === i) {
      ctx.fillStyle = fg;
      if (c.shape === 1) {
        ctx.fillRect(x, y + ch / 2, cw, ch / 2);
      } else {
        const line = Math.max(1, Math.round(ch / 8));
        ctx.fillRect(x, y + ch - line - Math.round(ch / 16), cw, line);
      }
    }
  }

  // A box-drawing glyph on its 5 by 5 bands: the middle three are one stroke
  // wide and placed alike in every cell, so lines meet their neighbours.
  paintBands(bands, x, y) {
    const { cw, ch } = this.size;
    const s = Math.max(1, Math.round(cw / 8));
    const a = Math.floor((cw - s) / 2);
    const b = Math.floor((ch - s) / 2);
    const xs = [0, a - s, a, a + s, a + 2 * s, cw];
    const ys = [0, b - s, b, b + s, b + 2 * s, ch];
    for (let r = 0; r < 5; r++) {
      for (let c = 0; c < 5; c++) {
        if ((bands >> (r * 5 + c)) & 1) {
          this.ctx.fillRect(x + xs[c], y + ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r]);
        }
      }
    }
  }

  // The blink timer runs only while something blinks.
  updateTimer() {
    const needed = this.blinking > 0 || this.cursor.shown;
    if (needed && this.timer === null) {
      this.timer = setInterval(() => this.tick(), CURSOR_HALF_PERIOD_MS);
    } else if (!needed && this.timer !== null) {
      clearInterval(this.timer);
      this.timer = null;
      this.cursorOn = this.textOn = true;
    }
  }

  tick() {
    if (!this.size) return;
    this.ticks++;
    this.cursorOn = !this.cursorOn;
    if (this.ticks % 2 === 0) {
      this.textOn = !this.textOn;
      for (let i = 0; i < ROWS * COLS; i++) if (this.drawn[i * 4 + 3]) this.paintCell(i);
    }
    if (this.cursor.shown) this.paintCell(this.index(this.cursor.row, this.cursor.col));
  }

  // What the page shows, for window.tarvo.
  text() {
    return this.rows.map((row) => row.textContent);
  }

  cell(row, col) {
    const i = (row - 1) * COLS + (col - 1);
    if (!(row >= 1 && row <= ROWS && col >= 1 && col <= COLS)) throw new RangeError('row 1-25, column 1-80');
    return {
      ch: this.rows[row - 1].textContent[col - 1],
      fg: this.tables.palette[this.drawn[i * 4 + 1]],
      bg: this.tables.palette[this.drawn[i * 4 + 2]],
      blink: this.drawn[i * 4 + 3] === 1,
    };
  }
}

// ---------------------------------------------------------------- sound

// The page's memory of the mute toggle; a browser that keeps no storage for it forgets it.
const remembered = {
  get(key) {
    try { return localStorage.getItem(key); } catch { return null; }
  },
  set(key, value) {
    try { localStorage.setItem(key, value); } catch { /* not kept */ }
  },
};

class Speaker {
  constructor() {
    this.context = null;
    this.muted = remembered.get('tarvo-muted') === '1';
    this.lastStart = 0;
    this.lastStop = 0;
  }

  // Browsers let a page make sound only after a gesture: the first key starts it.
  wake() {
    if (this.muted) return;
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
    }
    if (this.context.state === 'suspended') this.context.resume();
  }

  // A square tone like the PC speaker's; delay counts from the start of the
  // sound's first tone, so the tones of one sound follow without a gap. The
  // program has waited for the tone before on its own clock; the audio clock
  // moves in steps, so a tone is also kept from starting before the last ends.
  tone(hz, delay, seconds) {
    if (this.muted || !this.context) return;
    const ctx = this.context;
    const start = delay > 0 ? this.lastStart + delay : Math.max(ctx.currentTime, this.lastStop);
    if (delay === 0) this.lastStart = start;
    this.lastStop = start + seconds;
    const osc = ctx.createOscillator();
    const gain = ctx.createGain();
    osc.type = 'square';
    osc.frequency.value = hz;
    gain.gain.value = 0.06;
    osc.connect(gain).connect(ctx.destination);
    osc.start(start);
    osc.stop(start + seconds);
  }

  setMuted(muted) {
    this.muted = muted;
    remembered.set('tarvo-muted', muted ? '1' : '0');
    if (muted && this.context) this.context.suspend();
    if (!muted) this.wake();
  }
}

// ---------------------------------------------------------------- the program

const view = new ScreenView($('picture'), $('cells'));
const speaker = new Speaker();

let run = null;           // the running module and its keys
let userFiles = [];       // [{name, bytes}] the user loaded, written over the shipped ones
let readyPromise = null;

// A fresh module: the program starts from the beginning with its files.
function start() {
  view.reset();
  setStatus('Starting…');
  $('restart').hidden = true;
  // keys: {key: extended * 256 + code, time: of the key event} not yet taken.
  const thisRun = { module: null, keys: [], keyTime: 0, wake: null, waiting: false, ended: null, firstShow: true };
  run = thisRun;
  let resolveReady;
  readyPromise = new Promise((resolve) => { resolveReady = resolve; });
  const page = {
    show(bytes) {
      if (run !== thisRun) return;
      if (!view.tables) {
        view.tables = JSON.parse(thisRun.module.UTF8ToString(thisRun.module._tarvo_drawing_tables()));
        view.paintAll();
      }
      view.show(bytes);
      if (thisRun.firstShow) {
        thisRun.firstShow = false;
        const own = userFiles.length ? ` with your files: ${userFiles.map((f) => f.name).join(', ')}` : '';
        setStatus(`Running${own}. Keys go to the program; select text with the mouse to copy it.`);
        requestAnimationFrame(() => requestAnimationFrame(() => {
          performance.mark('tarvo-first-screen');
          resolveReady();
        }));
      }
    },
    takeKey() {
      if (!thisRun.keys.length) return -1;
      const { key, time } = thisRun.keys.shift();
      thisRun.keyTime = time;
      return key;
    },
    keyTime() {
      return thisRun.keyTime;
    },
    keyArrived() {
      return new Promise((resolve) => {
        thisRun.waiting = true;
        thisRun.wake = () => {
          thisRun.waiting = false;
          thisRun.wake = null;
          resolve();
        };
      });
    },
    tone(hz, delay, seconds) {
      if (run === thisRun) speaker.tone(hz, delay, seconds);
    },
    ended(status) {
      thisRun.ended = status;
      if (run !== thisRun) return;
      setStatus(`The program has ended (exit status ${status}).`);
      $('restart').hidden = false;
      if (thisRun.firstShow) resolveReady();
    },
  };
  // The options become the module itself: the runtime's calls land on it.
  const module = {
    page,
    noExitRuntime: true,
    onRuntimeInitialized() {
      prepareFiles(module.FS);
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  thisRun.module = module;
  createTarvo(module).catch((error) => {
    if (run === thisRun) setStatus(`The program could not be loaded: ${error}`);
  });
}

// The data files in the current folder as the page was asked to have them:
// ?files=none leaves none; the user's own files replace the shipped ones of
// the same name (letter case aside).
function prepareFiles(FS) {
  const cwd = FS.cwd();
  const names = FS.readdir(cwd).filter((n) => n !== '.' && n !== '..' &&
    FS.isFile(FS.stat(`${cwd}/${n}`).mode));
  if (params.get('files') === 'none') {
    for (const n of names) FS.unlink(`${cwd}/${n}`);
    return;
  }
  for (const file of userFiles) {
    for (const n of names) {
      if (n.toUpperCase() === file.name.toUpperCase()) FS.unlink(`${cwd}/${n}`);
    }
    FS.writeFile(`${cwd}/${file.name}`, file.bytes);
  }
}

function setStatus(text) {
  $('status').textContent = text;
}

function modifiers(e) {
  return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0) |
         (e.getModifierState && e.getModifierState('AltGraph') ? 16 : 0);
}

// The PC key for a key name or character, as extended * 256 + code, or -1.
function pcKey(key, mods) {
  const m = run.module;
  m.stringToUTF8(key, m._tarvo_key_text(), 64);
  return m._tarvo_browser_key(mods);
}

function deliver(packed, time = performance.now()) {
  run.keys.push({ key: packed, time });
  if (run.wake) run.wake();
}

// Whether the program has drawn its first screen and not yet ended: the keys are its.
function running() {
  return run && !run.firstShow && run.ended === null;
}

// Every key that has a PC code goes to the program and not to the browser;
// Ctrl+C while text is selected copies it instead.
window.addEventListener('keydown', (e) => {
  if (!running() || e.isComposing) return;
  if (e.ctrlKey && !e.altKey && (e.key === 'c' || e.key === 'C') && String(window.getSelection()).length > 0) return;
  const packed = pcKey(e.key, modifiers(e));
  if (packed < 0) return;
  e.preventDefault();
  e.stopPropagation();
  speaker.wake();
  deliver(packed, e.timeStamp);
}, true);

// A paste types its text: each line end one Enter.
window.addEventListener('paste', (e) => {
  if (!running()) return;
  const text = e.clipboardData ? e.clipboardData.getData('text') : '';
  e.preventDefault();
  for (const ch of text.replace(/\r\n?/g, '\n')) {
    const key = ch === '\n' ? 'Enter' : ch === '\t' ? 'Tab' : ch;
    const packed = pcKey(key, 0);
    if (packed >= 0) deliver(packed);
  }
});

// ---------------------------------------------------------------- the bar

function showMute() {
  $('mute').textContent = speaker.muted ? 'Sound: off' : 'Sound: on';
  $('mute').setAttribute('aria-pressed', speaker.muted ? 'true' : 'false');
}
$('mute').addEventListener('click', (e) => {
  speaker.setMuted(!speaker.muted);
  showMute();
  e.currentTarget.blur();
});
showMute();

$('restart').addEventListener('click', (e) => {
  e.currentTarget.blur();
  start();
});

async function useFiles(fileList) {
  const list = [...fileList];  // the input's list empties when the input is reset
  const files = [];
  for (const f of list) files.push({ name: f.name, bytes: new Uint8Array(await f.arrayBuffer()) });
  if (!files.length) return;
  const kept = userFiles.filter((u) => !files.some((f) => f.name.toUpperCase() === u.name.toUpperCase()));
  userFiles = kept.concat(files);
  start();
}
$('load').addEventListener('click', (e) => {
  e.currentTarget.blur();
  $('files').click();
});
$('files').addEventListener('change', (e) => {
  const list = [...e.target.files];
  e.target.value = '';
  useFiles(list);
});
window.addEventListener('dragover', (e) => {
  e.preventDefault();
  document.body.classList.add('dropping');
});
window.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
window.addEventListener('drop', (e) => {
  e.preventDefault();
  document.body.classList.remove('dropping');
  useFiles(e.dataTransfer.files);
});

// The picture follows the window and the zoom, on the canvas's own device pixels.
const resized = new ResizeObserver((entries) => {
  const e = entries[entries.length - 1];
  const dpr = window.devicePixelRatio || 1;
  let width = Math.round(e.contentRect.width * dpr);
  let height = Math.round(e.contentRect.height * dpr);
  // The exact device pixels where the browser knows them (an emulated pixel
  // ratio reports CSS pixels there: the rounded sizes serve then).
  const box = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
  if (box && Math.abs(box.inlineSize - width) <= 1 && Math.abs(box.blockSize - height) <= 1) {
    width = box.inlineSize;
    height = box.blockSize;
  }
  if (!view.size || width !== view.size.width || height !== view.size.height || dpr !== view.size.dpr) {
    view.layout(width, height);
  }
});
try {
  resized.observe($('picture'), { box: 'device-pixel-content-box' });
} catch {
  resized.observe($('picture'));  // a browser without device pixel boxes: rounded CSS sizes
}

// ---------------------------------------------------------------- window.tarvo

// For tests and automation; every answer is read from what the page shows.
window.tarvo = {
  // 25 strings of 80 characters, the glyphs as Unicode.
  screenText: () => view.text(),
  // {ch, fg, bg, blink} of a cell, 1-based; colours as #rrggbb.
  cell: (row, col) => view.cell(row, col),
  // {row, col, shape: 'underline' | 'half-block', visible}.
  cursor: () => ({
    row: view.cursor.row,
    col: view.cursor.col,
    shape: view.cursor.shape === 1 ? 'half-block' : 'underline',
    visible: view.cursor.shown,
  }),
  // false while the program runs, then its exit status.
  ended: () => (run && run.ended !== null ? run.ended : false),
  // Resolves once the first screen is drawn (again after a restart).
  get ready() { return readyPromise; },
  // Whether the program waits for a key with none left to take, or has ended.
  idle: () => Boolean(run && (run.ended !== null || (run.waiting && run.keys.length === 0))),
};

start();
