// The keys: key events, pastes, what a soft keyboard types, and the key bar
// of the PC keys a soft keyboard lacks, all handed to the running program.
// Keys go to the program while the screen (or the page as a whole) has the
// focus; a focused control of the page (the bar's buttons, Help, the key
// bar) keeps every key, Esc closes Help. F6 alone moves the focus between
// the screen and the page's controls.

const MODIFIERS = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock', 'Fn', 'OS']);
const REPEAT_AFTER_MS = 400;
const REPEAT_EVERY_MS = 60;

const isControl = (el) => Boolean(el && el.closest && el.closest('button, input, select, textarea, a[href], summary, details'));

// Before the module is there no key can be mapped: a key is kept for the
// program unless it looks like one of the browser's.
const looksLikeTheBrowsers = (e) => e.ctrlKey || e.metaKey || e.altKey || MODIFIERS.has(e.key) ||
  ['F6', 'F11', 'F12', 'Unidentified', 'Dead', 'Process'].includes(e.key);

// getRun() is the running program (a Run) or null; speaker wakes on the
// first key; elements: {typing (the editable element), keybar, screen, help
// (the Help <details>), controls() (the page's controls, in order)};
// say(text) tells the user (the status line).
export function takeKeys({ getRun, speaker, elements, say }) {
  const { typing, keybar, help } = elements;
  const focusScreen = () => typing.focus({ preventScroll: true });

  // F6 alone: from the screen to the first of the page's controls, and back.
  const moveFocus = () => {
    if (isControl(document.activeElement)) {
      focusScreen();
      say('Keys go to the program. F6 moves to the page\'s controls.');
    } else {
      const first = elements.controls().find((el) => !el.hidden && !el.disabled && el.offsetParent !== null);
      if (first) first.focus();
      say('The page\'s controls have the focus: Tab moves between them, F6 goes back to the program.');
    }
  };

  window.addEventListener('keydown', (e) => {
    const plainF6 = e.key === 'F6' && !e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey;
    if (plainF6) {
      e.preventDefault();
      moveFocus();
      return;
    }
    // A control keeps its keys; Esc closes Help, wherever in the page's controls it comes.
    if (isControl(e.target) || isControl(document.activeElement)) {
      if (e.key === 'Escape' && help.open) {
        e.preventDefault();
        const inside = help.contains(document.activeElement);
        help.open = false;
        if (inside) help.querySelector('summary').focus();
      }
      return;
    }
    const run = getRun();
    if (!run || run.ended || e.isComposing) return;
    // Ctrl+C while text is selected copies it.
    if (e.ctrlKey && !e.altKey && (e.key === 'c' || e.key === 'C') && String(window.getSelection()).length > 0) return;
    if (!run.module && looksLikeTheBrowsers(e)) {
      run.keyEvent(e);  // kept in case it is the program's after all
      return;
    }
    if (!run.keyEvent(e)) return;
    e.preventDefault();
    e.stopPropagation();
    speaker.wake();
  }, true);

  // A paste (Ctrl+V, Shift+Insert, the browser's menu) types its text.
  window.addEventListener('paste', (e) => {
    const run = getRun();
    if (!run || run.ended || isControl(e.target)) return;
    e.preventDefault();
    run.type(e.clipboardData ? e.clipboardData.getData('text') : '', performance.now());
  });

  // What a soft keyboard types into the editable element over the screen
  // reaches the program as the keys a keyboard gives; the element stays
  // empty. A keyboard that composes words (most phones' do) has each change
  // of the word sent as it is made: the new characters, or Backspaces for
  // those it took back.
  const typed = { insertText: null, insertReplacementText: null, insertLineBreak: '\n', insertParagraph: '\n' };
  let composed = [];   // the characters of the word being composed that the program has
  const compose = (text, time) => {
    const run = getRun();
    if (!run || run.ended) return;
    const now = [...text];
    let same = 0;
    while (same < composed.length && same < now.length && composed[same] === now[same]) same++;
    for (let i = same; i < composed.length; i++) run.key('Backspace', 0, time);
    run.type(now.slice(same).join(''), time);
    composed = now;
    speaker.wake();
  };
  typing.addEventListener('beforeinput', (e) => {
    const run = getRun();
    if (!run || run.ended || e.inputType === 'insertCompositionText') return;
    if (e.inputType === 'deleteContentBackward') {
      if (run.key('Backspace', 0, e.timeStamp)) speaker.wake();
    } else if (e.inputType in typed) {
      run.type(typed[e.inputType] ?? e.data ?? (e.dataTransfer ? e.dataTransfer.getData('text') : ''), e.timeStamp);
      speaker.wake();
    }
    if (e.cancelable) e.preventDefault();
  });
  typing.addEventListener('compositionstart', () => { composed = []; });
  typing.addEventListener('input', (e) => {
    if (e.inputType === 'insertCompositionText') compose(e.data || '', e.timeStamp);
    else if (!e.isComposing) typing.textContent = '';
  });
  typing.addEventListener('compositionend', (e) => {
    compose(e.data || '', e.timeStamp);
    composed = [];
    typing.textContent = '';
  });

  // The key bar: each button sends the key it names at once and, held,
  // again and again; a button used from the keyboard or a screen reader
  // (a click with no pointer) sends it once. The focus stays where it was,
  // so a soft keyboard stays open.
  for (const button of keybar.querySelectorAll('button[data-pc-key]')) {
    const [key, mods] = parseKey(button.dataset.pcKey);
    let timer = null;
    const send = () => {
      const run = getRun();
      if (run && run.key(key, mods, performance.now())) speaker.wake();
    };
    const stop = () => {
      clearTimeout(timer);
      clearInterval(timer);
      timer = null;
    };
    button.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      e.preventDefault();
      send();
      if (button.dataset.repeat !== undefined) {
        timer = setTimeout(() => { timer = setInterval(send, REPEAT_EVERY_MS); }, REPEAT_AFTER_MS);
      }
    });
    for (const name of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(name, stop);
    button.addEventListener('click', (e) => {
      if (e.detail === 0) send();
    });
    button.addEventListener('contextmenu', (e) => e.preventDefault());
  }
  return { focusScreen };
}

// "Ctrl+End" as the key name and its modifier bits (2 for Ctrl).
export function parseKey(name) {
  const ctrl = name.startsWith('Ctrl+');
  return [ctrl ? name.slice(5) : name, ctrl ? 2 : 0];
}
