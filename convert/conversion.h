#pragma once
// The screens of the unit converter and what they share: the grid cursor,
// the key reader that moves it, the category screen and its parameters.

#include <cstdint>
#include <string_view>

#include "convert/unit_tables.h"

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

// The per-category differences of the category screens.
struct ScreenParameters {
  std::string_view prompt_text;
  AmountCheck amount_check;
  ConversionKind conversion_kind;
  StatementNumbers statements;
};

// The screen parameters of category 1-16.
const ScreenParameters& screen_parameters(int category_number);

// The screen of one category: unit choice, amount prompt, results; returns on
// ESC after clearing the boxes.
void category_screen(int category_number);

// Blanks the interiors of the sixteen boxes in title colours, leaves text colours.
void clear_grid_cells();

}  // namespace tarvo
