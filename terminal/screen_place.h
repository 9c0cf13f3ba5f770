#pragma once
// Where the 80x25 screen shows in a terminal of any size, and the notice
// shown instead on a terminal too small for it.

#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "console/screen.h"
#include "pc/input.h"

namespace tarvo {

// A terminal of 24 rows shows rows 1-24: no screen of the program writes row 25.
inline constexpr int min_terminal_rows = 24;

// Shown alone on a terminal too small for the screen, until it is enlarged.
inline constexpr std::string_view enlarge_request =
    "Please enlarge the terminal to at least 80 columns and 24 rows.";

// The screen's place in a terminal: centred in a larger one, with the border
// colour in the margin all round it.
struct Placement {
  int lines = screen_rows;  // the terminal's size
  int cols = screen_cols;
  int origin_y = 0;  // terminal row and column (0-based) of row 1, column 1
  int origin_x = 0;
  int rows_shown = screen_rows;  // 25, or 24 on a terminal of 24 rows
  bool too_small = false;        // fewer than 80 columns or 24 rows: the notice instead
  bool operator==(const Placement&) const = default;
};

// The placement in a terminal of `lines` rows and `cols` columns.
Placement place_screen(int lines, int cols);

// The screen's cell at a terminal's row and column (from 1, as a mouse report
// gives them); nothing in the margin, on a row not shown, or when the screen
// is not shown at all.
std::optional<CellPress> screen_cell_at(const Placement& place, CellPress terminal_cell);

// A text's words in lines of at most `width` characters, a word longer than
// that cut into pieces.
std::vector<std::string> wrap_words(std::string_view text, int width);

}  // namespace tarvo
