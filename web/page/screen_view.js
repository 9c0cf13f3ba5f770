// The screen painter: takes the screens the module hands over, keeps the
// newest, and paints what changed once an animation frame, on the canvas's
// own device pixels: each canvas in a pass of its own (an engine may flush
// its drawing whenever the drawing moves from one canvas to another, which
// made a screen cost seconds). The text layer over the picture holds each
// row's text (selectable, and what a screen reader reads, with the box and
// line glyphs hidden from it), with the highlighted item marked. Blinking
// text and the cursor blink through CSS animations on layers of their own,
// so a waiting screen costs the page no task at all.
import { COLS, ROWS, highlights, isFrame } from './screen_text.js';

const BORDER_CELLS = 2;   // the border is two cell widths wide on every side
const FRAME_MS = 1000 / 60;
export const FONTS = '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, monospace';

export class ScreenView {
  // elements: {picture, blinking (canvases), cells (text layer), cursor,
  // caret (the editable element, kept at the cursor so that a soft
  // keyboard's caret and word list are where the typing goes)}
  constructor(elements) {
    this.el = elements;
    this.ctx = elements.picture.getContext('2d', { alpha: false });
    this.blinkCtx = elements.blinking.getContext('2d');
    this.tables = null;       // header, glyphs, shapes, palette (from the build)
    this.picture = null;      // the build's picture of the first screen while it is shown
    this.drawn = new Uint8Array(ROWS * COLS * 4);
    this.rows = [];
    for (let r = 0; r < ROWS; r++) {
      const row = document.createElement('div');
      this.rows.push(row);
      elements.cells.appendChild(row);
    }
    this.pending = null;      // the newest screen not yet painted
    this.frame = null;
    this.lastPaint = -Infinity;
    this.listeners = [];      // called after each paint
    this.reset();
  }

  // The console's start state: blank light grey on black, black border, no cursor.
  reset() {
    for (let i = 0; i < ROWS * COLS; i++) this.drawn.set([32, 7, 0, 0], i * 4);
    this.texts = new Array(ROWS).fill(' '.repeat(COLS));
    this.marks = [];
    for (const row of this.rows) row.textContent = ' '.repeat(COLS);
    this.border = 0;
    this.cursor = { shown: false, shape: 0, row: 1, col: 1 };
    this.pending = null;
    this.picture = null;
    this.el.blinking.classList.remove('blinks');
    this.placeCursor();
    if (this.size) this.paintAll();
  }

  setTables(tables) {
    this.tables = tables;
    const at = (name) => tables.header.indexOf(name);
    this.header = {
      length: tables.header.length, cellBytes: tables.cellBytes, border: at('border'),
      cursorShown: at('cursorShown'), cursorShape: at('cursorShape'), cursorRow: at('cursorRow'), cursorCol: at('cursorCol'),
    };
    this.paintAll();
  }

  // Paints the build's picture of the program's first screen (its bytes as
  // the module hands them over), which the program's own first screen then
  // replaces.
  showPicture(bytes) {
    this.show(bytes);
    this.picture = bytes;
  }

  // The picture shown until now, or null; the screen shown from now on is the program's.
  takePicture() {
    const picture = this.picture;
    this.picture = null;
    return picture;
  }

  // Whether a screen waits to be painted.
  get painting() {
    return this.pending !== null;
  }

  // Takes a screen from the module (the bytes are the module's memory: they
  // are copied) and paints it: at once when nothing was painted for a frame's
  // time, else on the next animation frame, so that the screen is painted at
  // most once a frame however often the module hands it over.
  show(bytes) {
    if (this.pending && this.pending.length === bytes.length) this.pending.set(bytes);
    else this.pending = bytes.slice();
    if (this.frame !== null) return;
    if (performance.now() - this.lastPaint >= FRAME_MS) this.paintPending();
    else this.frame = requestAnimationFrame(() => this.paintPending());
  }

