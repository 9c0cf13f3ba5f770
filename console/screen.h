#pragma once
// The 80x25 character screen as the terminal front end shows it: cells, the
// text cursor and the border colour; and how a front end takes one in.

#include <array>
#include <cstdint>
#include <string>

namespace tarvo {

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;

// One character cell: a code page 437 code and its colours.
struct ScreenCell {
  std::uint8_t char_code = 32;
  std::uint8_t fg = 7;  // 0-15
  std::uint8_t bg = 0;  // 0-7
  bool blink = false;
  bool operator==(const ScreenCell&) const = default;
};

// How the text cursor looks when it is shown.
enum class CursorShape { underline, half_block };

// Everything the front end needs to draw.
struct Screen {
  // cells[row - 1][col - 1], rows 1-25, columns 1-80.
  std::array<std::array<ScreenCell, screen_cols>, screen_rows> cells{};
  bool cursor_shown = false;
  CursorShape cursor_shape = CursorShape::underline;
  int cursor_row = 1;  // 1-25
  int cursor_col = 1;  // 1-80
  int border = 0;      // 0-15
  // Which state of the cells these are: a console gives its cells a new
  // number, unique in the process, each time it shows them changed, so that a
  // front end can tell a screen it already holds without comparing the cells.
  // 0: not known (compare the cells).
  std::uint64_t cells_version = 0;

  const ScreenCell& at(int row, int col) const { return cells.at(row - 1).at(col - 1); }
  ScreenCell& at(int row, int col) { return cells.at(row - 1).at(col - 1); }
  // The codes of one row as 80 bytes (code page 437, not UTF-8).
  std::string row_text(int row) const;
};

// Whether two screens draw the same (the cells' versions aside).
bool same_screen(const Screen& a, const Screen& b);

// Takes a screen given to a front end into the one it keeps, and says
// whether what it draws changed. While keys wait, most screens given change
// nothing: cells of the version already kept are not looked at, and others
// are compared before they are copied, which costs less than copying them.
bool take_screen(Screen& kept, const Screen& given);

}  // namespace tarvo
