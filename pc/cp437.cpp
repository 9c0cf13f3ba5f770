#include "pc/cp437.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarvo {

namespace {

// Glyphs of codes 0-31 and 127-255; codes 32-126 are ASCII.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
};

// Entry 0 is code 127, so code c is at index c - 127 and the 129 entries end at 255.
constexpr std::array<char32_t, 129> kHighGlyphs = {
    0x2302,                                                          // 127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128-135
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136-143
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144-151
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152-159
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160-167
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168-175
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176-183
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184-191
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192-199
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200-207
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208-215
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216-223
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224-231
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232-239
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240-247
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x0020,  // 248-255
};

// Characters people type for a code whose glyph is a different code point.
struct Alias {
  char32_t ch;
  std::uint8_t code;
};
// These work one way only: 0x03BC gives 230, but the glyph of 230 is 0x00B5.
constexpr Alias kAliases[] = {
    {0x03B2, 225},  // Greek small beta for the sharp s
    {0x03BC, 230},  // Greek small mu for the micro sign
    {0x2126, 234},  // ohm sign for capital omega
    {0x2211, 228},  // summation sign for capital sigma
};

}  // namespace

char32_t cp437_glyph(std::uint8_t code) {
  if (code < 32) return kLowGlyphs[code];
  if (code < 127) return code;
  return kHighGlyphs[code - 127];
}

std::optional<std::uint8_t> cp437_code(char32_t ch) {
  if (ch >= 32 && ch < 127) return static_cast<std::uint8_t>(ch);
  // Every other character with its code, sorted by character, made once:
  // the no-break space for 255, the glyphs of codes 1-31 and 127-254 (those
  // of 0 and 255 are the blank, which is 32), then the aliases.
  struct Entry {
    char32_t ch;
    std::uint8_t code;
  };
  static const std::vector<Entry> sorted = [] {
    std::vector<Entry> entries = {{0x00A0, 255}};
    for (int code = 1; code < 255; ++code) {
      if (code < 32 || code >= 127) {
        entries.push_back({cp437_glyph(static_cast<std::uint8_t>(code)), static_cast<std::uint8_t>(code)});
      }
    }
    for (const Alias& a : kAliases) entries.push_back({a.ch, a.code});
    // Stable, so that of two entries for one character the first one wins.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.ch < b.ch; });
    return entries;
  }();
  const auto it =
      std::lower_bound(sorted.begin(), sorted.end(), ch, [](const Entry& e, char32_t c) { return e.ch < c; });
  if (it == sorted.end() || it->ch != ch) return std::nullopt;
  return it->code;
}

// The caller must pass a valid code point. As an example, 0x2592 takes the three-byte branch and
// becomes E2 96 92.
void append_utf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// The table is built on the first call and kept until exit, so the reference stays good. Control
// codes give their pictures: code 10 yields U+25D9, not a line feed.
const std::string& glyph_utf8(std::uint8_t code) {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (std::size_t c = 0; c < t.size(); ++c) append_utf8(t[c], cp437_glyph(static_cast<std::uint8_t>(c)));
    return t;
  }();
  return table[code];
}

std::string utf8_text(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + 2);
  for (const char c : cp437) out += glyph_utf8(static_cast<std::uint8_t>(c));
  return out;
}

std::optional<Utf8Char> read_utf8(std::string_view text) {
  static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return Utf8Char{lead, 1};
  // 0x80-0xBF only continue a character, and no lead above 0xF4 begins one
  // (0xF5-0xF7 would be above U+10FFFF, 0xF8-0xFF no length at all).
  const std::size_t length = lead > 0xF4 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || length > text.size()) return std::nullopt;
  char32_t ch = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (next & 0x3Fu);
  }
  if (ch < kLeast[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000)) return std::nullopt;
  return Utf8Char{ch, length};
}

// append_json_string writes these as four hex digits, so a value above 0xFFFF added here would
// need a surrogate pair there.
bool is_hidden_character(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || c == 0x061C || c == 0x180E ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
         c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

std::optional<char32_t> single_utf8_char(std::string_view text) {
  const std::optional<Utf8Char> c = read_utf8(text);
  // The length test turns away a text with anything after its first character.
  if (!c || c->length != text.size()) return std::nullopt;
  return c->ch;
}

}  // namespace tarvo
