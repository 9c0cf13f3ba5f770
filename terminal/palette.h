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

// The default rendition: the terminal's own colours, no attributes.
inline constexpr CellLook default_look{-1, -1, false, false, false};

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

// The standard SGR sequence of one colour alone (terminal colour 0-15):
// 30-37 or 90-97 (40-47, 100-107), or the exact RGB on a 24-bit terminal.
std::string sgr_colour(int colour, bool background, ColourDepth depth);

// The SGR sequence that sets a look, starting from the default rendition.
std::string sgr(const CellLook& look, ColourDepth depth = ColourDepth::sixteen);

// The shortest SGR sequence that turns look `from` into `to`: the colours
// alone when no attribute changes, else the whole look from the default.
std::string sgr_change(const CellLook& from, const CellLook& to, ColourDepth depth);

// Whether turning look `from` into `to` starts from the default rendition:
// an attribute changes, or a colour goes back to the terminal's own.
bool sgr_resets(const CellLook& from, const CellLook& to);

// The terminal's strings for renditions.
struct SgrStrings {
  // The terminal takes the standard ECMA-48 forms (ESC [ 0 m, 1, 5, 7,
  // colours 30-37 and 90-97, 40-47 and 100-107, 24-bit colour as 38;2;r;g;b):
  // a change of look goes out as one sequence carrying all its parameters.
  bool combined = true;
  // The default rendition alone (without the character set the terminal's
  // own string may also choose when combined).
  std::string reset = "\x1b[0m";
  // When not combined, the terminal's own strings, sent one after the other:
  // the attributes, and the colours by terminal colour number (ANSI order;
  // the exact RGB of the PC colour on a 24-bit colour terminal).
  std::string bold, blink, reverse;
  std::array<std::string, 16> fg{}, bg{};
  bool reset_ends_acs = false;  // the terminal's reset also leaves the alternate set
};

// The change of look in the terminal's strings: sgr_change's sequence when
// they are combined, else the reset, attributes and colours one by one.
std::string sgr_change(const CellLook& from, const CellLook& to, ColourDepth depth,
                       const SgrStrings& strings);

}  // namespace tarvo
