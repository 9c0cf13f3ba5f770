#pragma once
// The PC character set as the terminal shows it: the Unicode glyphs of
// console/cp437.h where the locale can show them; elsewhere the terminal's
// alternate character set (line drawing) where it has one, and close
// stand-ins or plain ASCII for the rest.

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/cp437.h"

namespace tarvo {

// What the terminal is sent for one code.
struct Glyph {
  char32_t ch = U' ';    // the character: Unicode, ASCII, or the terminal's own alternate-set character
  char acs = 0;          // the VT100 line-drawing name ('q', 'x', ...) when drawn in the alternate set
  bool reverse = false;  // drawn as a reverse-video blank (a full block the terminal cannot draw)
  bool operator==(const Glyph&) const = default;
};

// A printable ASCII character (32-126) that stands in for the glyph of a code.
char cp437_ascii(std::uint8_t code);

// The VT100 line-drawing name of the alternate-set character that shows a
// code or stands in for it (the single line for a double one), or 0.
char cp437_acs_name(std::uint8_t code);

// The glyphs for all 256 codes. In a UTF-8 locale the Unicode glyphs (one
// that the locale cannot show one column wide falls back to its ASCII
// stand-in). Otherwise, with `acsc` (the terminal's alternate-set pairs, from
// terminfo) each glyph the set has, a reverse-video blank for the full block
// and '=' for the double line where it lacks them; plain ASCII without `acsc`.
std::array<Glyph, 256> glyphs_for_terminal(bool utf8, std::string_view acsc = {});

}  // namespace tarvo
