// Where a press lands in the box grid, and the arrow keys that take the grid
// cursor there, as the converter's screens move it.

#include <array>
#include <cstddef>
#include <string_view>

#include "internal/grid_cursor.h"

namespace tarvo {

namespace {

constexpr int kGridSize = 4;
constexpr std::size_t kCells = std::size_t{kGridSize} * kGridSize;

std::size_t cell_index(int row, int col) {
  return static_cast<std::size_t>(row - 1) * kGridSize + static_cast<std::size_t>(col - 1);
}

bool in_grid(int row, int col) { return row >= 1 && row <= kGridSize && col >= 1 && col <= kGridSize; }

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

std::optional<std::vector<Key>> arrows_to(const GridCursor& from, MenuCell to, SettleCursor settle,
                                          const ConversionCategory* category) {
  if (!in_grid(from.cursor_row, from.cursor_col) || !in_grid(to.row, to.col)) return std::nullopt;
  // Breadth first over the sixteen cells: each is reached first by the fewest moves.
  struct Step {
    bool reached = false;
    std::size_t from = 0;
    Key arrow{};
    std::size_t moves = 0;  // from the start
  };
  std::array<Step, kCells> steps{};
  std::array<std::size_t, kCells> queue{};
  const std::size_t start = cell_index(from.cursor_row, from.cursor_col);
  const std::size_t goal = cell_index(to.row, to.col);
  steps[start].reached = true;
  std::size_t head = 0, tail = 0;
  queue[tail++] = start;
  while (head < tail && !steps[goal].reached) {
    const std::size_t here = queue[head++];
    for (const Key arrow : {keys::right, keys::left, keys::down, keys::up}) {
      GridCursor g = from;
      g.cursor_row = static_cast<int>(here / kGridSize) + 1;
      g.cursor_col = static_cast<int>(here % kGridSize) + 1;
      g.prev_row = g.cursor_row;
      g.prev_col = g.cursor_col;
      step_grid_cursor(g, arrow);
      settle(g, category);
      if (!in_grid(g.cursor_row, g.cursor_col)) continue;
      const std::size_t there = cell_index(g.cursor_row, g.cursor_col);
      if (steps[there].reached) continue;
      steps[there] = Step{true, here, arrow, steps[here].moves + 1};
      queue[tail++] = there;
    }
  }
  if (!steps[goal].reached) return std::nullopt;
  std::vector<Key> arrows(steps[goal].moves);
  for (std::size_t at = goal; at != start; at = steps[at].from) arrows[steps[at].moves - 1] = steps[at].arrow;
  return arrows;
}

}  // namespace tarvo
