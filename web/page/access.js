// For screen readers: once the program waits for a key again, a polite live
// region says what changed on the screen (only the change: the screen's
// rows themselves are in the text layer), and the cursor's place at a
// prompt is given to the editable element that takes the keys.
import { changes } from './screen_text.js';

export class Announcer {
  // region: the live region; where: the element that says where the cursor is.
  constructor({ region, where }, view) {
    this.region = region;
    this.where = where;
    this.view = view;
    this.heard = null;   // the screen as last announced
  }

  // A fresh program: its first screen is announced whole.
  reset() {
    this.heard = null;
    this.region.textContent = '';
  }

  // Called when the program waits again (after the screen it drew is painted).
  announce() {
    const now = this.view.screen();
    const lines = changes(this.heard, now);
    this.heard = now;
    const c = this.view.cursor;
    this.where.textContent = c.shown ? `Cursor at row ${c.row}, column ${c.col}.` : '';
    if (!lines.length) return;
    this.region.replaceChildren(...lines.map((line) => {
      const p = document.createElement('p');
      p.textContent = line;
      return p;
    }));
  }
}
