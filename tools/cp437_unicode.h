#pragma once
// The Unicode glyph of each code page 437 code, for the screenshot tool. The
// tools link only the program's libraries, not the curses front end, so they
// keep this small table of their own. Codes 0 and 255 show as a blank.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo::tools {

// The glyphs of codes 0-31, 127 and 128-255 in code order, as UTF-8.
inline constexpr std::string_view cp437_low =
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
inline constexpr std::string_view cp437_high =
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";

// Splits a UTF-8 text into its characters.
inline void split_utf8(std::string_view s, std::string* out, int count) {
  std::size_t i = 0;
  for (int k = 0; k < count && i < s.size(); ++k) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
    out[k] = std::string(s.substr(i, n));
    i += n;
  }
}

// The glyph of every code as UTF-8.
inline const std::array<std::string, 256>& cp437_utf8() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    split_utf8(cp437_low, t.data(), 32);
    for (int c = 32; c < 127; ++c) t[c] = std::string(1, static_cast<char>(c));
    t[127] = "⌂";
    split_utf8(cp437_high, t.data() + 128, 128);
    return t;
  }();
  return table;
}

}  // namespace tarvo::tools
