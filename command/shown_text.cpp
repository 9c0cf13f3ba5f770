/*
 * Escapes text from left to right, each pass of the loop consuming one decoded character or one
 * undecodable byte.
 */
#include "command/shown_text.h"

#include <cstdint>
#include <optional>

#include "pc/cp437.h"

namespace tarvo {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void append_hex(std::string& out, std::uint32_t value, int digits) {
  // Highest digit first: 0x1B with two digits shifts by 4, then 0, giving "1B".
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
}

}  // namespace

std::string shown(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::optional<Utf8Char> c = read_utf8(text);
    if (!c) {
      out += "\\x";
      append_hex(out, static_cast<unsigned char>(text[0]), 2);
      // Dropping only one byte lets decoding resume at the very next one.
      text.remove_prefix(1);
      continue;
    }
    if (c->ch == '\\') {
      out += "\\\\";
    } else if (is_hidden_character(c->ch)) {
      out += "\\u";
      // Four digits hold values up to FFFF.
      append_hex(out, c->ch, 4);
    } else {
      out.append(text.substr(0, c->length));
    }
    text.remove_prefix(c->length);
  }
  return out;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  out += shown(text);
  out += '"';
  return out;
}

}  // namespace tarvo
