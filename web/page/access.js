// For screen readers: once the program waits for a key again, a polite live
// region says what changed on the screen (only the change: the screen's
// rows themselves are in the text layer; at a prompt, the line as typed so
// far), and the cursor's place at a prompt is given to the editable element
// that takes the keys.
import { changedRows, changes, entryStart } from './screen_text.js';

export class Announcer {
  // region: the live region; where: the element that says where the cursor is.
  constructor({ region, where }, view) {
    this.region = region;
    this.where = where;
    this.view = view;
    this.heard = null;   // the screen as last announced
    this.entry = null;   // where the text typed at the prompt starts: {row, col} from 0
  }

  // A fresh program: its first screen is announced whole.
  reset() {
    this.heard = null;
    this.entry = null;
    this.region.textContent = '';
  }

  // Called when the program waits again (after the screen it drew is painted).
  announce() {
    const now = this.view.screen();
    const c = this.view.cursor;
    // A prompt is there when the cursor comes to a row, or when more than its row changed.
    const cursor = { row: c.row - 1, col: c.col - 1 };
    const elsewhere = changedRows(this.heard, now).some((r) => r !== cursor.row);
    const entry = this.entry;
    if (!c.shown) this.entry = null;
    else if (!entry || entry.row !== cursor.row || elsewhere) this.entry = entryStart(now.rows[cursor.row], cursor);
    const lines = changes(this.heard, now, entry && this.entry === entry ? entry : null);
    this.heard = now;
    this.where.textContent = c.shown ? `Cursor at row ${c.row}, column ${c.col}.` : '';
    if (!lines.length) return;
    this.region.replaceChildren(...lines.map((line) => {
      const p = document.createElement('p');
      p.textContent = line;
      return p;
    }));
  }
}
