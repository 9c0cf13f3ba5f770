// window.tarvo, for tests and automation; every answer is read from what the
// page shows. getRun() is the running program; view the ScreenView; link()
// the address that opens the page at this screen (null when the keys do not
// fit in a link).
export function automation(getRun, view, link) {
  return {
    // The address of the page at this screen, as "Copy link" gives it.
    link,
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
    ended: () => (getRun() && getRun().ended ? getRun().status : false),
    // Resolves once the first screen is drawn (again after a restart).
    get ready() { return getRun().ready; },
    // A press on the cell at row, col (1-based), as a tap or a click gives
    // it: true when the program then asks for typed entry.
    press: (row, col) => Boolean(getRun() && getRun().press(row, col, performance.now())),
    // Whether the program waits for a key with none left to take (or has
    // ended) and what it drew is painted.
    idle: () => {
      const run = getRun();
      return Boolean(run && (run.ended || run.waiting) && !view.painting);
    },
  };
}
