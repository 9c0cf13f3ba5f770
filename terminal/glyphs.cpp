#include "terminal/glyphs.h"

#include <cwchar>

namespace tarvo {

namespace {

// ASCII stand-ins, in the same two ranges.
constexpr char kLowAscii[] = " ooo****#o#mfdd*><|!PS_|^v><L-^v";
constexpr char kHighAscii[] =
    "^"                                 // 127
    "CueaaaaceeeiiiAA"                  // 128-143
    "EaAooouuyOUcLYPf"                  // 144-159
    "aiounNao?--%%!<>"                  // 160-175
    ".:#|++++++|+++++"                  // 176-191
    "++++-++++++++=++"                  // 192-207 (205 is the double line)
    "++++++++++"                        // 208-217
    "+#_[]-"                            // 218-223
    "aBGpSsutFOOd8oen"                  // 224-239
    "=+><()/~o..vn2# ";                 // 240-255
static_assert(sizeof(kLowAscii) == 33 && sizeof(kHighAscii) == 130);

}  // namespace

char cp437_ascii(std::uint8_t code) {
  if (code < 32) return kLowAscii[code];
  if (code < 127) return static_cast<char>(code);
  return kHighAscii[code - 127];
}

std::array<char32_t, 256> glyphs_for_terminal(bool utf8) {
  std::array<char32_t, 256> out{};
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const char32_t glyph = cp437_glyph(c);
    const bool one_column = utf8 && ::wcwidth(static_cast<wchar_t>(glyph)) == 1;
    out[c] = one_column ? glyph : static_cast<char32_t>(cp437_ascii(c));
  }
  return out;
}

}  // namespace tarvo
