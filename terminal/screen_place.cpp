/*
 * Centres the screen in a terminal of a given size, maps terminal cells back through that same
 * placement, and breaks text into lines by greedy filling.
 */
#include "terminal/screen_place.h"

#include <algorithm>

namespace tarvo {

Placement place_screen(int lines, int cols) {
  Placement p;
  p.lines = lines;
  p.cols = cols;
  p.too_small = lines < min_terminal_rows || cols < screen_cols;
  p.rows_shown = lines >= screen_rows ? screen_rows : min_terminal_rows;
  // Both origins stay 0 when too small, as the differences could be negative. 30 rows give
  // origin_y 2, the odd row going below.
  if (!p.too_small) {
    p.origin_y = (lines - p.rows_shown) / 2;
    p.origin_x = (cols - screen_cols) / 2;
  }
  return p;
}

std::optional<CellPress> screen_cell_at(const Placement& place, CellPress terminal_cell) {
  // Origins count from 0 and cells from 1, so plain subtraction keeps counting from 1.
  const CellPress cell{terminal_cell.row - place.origin_y, terminal_cell.col - place.origin_x};
  if (place.too_small || cell.row < 1 || cell.row > place.rows_shown || cell.col < 1 ||
      cell.col > screen_cols) {
    return std::nullopt;
  }
  return cell;
}

std::vector<std::string> wrap_words(std::string_view text, int width) {
  std::vector<std::string> lines;
  // A width of 0 would keep the cutting loop below from ever ending.
  const auto w = static_cast<std::size_t>(std::max(width, 1));
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, end - at);
    at = end;
    if (!line.empty() && line.size() + 1 + word.size() <= w) {
      line += ' ';
      line += word;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    while (word.size() > w) {
      lines.emplace_back(word.substr(0, w));
      word.remove_prefix(w);
    }
    // The tail of a cut word stays open for more: "abcdefgh ij" at width 6 gives "abcdef", "gh
    // ij".
    line = word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace tarvo
