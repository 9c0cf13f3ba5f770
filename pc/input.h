#pragma once
// What a person gives the program: a key, or a press of the pointer (a tap,
// a click) on a cell of the screen; and the moment it arrived.

#include <optional>
#include <variant>

#include "pc/key.h"

namespace tarvo {

// A press on a cell of the 80x25 screen: row 1-25, column 1-80. (The key
// decoder gives a terminal's press in the terminal's own rows and columns,
// which the terminal front end places on the screen.)
struct CellPress {
  int row = 0;
  int col = 0;
  bool operator==(const CellPress&) const = default;
};

// A key or a press.
using Input = std::variant<Key, CellPress>;

// Whether an input is the Ctrl+C key, the break (a key typed ahead that
// ends the program at a beep or a long file read).
inline bool is_break(const Input& in) {
  const Key* k = std::get_if<Key>(&in);
  return k != nullptr && *k == keys::ctrl_c;
}

// An input and the moment it arrived, on the clock of Terminal::now(): one
// typed while the program was busy keeps the time it was typed, not the time
// it was read. Without a time it counts as given just when the program takes it.
struct InputEvent {
  Input input;
  std::optional<double> arrived;

  const Key* key() const { return std::get_if<Key>(&input); }
  const CellPress* press() const { return std::get_if<CellPress>(&input); }
};

}  // namespace tarvo
