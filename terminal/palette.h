#pragma once
// The PC text palette on a terminal: which terminal colour and attributes
// show a cell's foreground, background and blink, and the same as SGR bytes.

#include <array>
#include <string>

#include "console/screen.h"

namespace tarvo {

// How many colours the terminal can show.
enum class ColourDepth { none, eight, sixteen };

// Terminal (ANSI) colour numbers of the PC colours 0-7: PC orders blue, green,
// cyan, red, magenta, brown; ANSI red, green, yellow, blue, magenta, cyan.
inline constexpr std::array<int, 8> ansi_of_pc = {0, 4, 2, 6, 1, 5, 3, 7};

// How one cell looks on the terminal.
struct CellLook {
  int fg = 7;  // terminal colour number; -1 on a terminal without colours
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};

// The look of a cell: PC 8-15 are the terminal's bright colours 8-15, or on an
// 8-colour terminal colours 0-7 in bold; without colours, dark text on a
// coloured background shows reversed.
CellLook cell_look(const ScreenCell& cell, ColourDepth depth);

// The terminal colour that shows the border colour (PC 0-15) in the margin.
int border_colour(int border, ColourDepth depth);

// The SGR sequence that sets a look, starting from the default rendition.
std::string sgr(const CellLook& look);

}  // namespace tarvo
