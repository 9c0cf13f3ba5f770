#pragma once
// The grid cursor that the conversion menu shares with the category screens,
// and its key reader.

#include <array>
#include <cstddef>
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

// The arrow keys that take the cursor from its cell to `to` in the fewest
// moves, each move settled as the screen settles it (settle(cursor): wraps
// it, skips blank cells); none when it is there already, nothing when no
// moves reach it.
template <typename Settle>
std::optional<std::vector<Key>> arrows_to(const GridCursor& from, MenuCell to, Settle settle) {
  constexpr int size = 4;
  constexpr std::size_t cells = std::size_t{size} * size;
  const auto index = [](int row, int col) {
    return static_cast<std::size_t>(row - 1) * size + static_cast<std::size_t>(col - 1);
  };
  const auto in_grid = [](int row, int col) { return row >= 1 && row <= size && col >= 1 && col <= size; };
  if (!in_grid(from.cursor_row, from.cursor_col) || !in_grid(to.row, to.col)) return std::nullopt;
  // Breadth first over the sixteen cells: each is reached first by the fewest moves.
  struct Step {
    bool reached = false;
    std::size_t from = 0;
    Key arrow{};
  };
  std::array<Step, cells> steps{};
  std::array<std::size_t, cells> queue{};
  const std::size_t start = index(from.cursor_row, from.cursor_col);
  const std::size_t goal = index(to.row, to.col);
  steps[start].reached = true;
  std::size_t head = 0, tail = 0;
  queue[tail++] = start;
  while (head < tail && !steps[goal].reached) {
    const std::size_t here = queue[head++];
    for (const Key arrow : {keys::right, keys::left, keys::down, keys::up}) {
      GridCursor g = from;
      g.cursor_row = static_cast<int>(here / size) + 1;
      g.cursor_col = static_cast<int>(here % size) + 1;
      g.prev_row = g.cursor_row;
      g.prev_col = g.cursor_col;
      step_grid_cursor(g, arrow);
      settle(g);
      if (!in_grid(g.cursor_row, g.cursor_col)) continue;
      const std::size_t there = index(g.cursor_row, g.cursor_col);
      if (steps[there].reached) continue;
      steps[there] = Step{true, here, arrow};
      queue[tail++] = there;
    }
  }
  if (!steps[goal].reached) return std::nullopt;
  std::vector<Key> arrows;
  for (std::size_t at = goal; at != start; at = steps[at].from)
    arrows.insert(arrows.begin(), steps[at].arrow);
  return arrows;
}

// The key a press on the key hints of row 24 stands for: ESC on
// "Exit with (Esc) key.", which the conversion menu draws and its category
// screens keep.
std::optional<Key> grid_hint_key(CellPress p);

}  // namespace tarvo
