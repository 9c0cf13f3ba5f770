// One run of the program: a fresh module with its files, the object through
// which the module calls the page (Module.page), and the way keys reach it.
// Keys are mapped and queued by the module in the call that hands them over;
// keys that come before the module is there wait here, in order, and go
// over as soon as it is.
import { prepareFolder } from './files.js';
import { KeyRecord } from './link.js';

// The module's three files are fetched once the page has first been painted
// (its status, the bars), so that they take nothing from that paint: the
// code compiled as it comes (once for every run), the data files' package
// kept as bytes that each run is handed a copy of, tarvo.js preloaded for
// the runs' imports.
const fetchOk = (url) => fetch(url, { credentials: 'same-origin' }).then((response) => {
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  return response;
});
const painted = new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
const compiled = painted.then(() => (WebAssembly.compileStreaming
  ? WebAssembly.compileStreaming(fetchOk('tarvo.wasm'))
  : fetchOk('tarvo.wasm').then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes))));
const dataPackage = painted.then(() => fetchOk('tarvo.data')).then((r) => r.arrayBuffer());
const imported = painted.then(() => import('../tarvo.js'));
compiled.catch(() => {});
dataPackage.catch(() => {});
imported.catch(() => {});

// One turn of the browser's event loop: a message task, which a timer's
// 4 ms floor does not hold back.
const channel = new MessageChannel();
const turns = [];
channel.port1.onmessage = () => turns.shift()();
const yieldOnce = () => new Promise((resolve) => {
  turns.push(resolve);
  channel.port2.postMessage(0);
});

const encoder = new TextEncoder();
const KEY_NAME_BYTES = 64;   // the module's buffer for a key's name

const modifierBits = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
  (e.metaKey ? 8 : 0) | (e.getModifierState && e.getModifierState('AltGraph') ? 16 : 0);

export class Run {
  // view: the ScreenView; speaker: the Speaker; files: [{name, bytes}];
  // on: {firstScreen(), ended(status), waiting()} the page's own reactions.
  constructor({ view, speaker, files, noFiles, on }) {
    this.view = view;
    this.module = null;
    this.early = [];            // keys and texts that came before the module
    this.typedAhead = false;    // some of them were there when it started
    this.firstScreen = false;   // drawn
    this.status = null;         // the exit status once ended
    this.resume = null;         // ends the program's wait for a key
    this.record = new KeyRecord();  // what the program took, for a link to its screen
    let ready;
    this.ready = new Promise((resolve) => { ready = resolve; });
    const run = this;
    this.stopped = false;       // replaced by a fresh run: what it still does is not shown
    const page = {
      show(bytes) {
        if (run.stopped) return;
        if (!run.firstScreen) {
          run.firstScreen = true;
          // The build's picture of this screen, shown while the module
          // loaded, is replaced: with no key typed before, byte for byte.
          const picture = view.takePicture();
          if (picture) {
            const identical = picture.length === bytes.length && picture.every((b, i) => b === bytes[i]);
            performance.mark('tarvo-picture-replaced', { detail: { identical, typedAhead: run.typedAhead } });
            if (!identical && !run.typedAhead) console.warn('The program\'s first screen is not the build\'s picture of it.');
          }
          view.show(bytes);
          requestAnimationFrame(() => requestAnimationFrame(() => {
            performance.mark('tarvo-first-screen');
            on.firstScreen();
            ready();
          }));
        } else {
          view.show(bytes);
        }
      },
      waitForKey(resolve) {
        run.resume = resolve;
        on.waiting();
      },
      keyArrived() {
        const resume = run.resume;
        run.resume = null;
        if (resume) resume();
      },
      yieldOnce,
      tone(hz, delay, seconds) {
        if (!run.stopped) speaker.tone(hz, delay, seconds);
      },
      ended(status) {
        run.status = status;
        on.ended(status);
        if (!run.firstScreen) ready();
      },
    };
    // The options become the module itself: the runtime's calls land on it.
    const module = {
      page,
      noExitRuntime: true,
      onRuntimeInitialized() {
        prepareFolder(module.FS, files, { none: noFiles });
        run.keyName = module._tarvo_key_name();
        run.module = module;
        run.typedAhead = run.early.length > 0;
        for (const k of run.early) {
          if (k.text !== undefined) run.type(k.text, k.time);
          else if (k.press) run.press(k.press.row, k.press.col, k.time);
          else run.key(k.key, k.mods, k.time);
        }
        run.early = [];
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    };
    this.loading = Promise.all([imported, compiled, dataPackage]).then(([{ default: createTarvo }, code, bytes]) => {
      module.instantiateWasm = (imports, receive) => {
        WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code), (error) => console.error(error));
        return {};
      };
      module.getPreloadedPackage = () => bytes.slice(0);
      return createTarvo(module);
    });
  }

  // Leaves the program to itself: a fresh run takes the page.
  stop() {
    this.stopped = true;
  }

  // Whether the program has ended.
  get ended() {
    return this.status !== null;
  }

  // Whether the program waits for a key with none left to take.
  get waiting() {
    return this.resume !== null;
  }

  // Writes a text into the module's text buffer, as UTF-8.
  setText(text) {
    const bytes = encoder.encode(text);
    const at = this.module._tarvo_text_buffer(bytes.length);  // may grow the memory: HEAPU8 after it
    this.module.HEAPU8.set(bytes, at);
  }

  // Writes a key's name into the module's name buffer, NUL-ended (names are
  // short; one too long for the buffer is cut and no key).
  setKeyName(name) {
    const buffer = this.module.HEAPU8.subarray(this.keyName, this.keyName + KEY_NAME_BYTES - 1);
    const { written } = encoder.encodeInto(name, buffer);
    this.module.HEAPU8[this.keyName + written] = 0;
  }

  // A key event (KeyboardEvent.key and its modifier bits) at a time on the
  // clock of performance.now(): true when the program takes it. Before the
  // module is there the key is kept for it.
  key(name, mods, time) {
    if (this.ended || this.stopped) return false;
    if (!this.module) {
      this.early.push({ key: name, mods, time });
      return true;
    }
    this.setKeyName(name);
    if (this.module._tarvo_key(mods, time) !== 1) return false;
    this.record.key(name, mods);
    return true;
  }

  // The keys of a keyboard event.
  keyEvent(e) {
    return this.key(e.key, modifierBits(e), e.timeStamp);
  }

  // A press (a tap, a click) on the cell at row 1-25, column 1-80 at a time:
  // true when the program then asks for typed entry. Before the module is
  // there the press is kept for it, in its place among the keys.
  press(row, col, time) {
    if (this.ended || this.stopped) return false;
    if (!this.module) {
      this.early.push({ press: { row, col }, time });
      return false;
    }
    const typingFollows = this.module._tarvo_press(row, col, time) === 1;
    this.record.press(row, col);
    return typingFollows;
  }

  // A text typed as keys: a paste, what a soft keyboard typed.
  type(text, time = performance.now()) {
    if (this.ended || this.stopped || !text) return;
    if (!this.module) {
      this.early.push({ text, time });
      return;
    }
    this.setText(text);
    this.module._tarvo_type(time);
    this.record.text(text);
  }
}
