#pragma once
// The PC text palette on a terminal: which terminal colour and attributes
// show a cell's foreground, background and blink, and the same as SGR bytes,
// on terminals of no, 8, 16 and 24-bit colours.

#include <array>
#include <string>

#include "console/screen.h"

namespace tarvo {

// How many colours the terminal can show. `direct` is 24-bit colour: the PC
// colours are sent with their exact red, green and blue.
enum class ColourDepth { none, eight, sixteen, direct };

// Terminal (ANSI) colour numbers of the PC colours 0-7: PC orders blue, green,
// cyan, red, magenta, brown; ANSI red, green, yellow, blue, magenta, cyan.
inline constexpr std::array<int, 8> ansi_of_pc = {0, 4, 2, 6, 1, 5, 3, 7};

// How one cell looks on the terminal.
struct CellLook {
  // Terminal colour number 0-15 in ANSI order (sent as the PC colour's exact
  // RGB on a 24-bit terminal); -1 is the terminal's own default colour.
  int fg = 7;
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};

// The background most cells of the screen have (the lower colour on a tie):
// on a terminal without colours, every cell on another background is shown
// reversed so that highlights stay visible.
int main_background(const Screen& screen);

// The look of a cell: PC 8-15 are the terminal's bright colours 8-15, or on an
// 8-colour terminal colours 0-7 in bold. Without colours, a cell whose
// background is not `main_bg` shows reversed, and bright text bold.
CellLook cell_look(const ScreenCell& cell, ColourDepth depth, int main_bg = 0);

// The terminal colour that shows the border colour (PC 0-15) in the margin.
int border_colour(int border, ColourDepth depth);

// The SGR sequence that sets a look, starting from the default rendition.
std::string sgr(const CellLook& look, ColourDepth depth = ColourDepth::sixteen);

// The shortest SGR sequence that turns look `from` into `to`: the colours
// alone when no attribute changes, else the whole look from the default.
std::string sgr_change(const CellLook& from, const CellLook& to, ColourDepth depth);

}  // namespace tarvo
