#pragma once
// The PC character set (code page 437) as the terminal shows it: the Unicode
// glyph of every code 0-255, plain-ASCII stand-ins for terminals that cannot
// show them, and the way back from a typed character to its code.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tarvo {

// The glyph of a code as a Unicode code point; codes 0 and 255 are a blank.
char32_t cp437_glyph(std::uint8_t code);

// A printable ASCII character (32-126) that stands in for the glyph of a code.
char cp437_ascii(std::uint8_t code);

// The code whose glyph a typed character is, if there is one; ASCII maps to itself.
std::optional<std::uint8_t> cp437_code(char32_t ch);

// The code points the terminal draws for all 256 codes: the glyphs when the
// locale is UTF-8 (a glyph the locale cannot show one column wide falls back
// to its ASCII stand-in), the ASCII stand-ins otherwise.
std::array<char32_t, 256> glyphs_for_terminal(bool utf8);

// Appends the UTF-8 encoding of a code point.
void append_utf8(std::string& out, char32_t ch);

}  // namespace tarvo
