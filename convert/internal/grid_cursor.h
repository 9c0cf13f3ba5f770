#pragma once
// The grid cursor that the conversion menu shares with the category screens,
// and its key reader.

#include <cstdint>

namespace tarvo {

class Console;

// The highlighted cell of the conversion menu or of a category screen, and
// the last key read. One record for the converter's screens, made when the
// conversion menu opens.
struct GridCursor {
  int cursor_row = 1;  // 0 or one past the last row only while a move is settled
  int cursor_col = 1;
  int prev_row = 1;  // the cursor when the last key was read
  int prev_col = 1;
  std::uint8_t last_key = 0;  // the character, or the scan code of an extended key
  bool extended_key = false;
};

// Waits for one key, records it in last_key and extended_key, copies the
// cursor into prev_row/prev_col and moves the cursor one cell for an arrow
// key. Draws nothing and checks no range.
void read_grid_key(Console& console, GridCursor& g);

}  // namespace tarvo
