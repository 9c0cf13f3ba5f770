/*
 * Compares two screens, copies one into a front end's kept copy while reporting whether the
 * picture changed, and extracts a row as raw character codes.
 */
#include "console/screen.h"

#include <cstring>

namespace tarvo {

bool same_screen(const Screen& a, const Screen& b) {
  return a.cells == b.cells && a.cursor_shown == b.cursor_shown && a.cursor_shape == b.cursor_shape &&
         a.cursor_row == b.cursor_row && a.cursor_col == b.cursor_col && a.border == b.border;
}

bool take_screen(Screen& kept, const Screen& given) {
  // The cells are bytes without padding, so equal bytes are equal cells.
  static_assert(sizeof(ScreenCell) == 4 &&
                sizeof(Screen::cells) == std::size_t{4} * screen_rows * screen_cols);
  bool changed = false;
  // Two zeros must not count as a match: 0 means unknown, so those cells still get compared.
  const bool known = given.cells_version != 0 && given.cells_version == kept.cells_version;
  if (!known && std::memcmp(kept.cells.data(), given.cells.data(), sizeof given.cells) != 0) {
    kept.cells = given.cells;
    changed = true;
  }
  // Stored even when the bytes matched, so the next screen with this nonzero version skips the
  // comparison.
  kept.cells_version = given.cells_version;
  if (kept.cursor_shown != given.cursor_shown || kept.cursor_shape != given.cursor_shape ||
      kept.cursor_row != given.cursor_row || kept.cursor_col != given.cursor_col ||
      kept.border != given.border) {
    kept.cursor_shown = given.cursor_shown;
    kept.cursor_shape = given.cursor_shape;
    kept.cursor_row = given.cursor_row;
    kept.cursor_col = given.cursor_col;
    kept.border = given.border;
    changed = true;
  }
  return changed;
}

std::string Screen::row_text(int row) const {
  std::string text;
  text.reserve(screen_cols);
  // Row 1 reads cells[0]; row 0 or 26 makes at() throw std::out_of_range.
  for (const ScreenCell& cell : cells.at(row - 1)) text.push_back(static_cast<char>(cell.char_code));
  return text;
}

}  // namespace tarvo
