// The stage around the picture: how large the cells are, and where the view
// is when the picture is larger than the window. The picture fills the
// stage where it fits; in portrait on a touch screen the cells keep a
// legible size (text of 12 CSS pixels at least) and the stage scrolls, the
// view following the cursor and the highlight; in any window every cell can
// be scrolled to. Pinch zoom is left to the browser.
import { COLS, ROWS } from './screen_text.js';

const LEGIBLE_FONT_PX = 12;     // the text layer's font is 0.8 of a cell's height
const SMALLEST_CELL = 4;        // device pixels: below this the stage scrolls anyway
const legibleWanted = matchMedia('(pointer: coarse) and (orientation: portrait)');

// Cell width in device pixels for a stage of width by height device pixels.
export function cellWidth(width, height, dpr, legible) {
  const fit = Math.floor(Math.min(width / (COLS + 4), height / (2 * ROWS + 4)));
  const least = legible ? Math.ceil(LEGIBLE_FONT_PX / 1.6 * dpr) : SMALLEST_CELL;
  return Math.max(fit, least);
}

export class Stage {
  constructor({ stage, screen, picture }, view) {
    this.stage = stage;
    this.screen = screen;
    this.picture = picture;
    this.view = view;
    this.canvasSize = null;     // the canvas in device pixels, as the browser reports it
    const canvasObserver = new ResizeObserver((entries) => {
      this.canvasSize = deviceSize(entries[entries.length - 1]);
      this.fit();
    });
    try {
      canvasObserver.observe(picture, { box: 'device-pixel-content-box' });
    } catch {
      canvasObserver.observe(picture);  // a browser without device pixel boxes: rounded CSS sizes
    }
    new ResizeObserver(() => this.fit()).observe(stage);
    legibleWanted.addEventListener('change', () => this.fit());
    view.listeners.push(() => this.follow());
  }

  // Sizes the screen (the canvas covers it) to the stage or to the picture,
  // whichever is larger, and lays the picture out once the canvas has that size.
  fit() {
    const dpr = window.devicePixelRatio || 1;
    const width = Math.round(this.stage.clientWidth * dpr);
    const height = Math.round(this.stage.clientHeight * dpr);
    if (!width || !height) return;
    const cw = cellWidth(width, height, dpr, legibleWanted.matches);
    const w = (COLS + 4) * cw;
    const h = (2 * ROWS + 4) * cw;
    const style = this.screen.style;
    const wantW = w > width ? `${Math.ceil(w / dpr)}px` : '';
    const wantH = h > height ? `${Math.ceil(h / dpr)}px` : '';
    if (style.width !== wantW || style.height !== wantH) {
      style.width = wantW;
      style.height = wantH;
      return;  // the canvas observer lays the picture out at its new size
    }
    const canvas = this.canvasSize;
    if (!canvas || canvas.width < Math.min(w, width) || canvas.height < Math.min(h, height)) return;
    const s = this.view.size;
    if (s && s.width === canvas.width && s.height === canvas.height && s.dpr === dpr && s.cw === cw) return;
    this.view.layout(canvas.width, canvas.height, cw);
    this.follow();
  }

  // Scrolls the stage, when it scrolls at all, so that the cursor (or else
  // the highlighted item) is in view.
  follow() {
    const view = this.view;
    if (!view.size || (this.stage.scrollWidth <= this.stage.clientWidth && this.stage.scrollHeight <= this.stage.clientHeight)) return;
    let target = null;
    if (view.cursor.shown) {
      target = view.cellBox(view.cursor.row, view.cursor.col);
    } else if (view.marks.length) {
      const m = view.marks[0];
      const from = view.cellBox(m.row + 1, m.from + 1);
      const to = view.cellBox(m.row + 1, m.to);
      target = { x: from.x, y: from.y, w: to.x + to.w - from.x, h: from.h };
    }
    if (!target) return;
    const st = this.stage;
    const margin = 4 * target.h;
    let left = st.scrollLeft;
    let top = st.scrollTop;
    if (target.x < left) left = Math.max(0, target.x - margin);
    else if (target.x + target.w > left + st.clientWidth) left = target.x + target.w + margin - st.clientWidth;
    if (target.y < top) top = Math.max(0, target.y - margin);
    else if (target.y + target.h > top + st.clientHeight) top = target.y + target.h + margin - st.clientHeight;
    if (left !== st.scrollLeft || top !== st.scrollTop) st.scrollTo({ left, top, behavior: 'instant' });
  }
}

// The exact device pixels of an observed box where the browser knows them
// (an emulated pixel ratio reports CSS pixels there: the rounded sizes serve then).
function deviceSize(entry) {
  const dpr = window.devicePixelRatio || 1;
  let width = Math.round(entry.contentRect.width * dpr);
  let height = Math.round(entry.contentRect.height * dpr);
  const box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
  if (box && Math.abs(box.inlineSize - width) <= 1 && Math.abs(box.blockSize - height) <= 1) {
    width = box.inlineSize;
    height = box.blockSize;
  }
  return { width, height };
}

// The page's height follows the visual viewport while it is not zoomed, so
// that the key bar stays above a soft keyboard that covers the window.
export function followVisualViewport(root = document.documentElement) {
  const vv = window.visualViewport;
  if (!vv) return;
  const update = () => {
    if (Math.abs(vv.scale - 1) > 0.01) return;
    if (Math.abs(vv.height - window.innerHeight) < 1) root.style.removeProperty('--page-height');
    else root.style.setProperty('--page-height', `${vv.height}px`);
  };
  vv.addEventListener('resize', update);
  update();
}
