// The stage around the picture: how large the cells are, and where the view
// is when the picture is larger than the window. The picture fills the
// stage where it fits, but a cell is never less than 15 CSS pixels tall
// (text of 12): where 25 rows (or 80 columns) no longer fit, the stage pans,
// the view following the cursor and the highlight. In portrait on a touch
// screen the picture takes the stage's height and pans sideways. Browser
// zoom enlarges: the cells keep their size in CSS pixels as the zoom rises
// (so they grow on the screen) and the stage pans. Pinch zoom is left to the
// browser.
import { COLS, ROWS } from './screen_text.js';

const PICTURE_COLS = COLS + 4;        // the border is two cell widths on every side
const PICTURE_ROWS = 2 * ROWS + 4;    // in cell widths: a cell is twice as tall as wide
const LEAST_CELL_CSS_PX = 7.5;        // a cell's width: 15 CSS pixels tall, text of 12
const portraitTouch = matchMedia('(pointer: coarse) and (orientation: portrait)');

// Cell width in device pixels for a stage of width by height CSS pixels as
// they would be at 100 % zoom (zoom: how far the browser's zoom has raised
// the device pixel ratio since the page started), at dpr device pixels per
// CSS pixel. fillHeight: the picture takes the stage's height (and pans
// sideways).
export function cellWidth(width, height, dpr, { zoom = 1, fillHeight = false } = {}) {
  const across = width * zoom / PICTURE_COLS;
  const down = height * zoom / PICTURE_ROWS;
  const fit = Math.floor((fillHeight ? down : Math.min(across, down)) * dpr);
  return Math.max(fit, Math.ceil(LEAST_CELL_CSS_PX * dpr));
}

// Browser zoom, told from a screen of another density: the device pixel
// ratio changes while the window keeps its size in device pixels.
export class ZoomWatch {
  constructor() {
    this.zoom = 1;
    this.dpr = null;
    this.device = null;
  }

  // The zoom now, for a window of width by height CSS pixels at dpr.
  update(width, height, dpr) {
    const device = [width * dpr, height * dpr];
    if (this.dpr !== null && dpr !== this.dpr &&
        Math.abs(device[0] - this.device[0]) <= 2 && Math.abs(device[1] - this.device[1]) <= 2) {
      this.zoom *= dpr / this.dpr;
    }
    this.dpr = dpr;
    this.device = device;
    return this.zoom;
  }
}

export class Stage {
  constructor({ stage, screen, picture }, view) {
    this.stage = stage;
    this.screen = screen;
    this.picture = picture;
    this.view = view;
    this.zoom = new ZoomWatch();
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
    portraitTouch.addEventListener('change', () => this.fit());
    view.listeners.push(() => this.follow());
  }

  // Sizes the screen (the canvas covers it) to the stage or to the picture,
  // whichever is larger, and lays the picture out once the canvas has that
  // size. The cells are worked out from the stage's whole size, scrollbars
  // included, so that a scrollbar that comes or goes does not change them.
  fit() {
    const dpr = window.devicePixelRatio || 1;
    const box = this.stage.getBoundingClientRect();
    if (!box.width || !box.height) return;
    const zoom = this.zoom.update(window.innerWidth, window.innerHeight, dpr);
    const cw = cellWidth(box.width, box.height, dpr, { zoom, fillHeight: portraitTouch.matches });
    const w = PICTURE_COLS * cw;
    const h = PICTURE_ROWS * cw;
    // In device pixels: the stage, and what is left of it beside a scrollbar.
    const width = Math.floor(box.width * dpr);
    const height = Math.floor(box.height * dpr);
    const bar = this.scrollbar() * dpr;
    let pansDown = h > height;
    const pansAcross = w > width - (pansDown ? bar : 0);
    pansDown = h > height - (pansAcross ? bar : 0);
    const style = this.screen.style;
    const wantW = pansAcross ? `${Math.ceil(w / dpr)}px` : '';
    const wantH = pansDown ? `${Math.ceil(h / dpr)}px` : '';
    if (style.width !== wantW || style.height !== wantH) {
      style.width = wantW;
      style.height = wantH;
      return;  // the canvas observer lays the picture out at its new size
    }
    const canvas = this.canvasSize;
    if (!canvas || canvas.width < Math.min(w, width - bar - 1) || canvas.height < Math.min(h, height - bar - 1)) return;
    const s = this.view.size;
    if (s && s.width === canvas.width && s.height === canvas.height && s.dpr === dpr && s.cw === cw) return;
    this.view.layout(canvas.width, canvas.height, cw);
    this.follow();
  }

  // How wide a scrollbar is in CSS pixels (0 where they overlay the page), measured once.
  scrollbar() {
    if (this.scrollbarWidth === undefined) {
      const probe = document.createElement('div');
      probe.style.cssText = 'position: absolute; visibility: hidden; overflow: scroll; width: 100px; height: 100px;';
      document.body.append(probe);
      this.scrollbarWidth = probe.offsetWidth - probe.clientWidth;
      probe.remove();
    }
    return this.scrollbarWidth;
  }

  // Pans the stage, when it pans at all, so that the cursor (or else the
  // highlighted item) is in view, with a few rows round it where they fit.
  follow() {
    const view = this.view;
    const st = this.stage;
    if (!view.size || (st.scrollWidth <= st.clientWidth && st.scrollHeight <= st.clientHeight)) return;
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
    const within = (at, size, scroll, client) => {
      const margin = Math.max(0, Math.min(4 * target.h, (client - size) / 2));
      if (at - margin < scroll) return Math.max(0, at - margin);
      if (at + size + margin > scroll + client) return at + size + margin - client;
      return scroll;
    };
    const left = within(target.x, target.w, st.scrollLeft, st.clientWidth);
    const top = within(target.y, target.h, st.scrollTop, st.clientHeight);
    if (Math.abs(left - st.scrollLeft) >= 1 || Math.abs(top - st.scrollTop) >= 1) st.scrollTo({ left, top, behavior: 'instant' });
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
  requestAnimationFrame(update);  // where the page is laid out anyway, not in the script's start
}