  paintPending() {
    if (this.frame !== null) cancelAnimationFrame(this.frame);
    this.frame = null;
    const bytes = this.pending;
    if (!bytes || !this.tables) return;
    this.pending = null;
    this.lastPaint = performance.now();
    const h = this.header;
    const cursor = {
      shown: bytes[h.cursorShown] === 1, shape: bytes[h.cursorShape], row: bytes[h.cursorRow], col: bytes[h.cursorCol],
    };
    const changed = [];
    const textChanged = new Set();
    let colours = false;
    let blinking = 0;
    for (let i = 0; i < ROWS * COLS; i++) {
      const at = h.length + i * h.cellBytes;
      const o = i * 4;
      if (bytes[at + 3]) blinking++;
      if (bytes[at] !== this.drawn[o] || bytes[at + 1] !== this.drawn[o + 1] ||
          bytes[at + 2] !== this.drawn[o + 2] || bytes[at + 3] !== this.drawn[o + 3]) {
        if (bytes[at] !== this.drawn[o]) textChanged.add(Math.floor(i / COLS));
        if (bytes[at + 2] !== this.drawn[o + 2]) colours = true;
        this.drawn.set(bytes.subarray(at, at + 4), o);
        changed.push(i);
      }
    }
    for (const r of textChanged) {
      let text = '';
      for (let c = 0; c < COLS; c++) text += this.tables.glyphs[this.drawn[(r * COLS + c) * 4]];
      this.texts[r] = text;
    }
    if (textChanged.size || colours) this.markRows(textChanged);
    this.el.blinking.classList.toggle('blinks', blinking > 0);
    const old = this.cursor;
    const cursorMoved = old.shown !== cursor.shown || old.shape !== cursor.shape ||
                        old.row !== cursor.row || old.col !== cursor.col;
    this.cursor = cursor;
    const borderChanged = bytes[h.border] !== this.border;
    this.border = bytes[h.border];
    if (this.size) {
      if (borderChanged) this.paintBorder();
      if (changed.length) this.paintCells(changed);
    }
    if (cursorMoved || changed.length) this.placeCursor(cursorMoved);
    for (const listener of this.listeners) listener();
  }

  // The text layer's rows: the text, and the highlighted item in a <mark>,
  // for the rows whose text changed and those whose highlight came or went.
  markRows(textChanged) {
    const marks = highlights(this.screen());
    const rows = new Set(textChanged);
    for (const m of [...this.marks, ...marks]) rows.add(m.row);
    this.marks = marks;
    for (const r of rows) {
      const row = this.rows[r];
      const chars = [...this.texts[r]];
      row.textContent = '';
      let c = 0;
      for (const m of marks.filter((k) => k.row === r)) {
        row.append(...readable(chars.slice(c, m.from)));
        const mark = document.createElement('mark');
        mark.append(...readable(chars.slice(m.from, m.to)));
        row.append(mark);
        c = m.to;
      }
      row.append(...readable(chars.slice(c)));
    }
  }

  // The screen as screen_text.js reads it, as it is now.
  screen() {
    const palette = this.tables ? this.tables.palette : [];
    const drawn = this.drawn.slice();
    return { rows: [...this.texts], bg: (r, c) => palette[drawn[(r * COLS + c) * 4 + 2]] };
  }

  // Sizes the picture: the canvases are width by height device pixels, the
  // cells cw by 2 cw, the border two cell widths all round, the picture in
  // the middle (or at the top left when it is larger than the canvas).
  layout(width, height, cw) {
    const dpr = window.devicePixelRatio || 1;
    const ch = 2 * cw;
    const m = BORDER_CELLS * cw;
    const w = COLS * cw + 2 * m;
    const h = ROWS * ch + 2 * m;
    const ox = Math.max(0, Math.floor((width - w) / 2));
    const oy = Math.max(0, Math.floor((height - h) / 2));
    this.size = { dpr, cw, ch, m, w, h, ox, oy, width, height };
    for (const canvas of [this.el.picture, this.el.blinking]) {
      canvas.width = width;
      canvas.height = height;
    }
    this.blinkClear = true;   // nothing drawn on the blinking layer since it was sized
    this.el.cells.classList.add('placed');
    const cells = this.el.cells.style;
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
    this.placeCursor();
  }

