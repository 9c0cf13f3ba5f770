#include "terminal/final_screen.h"

#include <algorithm>

#include "terminal/glyphs.h"

namespace tarvo {

std::string final_screen_text(const Screen& screen, const std::array<char32_t, 256>& glyphs,
                              ColourDepth depth, int width) {
  const int cols = std::clamp(width, 1, screen_cols);
  std::string out;
  for (int row = 1; row <= screen_rows; ++row) {
    if (row > 1) out += "\r\n";
    CellLook current;
    bool started = false;
    for (int col = 1; col <= cols; ++col) {
      const ScreenCell& cell = screen.at(row, col);
      const CellLook look = cell_look(cell, depth);
      if (!started || look != current) {
        out += sgr(look);
        current = look;
        started = true;
      }
      append_utf8(out, glyphs[cell.char_code]);
    }
    out += "\x1b[0m";
  }
  if (screen.cursor_shown) {
    const int up = screen_rows - screen.cursor_row;
    if (up > 0) out += "\x1b[" + std::to_string(up) + "A";
    out += '\r';
    const int right = std::min(screen.cursor_col, cols) - 1;
    if (right > 0) out += "\x1b[" + std::to_string(right) + "C";
  } else {
    out += "\r\n";
  }
  return out;
}

}  // namespace tarvo
