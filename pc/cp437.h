#pragma once
// The PC character set (code page 437) as Unicode: the glyph of every code
// 0-255, the way back from a typed or written character to its code, and
// UTF-8 encoding. The one table every front end and every output shares.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// The glyph of a code as a Unicode code point; codes 0 and 255 are a blank.
char32_t cp437_glyph(std::uint8_t code);

// The code whose glyph a typed character is, if there is one; ASCII maps to itself.
std::optional<std::uint8_t> cp437_code(char32_t ch);

// The glyph of a code in UTF-8.
const std::string& glyph_utf8(std::uint8_t code);

// A text of code page 437 codes (the unit tables', the screen's) in UTF-8.
std::string utf8_text(std::string_view cp437);

// Appends the UTF-8 encoding of a code point.
void append_utf8(std::string& out, char32_t ch);

// One UTF-8 character: its code point and its length in bytes (1-4).
struct Utf8Char {
  char32_t ch = 0;
  std::size_t length = 0;
};

// The well-formed UTF-8 character a text begins with; nothing for an empty
// text or bytes that do not form one (a continuation byte or 0xF5-0xFF as the
// first byte, overlong forms, surrogates, code points above U+10FFFF, a
// character cut short).
std::optional<Utf8Char> read_utf8(std::string_view text);

// True for a character that must not reach a terminal as it is: the C0
// controls, DEL and the C1 controls, and the invisible characters that turn
// or hide text (bidi marks, embeddings, overrides and isolates, zero-width
// characters, the soft hyphen, the line and paragraph separators, the
// byte-order mark, the interlinear annotation marks).
bool is_hidden_character(char32_t c);

// The code point of a text that is exactly one well-formed UTF-8 character;
// nothing for an empty text, more than one character or bytes that are not UTF-8.
std::optional<char32_t> single_utf8_char(std::string_view text);

}  // namespace tarvo
