/*
 * Builds JSON strings by consuming the text from its front, one UTF-8 character or one stray byte
 * per pass, and appending to the caller's string, whose earlier content stays.
 */
#include "pc/json_string.h"

#include <cstdint>
#include <optional>

#include "pc/cp437.h"
#include "pc/shown_text.h"

namespace tarvo {

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  while (!text.empty()) {
    const std::optional<Utf8Char> c = read_utf8(text);
    if (!c) {
      out += "\\ufffd";
      text.remove_prefix(1);
      continue;
    }
    const char32_t ch = c->ch;
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (is_hidden_character(ch)) {
      out += "\\u";
      // Four digits suffice because is_hidden_character accepts nothing above U+FFFB. U+202E gives
      // 2, 0, 2, e at shifts 12, 8, 4, 0.
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(ch >> shift) & 15];
    } else {
      out.append(text.substr(0, c->length));
    }
    text.remove_prefix(c->length);
  }
  out += '"';
}

std::string json_string(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

}  // namespace tarvo
