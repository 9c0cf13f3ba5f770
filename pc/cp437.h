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

// How many bytes a UTF-8 character with this first byte takes: 2 to 4 for a
// lead byte (0xC2-0xF4), 1 for an ASCII character and for a byte that leads
// no character (a continuation byte, 0xC0, 0xC1, 0xF5-0xFF).
std::size_t utf8_sequence_length(std::uint8_t first);

// One step of UTF-8 decoding: what the bytes at the front of a sequence make.
struct Utf8Step {
  enum class Kind {
    character,   // a well-formed character `ch`, `length` bytes
    refused,     // the first `length` bytes (1-3) are no character: a byte that leads
                 // none, or a lead byte and the continuation bytes that fit it before
                 // one that does not (overlong forms, surrogates, values above U+10FFFF)
    incomplete,  // all `length` bytes (0 for none) begin a well-formed character cut short
  };
  Kind kind = Kind::incomplete;
  char32_t ch = 0;
  std::size_t length = 0;
};

// Decodes the character at the front of a byte sequence. Refused bytes are
// the longest start of the sequence that can begin no character (never past
// a byte that could begin one), so a decoder that drops them and goes on
// resynchronises at the next character.
Utf8Step utf8_step(std::string_view bytes);

// One UTF-8 character: its code point and its length in bytes (1-4).
struct Utf8Char {
  char32_t ch = 0;
  std::size_t length = 0;
};

// The well-formed UTF-8 character a text begins with (utf8_step's
// character); nothing for an empty text or bytes that do not form one
// (overlong forms, surrogates, code points above U+10FFFF, lead bytes
// 0xF5-0xFF, a character cut short).
std::optional<Utf8Char> read_utf8(std::string_view text);

// The character at the front of a UTF-8 text as code page 437: its code
// (nothing for a character the code page lacks) and its length in bytes.
struct Cp437Char {
  std::optional<std::uint8_t> code;
  std::size_t length = 0;
};

// The front character of a UTF-8 text in code page 437 (cp437_code of
// read_utf8); nothing for an empty text or bytes that do not begin a
// well-formed character, where a reader passes over one byte.
std::optional<Cp437Char> read_cp437(std::string_view utf8);

// A whole UTF-8 text in code page 437; nothing when a byte is not UTF-8 or a
// character has no code.
std::optional<std::string> cp437_from_utf8(std::string_view utf8);

// The code point of a text that is exactly one well-formed UTF-8 character;
// nothing for an empty text, more than one character or bytes that are not UTF-8.
std::optional<char32_t> single_utf8_char(std::string_view text);

}  // namespace tarvo
