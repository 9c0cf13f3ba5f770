// Links to a screen: the keys typed since the program started, in the key
// notation of the screenshot tool (blank-separated words; <Name> is one key,
// <Name*N> it N times, <Click ROW,COL> a press on a cell, any other word
// types its characters), as ?keys= of the page's address; a page opened with
// ?keys= types them once the program starts. A link's keys are only ever
// keys and presses: read by the table below, or typed as characters.

export const LONGEST_KEYS_TEXT = 4096;   // bytes of a link's keys, as UTF-8
export const MOST_KEYS = 65536;          // keys of one link, repeats counted

const CTRL = 2;

// The notation's names: the browser's key and modifier bits for each.
const NAMED = new Map([
  ['Enter', ['Enter', 0]], ['Esc', ['Escape', 0]], ['Escape', ['Escape', 0]], ['Tab', ['Tab', 0]],
  ['BS', ['Backspace', 0]], ['Space', [' ', 0]], ['Up', ['ArrowUp', 0]], ['Down', ['ArrowDown', 0]],
  ['Left', ['ArrowLeft', 0]], ['Right', ['ArrowRight', 0]], ['Home', ['Home', 0]], ['End', ['End', 0]],
  ['PgUp', ['PageUp', 0]], ['PgDn', ['PageDown', 0]], ['Ins', ['Insert', 0]], ['Del', ['Delete', 0]],
  ['C-Left', ['ArrowLeft', CTRL]], ['C-Right', ['ArrowRight', CTRL]], ['C-Home', ['Home', CTRL]],
  ['C-End', ['End', CTRL]], ['C-PgDn', ['PageDown', CTRL]],
]);
for (let n = 1; n <= 10; n++) NAMED.set(`F${n}`, [`F${n}`, 0]);
for (let c = 97; c <= 122; c++) NAMED.set(`C-${String.fromCharCode(c)}`, [String.fromCharCode(c), CTRL]);

// The other way: the notation's name of a browser key with its modifiers.
const NAME_OF = new Map();
for (const [name, [key, mods]] of NAMED) {
  if (name !== 'Escape') NAME_OF.set(`${mods}:${key}`, name);
}
NAME_OF.set(`${CTRL}:Pause`, 'C-c');   // Ctrl+Break is Ctrl+C
NAME_OF.set(`${CTRL}:Cancel`, 'C-c');

// A link's keys as [{key, mods}] and [{press: {row, col}}], or an Error
// that says what is wrong.
export function readKeys(text) {
  const bytes = new TextEncoder().encode(text).length;
  if (bytes > LONGEST_KEYS_TEXT) {
    return new Error(`The link's keys are ${bytes.toLocaleString('en')} bytes long, more than a link may hold (4 kB): none was typed.`);
  }
  const keys = [];
  const words = text.split(/\s+/).filter(Boolean);
  for (let w = 0; w < words.length; w++) {
    const word = words[w];
    if (word === '<Click') {
      const at = /^(\d+),(\d+)>$/.exec(words[w + 1] || '');
      const [row, col] = at ? [Number(at[1]), Number(at[2])] : [0, 0];
      if (!(row >= 1 && row <= 25 && col >= 1 && col <= 80)) {
        return new Error(`The link's keys hold <Click ${words[w + 1] || ''}, which is no cell of the screen: none was typed.`);
      }
      if (keys.length + 1 > MOST_KEYS) return new Error(`The link's keys are more than ${MOST_KEYS.toLocaleString('en')}: none was typed.`);
      keys.push({ press: { row, col } });
      w++;
    } else if (word.length > 2 && word.startsWith('<') && word.endsWith('>')) {
      const m = /^<([^*>]+)(?:\*(\d+))?>$/.exec(word);
      const named = m && NAMED.get(m[1]);
      const times = m && m[2] !== undefined ? Number(m[2]) : 1;
      if (!named || !(times >= 1)) return new Error(`The link's keys hold ${word}, which is no key: none was typed.`);
      if (keys.length + times > MOST_KEYS) return new Error(`The link's keys are more than ${MOST_KEYS.toLocaleString('en')}: none was typed.`);
      for (let i = 0; i < times; i++) keys.push({ key: named[0], mods: named[1] });
    } else {
      for (const ch of word) keys.push({ key: ch, mods: 0 });
      if (keys.length > MOST_KEYS) return new Error(`The link's keys are more than ${MOST_KEYS.toLocaleString('en')}: none was typed.`);
    }
  }
  return keys;
}

// What the program took, as the notation's words, written as a link's keys;
// no more than a link may hold (MOST_KEYS), so a long paste costs the record
// no more than that.
export class KeyRecord {
  constructor() {
    this.words = [];     // {name} or {ch}, one a key
    this.unwritten = 0;  // keys the notation has no word for (Alt+x, Shift+Tab ...)
    this.over = false;   // more keys came than a link may hold: no more are kept
  }

  // One more key's word, unless the record is full.
  add(word) {
    if (this.words.length >= MOST_KEYS) this.over = true;
    else this.words.push(word);
  }

  // A key event the program took: KeyboardEvent.key and its modifier bits.
  key(key, mods) {
    const chars = [...key];
    const plain = (mods & 16) !== 0 || (mods & ~1) === 0;   // no modifier but Shift, or AltGr's character
    if (chars.length === 1 && key !== ' ' && plain && key >= ' ') {
      this.add({ ch: key });
      return;
    }
    const name = NAME_OF.get(`${mods & ~(1 | 16) ? mods : 0}:${chars.length === 1 && mods === CTRL ? key.toLowerCase() : key}`);
    if (name && (mods & 1) === 0) this.add({ name });
    else this.unwritten++;
  }

  // A press the program took, on the cell at row, col.
  press(row, col) {
    this.add({ click: `<Click ${row},${col}>` });
  }

  // A text the program took as typing (a paste, a soft keyboard's): a line
  // end (CR LF, CR or LF) is Enter, a tab Tab. Read only as far as the
  // record has room.
  text(text) {
    for (let i = 0; i < text.length && !this.over;) {
      const ch = String.fromCodePoint(text.codePointAt(i));
      i += ch.length;
      if (ch === '\r' || ch === '\n') {
        if (ch === '\r' && text[i] === '\n') i++;
        this.add({ name: 'Enter' });
      } else if (ch === '\t') this.add({ name: 'Tab' });
      else if (ch === ' ') this.add({ name: 'Space' });
      else if (ch >= ' ') this.add({ ch });
      else this.unwritten++;
    }
  }

  // The keys in the notation: a key repeated as <Name*N>, characters in a
  // row as one word (split where it would read as a <Name>).
  toString() {
    const out = [];
    let word = '';
    const endWord = () => {
      if (!word) return;
      if (word.length > 2 && word.startsWith('<') && word.endsWith('>')) out.push(word.slice(0, -1), '>');
      else out.push(word);
      word = '';
    };
    for (let i = 0; i < this.words.length;) {
      const w = this.words[i];
      if (w.ch !== undefined) {
        word += w.ch;
        i++;
        continue;
      }
      endWord();
      if (w.click) {
        out.push(w.click);
        i++;
        continue;
      }
      let n = 1;
      while (i + n < this.words.length && this.words[i + n].name === w.name) n++;
      out.push(n > 1 ? `<${w.name}*${n}>` : `<${w.name}>`);
      i += n;
    }
    endWord();
    return out.join(' ');
  }
}
