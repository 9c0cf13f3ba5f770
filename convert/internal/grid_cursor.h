#pragma once
// The grid cursor that the conversion menu shares with the category screens,
// and its key reader.

#include <cstdint>
#include <optional>
#include <vector>

#include "console/terminal.h"
#include "convert/converter_tables.h"
#include "pc/input.h"
#include "pc/key.h"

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

// Moves the cursor one cell for an arrow key (none for any other key),
// checking no range.
void step_grid_cursor(GridCursor& g, Key key);

// Waits for one key (a press stands for the keys `meaning` gives it),
// records it in last_key and extended_key, copies the cursor into
// prev_row/prev_col and moves the cursor one cell for an arrow key. Draws
// nothing and checks no range.
void read_grid_key(Console& console, GridCursor& g, const PressMeaning& meaning = {});

// The box of the box grid (grid row and column, 1-4) whose interior holds
// the pressed cell; nothing on the frame or off the grid. From the geometry
// that draws the grid: the rows around grid_row_pos, the runs between the
// bars of frame_cell_line.
std::optional<MenuCell> box_at(const ConverterTables& t, CellPress p);

// How a screen settles its cursor after a move (wraps it, skips blank
// cells), given the category it shows (none for the conversion menu).
using SettleCursor = void (*)(GridCursor& g, const ConversionCategory* category);

// The arrow keys that take the cursor from its cell to `to` in the fewest
// moves, each move settled as the screen settles it; none when it is there
// already, nothing when no moves reach it.
std::optional<std::vector<Key>> arrows_to(const GridCursor& from, MenuCell to, SettleCursor settle,
                                          const ConversionCategory* category);

// The key a press on the key hints of row 24 stands for: ESC on
// "Exit with (Esc) key.", which the conversion menu draws and its category
// screens keep.
std::optional<Key> grid_hint_key(CellPress p);

}  // namespace tarvo
