/*
 * Turns a pressed cell into the key of the text drawn there, testing the texts in order so that
 * the first match wins.
 */
#include "screen_kit/press.h"

namespace tarvo {

// Blanks at either end don't count: "  ab " drawn at column 10 answers at columns 12 and 13 only.
bool press_on_text(CellPress p, int row, int col, std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (p.row != row || first == std::string_view::npos) return false;
  const std::size_t last = text.find_last_not_of(' ');
  return p.col >= col + static_cast<int>(first) && p.col <= col + static_cast<int>(last);
}

std::optional<Key> key_of_pressed_text(std::span<const PlacedText> texts, CellPress p) {
  for (const PlacedText& t : texts) {
    if (t.press && press_on_text(p, t.row, t.col, t.text)) return t.press;
  }
  return std::nullopt;
}

PressKeys press_keys(std::optional<Key> k) {
  PressKeys keys;
  if (k) keys.keys.push_back(*k);
  return keys;
}

PressKeys any_key_press(CellPress) { return press_keys(keys::enter); }

}  // namespace tarvo
