#include "terminal/glyphs.h"

#include <cwchar>

namespace tarvo {

namespace {

// ASCII stand-ins, in the same two ranges.
constexpr char kLowAscii[] = " ooo****#o#mfdd*><|!PS_|^v><L-^v";
constexpr char kHighAscii[] =
    "^"                  // 127
    "CueaaaaceeeiiiAA"   // 128-143
    "EaAooouuyOUcLYPf"   // 144-159
    "aiounNao?--%%!<>"   // 160-175
    ".:#|++++++|+++++"   // 176-191
    "++++-++++++++=++"   // 192-207 (205 is the double line)
    "++++++++++"         // 208-217
    "+#_[]-"             // 218-223
    "aBGpSsutFOOd8oen"   // 224-239
    "=+><()/~o..vn2# ";  // 240-255
static_assert(sizeof(kLowAscii) == 33 && sizeof(kHighAscii) == 130);

// The box-drawing codes 179-218 by the alternate-set line they are drawn
// with: the single lines exactly, the double and mixed ones by the single
// line of the same shape (205, the double line, is left to its '=').
constexpr char kBoxAcs[] =
    "xuuukkuxkjjjkmvwt"  // 179-195: │┤╡╢╖╕╣║╗╝╜╛┐└┴┬├
    "qnttmlvwt nvvwwmm"  // 196-212: ─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘ (205 has none)
    "llnnjl";            // 213-218: ╒╓╫╪┘┌
static_assert(sizeof(kBoxAcs) == 41);

// The PC block.
constexpr std::uint8_t kFullBlock = 219;
constexpr std::uint8_t kDoubleLine = 205;

}  // namespace

char cp437_ascii(std::uint8_t code) {
  if (code < 32) return kLowAscii[code];
  if (code < 127) return static_cast<char>(code);
  return kHighAscii[code - 127];
}

char cp437_acs_name(std::uint8_t code) {
  if (code >= 179 && code <= 218) return code == kDoubleLine ? 0 : kBoxAcs[code - 179];
  switch (code) {
    case 4:
      return '`';  // ♦ diamond
    case 7:
      return '~';  // • bullet
    case 24:
      return '-';  // ↑
    case 25:
      return '.';  // ↓
    case 26:
      return '+';  // →
    case 27:
      return ',';  // ←
    case 156:
      return '}';  // £
    case 176:
    case 177:
    case 178:
      return 'a';  // ░▒▓ the checker board
    case kFullBlock:
      return '0';
    case 227:
      return '{';  // π
    case 241:
      return 'g';  // ±
    case 242:
      return 'z';  // ≥
    case 243:
      return 'y';  // ≤
    case 248:
      return 'f';  // °
    case 249:
    case 250:
      return '~';  // ∙· the centred dot
    default:
      return 0;
  }
}

std::array<Glyph, 256> glyphs_for_terminal(bool utf8, std::string_view acsc) {
  // What the terminal sends for each line-drawing name it has.
  std::array<char, 128> alternate{};
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto name = static_cast<unsigned char>(acsc[i]), shown = static_cast<unsigned char>(acsc[i + 1]);
    if (name < 128 && shown > 32 && shown < 127) alternate[name] = static_cast<char>(shown);
  }
  std::array<Glyph, 256> out{};
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    Glyph& g = out[c];
    g.ch = static_cast<char32_t>(cp437_ascii(c));
    if (utf8) {
      const char32_t glyph = cp437_glyph(c);
      if (::wcwidth(static_cast<wchar_t>(glyph)) == 1) g.ch = glyph;
      continue;
    }
    if (acsc.empty()) continue;
    if (const char name = cp437_acs_name(c); name != 0 && alternate[static_cast<unsigned char>(name)] != 0) {
      g.ch = static_cast<char32_t>(alternate[static_cast<unsigned char>(name)]);
      g.acs = name;
    } else if (c == kFullBlock) {
      g.ch = U' ';
      g.reverse = true;
    }
  }
  return out;
}

}  // namespace tarvo
