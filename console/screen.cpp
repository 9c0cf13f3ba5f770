#include "console/screen.h"

namespace tarvo {

std::string Screen::row_text(int row) const {
  std::string text;
  text.reserve(screen_cols);
  for (const ScreenCell& cell : cells.at(row - 1)) text.push_back(static_cast<char>(cell.char_code));
  return text;
}

}  // namespace tarvo