  index(row, col) {
    return (Math.min(Math.max(row, 1), ROWS) - 1) * COLS + (Math.min(Math.max(col, 1), COLS) - 1);
  }

  // Where a cell lies on the page, in CSS pixels from the canvas's corner.
  cellBox(row, col) {
    const { dpr, cw, ch, m, ox, oy } = this.size;
    return { x: (ox + m + (col - 1) * cw) / dpr, y: (oy + m + (row - 1) * ch) / dpr, w: cw / dpr, h: ch / dpr };
  }

  // The cell (1-based) at a point x, y CSS pixels from the canvas's corner,
  // whole cells as cellBox lays them out; null off the 80 by 25 cells.
  cellAt(x, y) {
    if (!this.size) return null;
    const { dpr, cw, ch, m, ox, oy } = this.size;
    const col = Math.floor((x * dpr - ox - m) / cw) + 1;
    const row = Math.floor((y * dpr - oy - m) / ch) + 1;
    return row >= 1 && row <= ROWS && col >= 1 && col <= COLS ? { row, col } : null;
  }

  paintAll() {
    if (!this.size || !this.tables) return;
    this.paintBorder();
    this.paintCells(null);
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

  // Cells (their indexes, or null for all of them): on the picture each
  // cell's background and its steady glyph, then on the blinking layer the
  // blinking glyphs, the cells cleared there first (a layer that has had
  // none since it was sized is left alone, which spares the browser a
  // canvas to put on the screen).
  paintCells(cells) {
    const { cw, ch, m, ox, oy } = this.size;
    const t = this.tables;
    const all = cells === null;
    const count = all ? ROWS * COLS : cells.length;
    const blinking = [];
    const ctx = this.ctx;
    ctx.font = this.font;
    for (let k = 0; k < count; k++) {
      const i = all ? k : cells[k];
      const x = ox + m + (i % COLS) * cw;
      const y = oy + m + Math.floor(i / COLS) * ch;
      ctx.fillStyle = t.palette[this.drawn[i * 4 + 2]];
      ctx.fillRect(x, y, cw, ch);
      if (this.drawn[i * 4 + 3] === 1) blinking.push(i);
      else this.paintGlyph(ctx, i, x, y);
    }
    if (this.blinkClear && !blinking.length) return;
    const blink = this.blinkCtx;
    blink.font = this.font;
    if (all) {
      blink.clearRect(0, 0, this.size.width, this.size.height);
    } else if (!this.blinkClear) {
      for (const i of cells) blink.clearRect(ox + m + (i % COLS) * cw, oy + m + Math.floor(i / COLS) * ch, cw, ch);
    }
    this.blinkClear = all && !blinking.length;
    for (const i of blinking) this.paintGlyph(blink, i, ox + m + (i % COLS) * cw, oy + m + Math.floor(i / COLS) * ch);
  }

  // The glyph of cell i at x, y: a box-drawing shape, a block, or the font's glyph.
  paintGlyph(ctx, i, x, y) {
    const { cw, ch } = this.size;
    const t = this.tables;
    const code = this.drawn[i * 4];
    ctx.fillStyle = t.palette[this.drawn[i * 4 + 1]];
    const shape = t.shapes[code];
    if (shape && shape.bands !== undefined) {
      this.paintBands(ctx, shape.bands, x, y);
    } else if (shape && shape.block) {
      const [bx, by, bw, bh, opacity] = shape.block;
      ctx.globalAlpha = opacity;
      const x0 = Math.round(bx * cw);
      const y0 = Math.round(by * ch);
      ctx.fillRect(x + x0, y + y0, Math.round((bx + bw) * cw) - x0, Math.round((by + bh) * ch) - y0);
      ctx.globalAlpha = 1;
    } else if (t.glyphs[code] !== ' ') {
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, cw, ch);
      ctx.clip();
      ctx.textAlign = 'center';
      ctx.textBaseline = 'middle';
      ctx.fillText(t.glyphs[code], x + cw / 2, y + ch / 2, cw);
      ctx.restore();
    }
  }

