/*
 * Decodes text from its front and copies, escapes or masks each character. One loop, safe_text,
 * serves both written forms, and is_hidden_character decides for both what may not pass, so a
 * change to its ranges also changes the JSON strings.
 */
#include "pc/shown_text.h"

#include <cstdint>
#include <optional>

#include "pc/cp437.h"

namespace tarvo {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Writes the highest digit first and keeps leading zeros: 0xAD in 4 digits is 00AD.
void append_hex(std::string& out, std::uint32_t value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
}

// How a character that may not be shown as it is gets written.
enum class Unsafe { escaped, masked };

std::string safe_text(std::string_view text, Unsafe form) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::optional<Utf8Char> c = read_utf8(text);
    if (!c) {
      if (form == Unsafe::masked) {
        out += '?';
      } else {
        out += "\\x";
        append_hex(out, static_cast<unsigned char>(text[0]), 2);
      }
      // Only one byte goes, so decoding resumes at the very next one.
      text.remove_prefix(1);
      continue;
    }
    if (is_hidden_character(c->ch)) {
      if (form == Unsafe::masked) {
        out += '?';
      } else {
        out += "\\u";
        append_hex(out, c->ch, 4);
      }
    } else if (c->ch == '\\' && form == Unsafe::escaped) {
      out += "\\\\";
    } else {
      out.append(text.substr(0, c->length));
    }
    text.remove_prefix(c->length);
  }
  return out;
}

}  // namespace

// Tab and line feed count as hidden; the no-break space 0xA0 does not. A range above 0xFFFF would
// not fit the four digits that callers write.
bool is_hidden_character(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || c == 0x061C || c == 0x180E ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
         c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

std::string shown(std::string_view text) { return safe_text(text, Unsafe::escaped); }

std::string quoted(std::string_view text) {
  std::string out = "\"";
  out += shown(text);
  out += '"';
  return out;
}

std::string masked(std::string_view text) { return safe_text(text, Unsafe::masked); }

}  // namespace tarvo
