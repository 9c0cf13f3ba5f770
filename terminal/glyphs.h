#pragma once
// The PC character set as the terminal shows it: the Unicode glyphs of
// console/cp437.h where the locale can show them, plain-ASCII stand-ins for
// terminals that cannot.

#include <array>
#include <cstdint>

#include "console/cp437.h"

namespace tarvo {

// A printable ASCII character (32-126) that stands in for the glyph of a code.
char cp437_ascii(std::uint8_t code);

// The code points the terminal draws for all 256 codes: the glyphs when the
// locale is UTF-8 (a glyph the locale cannot show one column wide falls back
// to its ASCII stand-in), the ASCII stand-ins otherwise.
std::array<char32_t, 256> glyphs_for_terminal(bool utf8);

}  // namespace tarvo
