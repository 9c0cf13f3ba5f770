#pragma once
// What a press (a tap, a click) on a screen stands for, worked out from the
// texts the screen draws: the keys a person would press instead.

#include <optional>
#include <span>
#include <string_view>

#include "console/terminal.h"
#include "pc/input.h"
#include "pc/key.h"
#include "screen_kit/colour_scheme.h"

namespace tarvo {

// Whether a press falls on the printed characters of a text drawn at (row,
// col): from its first character that is not a blank to its last one.
bool press_on_text(CellPress p, int row, int col, std::string_view text);

// The key of the text under a press, among texts drawn with the key a press
// on them stands for (PlacedText::press); nothing when the press is on none.
std::optional<Key> key_of_pressed_text(std::span<const PlacedText> texts, CellPress p);

// A press that stands for one key, or for nothing.
PressKeys press_keys(std::optional<Key> k);

// Where any key will do: a press anywhere is Enter.
PressKeys any_key_press(CellPress p);

}  // namespace tarvo
