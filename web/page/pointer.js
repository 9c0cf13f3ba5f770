// Taps and clicks on the screen: a tap, or a click of the primary button, is
// a press on the cell under it, which the program takes as the keys it
// stands for (a menu item, a category, a unit). A drag that selects text, a
// long press (the system's selection), a click with a modifier and a tap on
// the border press nothing. A phone opens its soft keyboard only from inside
// the tap's own handler: a tap after which the program asks for typed entry
// (a unit, or the entry line) focuses the typing element ready for the
// keyboard there; any other tap keeps the keyboard closed.

const LONG_PRESS_MS = 500;   // held this long, a touch is the system's selection
const DRAG_CELLS = 0.5;      // moved this far (in cell widths), a press is a drag

// getRun() is the running program; view the ScreenView; elements: {screen
// (what takes the pointer), picture (the canvas the cells are painted on),
// typing (the editable element)}; wake() on a press (the sound starts with
// the first gesture).
export function takePresses({ getRun, view, elements, wake }) {
  const { screen, picture, typing } = elements;
  let down = null;   // the pointer that went down last: where and when

  screen.addEventListener('pointerdown', (e) => {
    down = e.isPrimary && e.button === 0 ? { x: e.clientX, y: e.clientY, time: e.timeStamp } : null;
  });

  screen.addEventListener('click', (e) => {
    const from = down;
    down = null;
    if (String(window.getSelection()).length > 0) return;   // a selection made or kept: not a press
    const typingFollows = from !== null && !e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey &&
      pressed(from, e) && press(cellUnder(e));
    // The keys go to the program either way; the keyboard is brought up
    // (focused afresh, in this handler) where typing follows, and otherwise
    // not brought up: an element focused for it stays as it is.
    if (typingFollows) {
      typing.inputMode = 'text';
      if (document.activeElement === typing) typing.blur();
    } else if (document.activeElement !== typing) {
      typing.inputMode = 'none';
    }
    typing.focus({ preventScroll: true });
  });

  // Whether a pointer that went down and came up again is a press: not
  // moved a drag's length, not held as long as a long press.
  const pressed = (from, e) => {
    const cw = view.size ? view.size.cw / view.size.dpr : 8;
    const moved = Math.hypot(e.clientX - from.x, e.clientY - from.y);
    return moved < DRAG_CELLS * cw && e.timeStamp - from.time < LONG_PRESS_MS;
  };

  // The cell under the pointer, whole cells in the page's own geometry, or
  // null on the border.
  const cellUnder = (e) => {
    const r = picture.getBoundingClientRect();
    return view.cellAt(e.clientX - r.left, e.clientY - r.top);
  };

  // Hands the press to the program; true when it then asks for typed entry.
  const press = (cell) => {
    const run = getRun();
    if (!cell || !run) return false;
    wake();
    return run.press(cell.row, cell.col, performance.now());
  };
}
