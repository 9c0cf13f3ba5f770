// Where a press lands in the box grid (the arrow keys that take the grid
// cursor there are worked out in grid_cursor.h, with each screen's own
// settling of the cursor).

#include <cstddef>
#include <string_view>

#include "internal/grid_cursor.h"

namespace tarvo {

namespace {

constexpr int kGridSize = 4;

}  // namespace

std::optional<MenuCell> box_at(const ConverterTables& t, CellPress p) {
  std::optional<MenuCell> box;
  for (int row = 1; row <= kGridSize; ++row) {
    if (p.row >= t.grid_row_pos[row] - 1 && p.row <= t.grid_row_pos[row] + 1) box = MenuCell{row, 0};
  }
  const std::string_view frame = t.frame_cell_line;
  if (!box || p.col < 1 || p.col > static_cast<int>(frame.size())) return std::nullopt;
  const std::size_t at = static_cast<std::size_t>(p.col - 1);
  if (frame[at] != ' ') return std::nullopt;  // a bar of the frame
  // The run of blanks the press is in, and the grid column whose text starts in it.
  const std::size_t first = frame.find_last_not_of(' ', at) + 1;
  const std::size_t end = frame.find_first_not_of(' ', at);
  for (int col = 1; col <= kGridSize; ++col) {
    const auto text_at = static_cast<std::size_t>(t.grid_col_pos[col] - 1);
    if (text_at >= first && text_at < end) box->col = col;
  }
  if (box->col == 0) return std::nullopt;
  return box;
}

}  // namespace tarvo
