/*
 * Builds the closing output as one string through a Painter. A screen that fits is painted at its
 * place and the cursor set by absolute position; one that does not is written as lines that may
 * scroll, so its cursor is found by moves relative to the last row.
 */
#include "terminal/final_screen.h"

#include <algorithm>

namespace tarvo {

namespace {

// The screen's rows one below the other from the top left, as plain lines,
// ending on the text cursor by relative moves.
void write_rows_as_lines(Painter& p, const Screen& screen, int cols) {
  const int width = std::clamp(cols, 1, screen_cols);
  const int main_bg = p.style().depth == ColourDepth::none ? main_background(screen) : 0;
  p.move_to(0, 0, true);
  for (int row = 1; row <= screen_rows; ++row) {
    // The line end goes before each later row, not after the last, which would scroll one row too
    // many.
    if (row > 1) p.raw("\r\n");
    for (int col = 1; col <= width; ++col) p.put_cell(screen.at(row, col), main_bg);
  }
  if (!screen.cursor_shown) {
    p.raw("\r\n");
    return;
  }
  p.move_up(screen_rows - screen.cursor_row);
  p.raw("\r");
  // Stays within the cut width: column 50 at width 40 moves 39 right.
  p.move_right(std::min(screen.cursor_col, width) - 1);
}

}  // namespace

std::string final_screen_text(const Screen& screen, const Placement& place, const PaintStyle& style,
                              const FinalEnd& end) {
  Painter p(style, place.lines, place.cols);
  if (place.too_small) {
    write_rows_as_lines(p, screen, place.cols);
    std::string out = p.finish();
    // With the cursor hidden, write_rows_as_lines has already ended the line.
    if (end.line_end && screen.cursor_shown) out += "\r\n";
    return out;
  }
  if (end.reprint) paint_whole(p, screen, place);
  const bool on_screen = screen.cursor_shown && screen.cursor_row <= place.rows_shown;
  if (on_screen) {
    p.move_to(place.origin_y + screen.cursor_row - 1, place.origin_x + screen.cursor_col - 1, true);
  } else {
    p.move_to(place.origin_y + place.rows_shown - 1, 0, true);
  }
  std::string out = p.finish();
  if (end.line_end || !on_screen) out += "\r\n";
  return out;
}

}  // namespace tarvo