  // A box-drawing glyph on its 5 by 5 bands: the middle three are one stroke
  // wide and placed alike in every cell, so lines meet their neighbours.
  paintBands(ctx, bands, x, y) {
    const { cw, ch } = this.size;
    const s = Math.max(1, Math.round(cw / 8));
    const a = Math.floor((cw - s) / 2);
    const b = Math.floor((ch - s) / 2);
    const xs = [0, a - s, a, a + s, a + 2 * s, cw];
    const ys = [0, b - s, b, b + s, b + 2 * s, ch];
    for (let r = 0; r < 5; r++) {
      for (let c = 0; c < 5; c++) {
        if ((bands >> (r * 5 + c)) & 1) ctx.fillRect(x + xs[c], y + ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r]);
      }
    }
  }

  // The cursor: its own element over the cell, in the cell's foreground
  // colour, a line near the bottom or the lower half; a cursor that moves
  // shows at once (its blink starts again). The editable element goes with
  // it, or to the highlighted item (or the first cell) while no cursor is
  // shown, so that it always lies on the picture where the view follows.
  placeCursor(moved = false) {
    const el = this.el.cursor;
    const c = this.cursor;
    if (!this.size || !this.tables) {
      el.hidden = true;
      return;
    }
    const mark = this.marks[0];
    const at = c.shown ? this.cellBox(c.row, c.col) : this.cellBox(mark ? mark.row + 1 : 1, mark ? mark.from + 1 : 1);
    this.el.caret.style.transform = `translate(${at.x}px, ${at.y}px)`;
    if (!c.shown) {
      el.hidden = true;
      return;
    }
    const { dpr, ch } = this.size;
    const i = this.index(c.row, c.col);
    let top;
    let height;
    if (c.shape !== 1) {
      const line = Math.max(1, Math.round(ch / 8));
      top = at.y + (ch - line - Math.round(ch / 16)) / dpr;
      height = line / dpr;
    } else {
      top = at.y + (ch / 2) / dpr;
      height = at.h / 2;
    }
    el.hidden = false;
    el.style.width = `${at.w}px`;
    el.style.height = `${height}px`;
    el.style.transform = `translate(${at.x}px, ${top}px)`;
    el.style.backgroundColor = this.tables.palette[this.drawn[i * 4 + 1]];
    if (moved) for (const a of el.getAnimations()) a.currentTime = 0;
  }

  // What the page shows, for window.tarvo.
  text() {
    return [...this.texts];
  }

  cell(row, col) {
    const i = (row - 1) * COLS + (col - 1);
    if (!(row >= 1 && row <= ROWS && col >= 1 && col <= COLS)) throw new RangeError('row 1-25, column 1-80');
    return {
      ch: [...this.texts[row - 1]][col - 1],
      fg: this.tables.palette[this.drawn[i * 4 + 1]],
      bg: this.tables.palette[this.drawn[i * 4 + 2]],
      blink: this.drawn[i * 4 + 3] === 1,
    };
  }
}

// A row's characters as the text layer holds them: the runs of box, line
// and block glyphs in elements hidden from assistive technology (they stay
// in the text that is selected and copied), the rest as plain text.
function readable(chars) {
  const nodes = [];
  let from = 0;
  for (let c = 1; c <= chars.length; c++) {
    if (c < chars.length && isFrame(chars[c]) === isFrame(chars[from])) continue;
    const text = chars.slice(from, c).join('');
    if (isFrame(chars[from])) {
      const span = document.createElement('span');
      span.setAttribute('aria-hidden', 'true');
      span.textContent = text;
      nodes.push(span);
    } else {
      nodes.push(text);
    }
    from = c;
  }
  return nodes;
}
