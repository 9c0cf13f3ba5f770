#pragma once
// The unit converter's menu of sixteen categories, and the grid cursor and
// key reader that it shares with the category screens.

#include <cstdint>

namespace tarvo {

// The highlighted cell of the conversion menu or of a category screen, and
// the last key read. One record for the whole program.
struct GridCursor {
  int cursor_row = 1;  // 0 or one past the last row only while a move is settled
  int cursor_col = 1;
  int prev_row = 1;  // the cursor when the last key was read
  int prev_col = 1;
  std::uint8_t last_key = 0;  // the character, or the scan code of an extended key
  bool extended_key = false;
};

// The program's grid cursor.
GridCursor& grid_cursor();

// Waits for one key, records it in last_key and extended_key, copies the
// cursor into prev_row/prev_col and moves the cursor one cell for an arrow
// key. Draws nothing and checks no range.
void read_grid_key();

// The 4x4 menu of categories: arrows move the highlight, Enter opens the
// category screen, ESC returns to the caller.
void conversion_menu();

}  // namespace tarvo
