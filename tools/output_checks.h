#pragma once
// What output must be, checked without the program's own readers (which
// are what is under test), for the tests and the fuzz targets alike: well-formed UTF-8, byte by byte against
// the ranges of each lead byte; and a JSON text, by a strict reader of the grammar (no control character in a
// string, no lone surrogate escape, numbers without leading zeros, nothing after the value); and an output
// that keeps each write.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "command/byte_streams.h"

namespace tarvo::checks {

// Where well-formed UTF-8 ends: the offset of the first character that is
// not (a byte 0xC0, 0xC1 or 0xF5-0xFF, an overlong form, a surrogate,
// anything above U+10FFFF, a character cut short), or npos when it never does.
inline std::size_t first_bad_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = at(i);
    unsigned length = 0, low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    if (text.size() - i < length) return i;
    for (unsigned k = 1; k < length; ++k) {
      const unsigned b = at(i + k);
      if (b < (k == 1 ? low : 0x80u) || b > (k == 1 ? high : 0xBFu)) return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

// True for well-formed UTF-8.
inline bool is_utf8(std::string_view text) { return first_bad_utf8(text) == std::string_view::npos; }

// A reader of one JSON text (RFC 8259) that only says whether it is one.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // True when the whole text is one JSON value, blanks around it allowed.
  bool whole_value() {
    blanks();
    if (!value(0)) return false;
    blanks();
    return at_ == text_.size();
  }

 private:
  static constexpr int kDeepest = 64;

  bool more() const { return at_ < text_.size(); }
  char peek() const { return more() ? text_[at_] : '\0'; }
  bool take(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }
  void blanks() {
    while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
  }
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  bool digits() {
    const std::size_t from = at_;
    while (peek() >= '0' && peek() <= '9') ++at_;
    return at_ > from;
  }

  bool value(int depth) {
    if (depth > kDeepest) return false;
    switch (peek()) {
      case '{':
        return object(depth);
      case '[':
        return array(depth);
      case '"':
        return string();
      case 't':
        return word("true");
      case 'f':
        return word("false");
      case 'n':
        return word("null");
      default:
        return number();
    }
  }

  bool object(int depth) {
    take('{');
    blanks();
    if (take('}')) return true;
    for (;;) {
      blanks();
      if (!string()) return false;
      blanks();
      if (!take(':')) return false;
      blanks();
      if (!value(depth + 1)) return false;
      blanks();
      if (take('}')) return true;
      if (!take(',')) return false;
    }
  }

  bool array(int depth) {
    take('[');
    blanks();
    if (take(']')) return true;
    for (;;) {
      blanks();
      if (!value(depth + 1)) return false;
      blanks();
      if (take(']')) return true;
      if (!take(',')) return false;
    }
  }

  // Four hex digits of a \u escape.
  bool hex4(unsigned& v) {
    v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = peek();
      const int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) return false;
      v = v * 16 + static_cast<unsigned>(d);
      ++at_;
    }
    return true;
  }

  bool string() {
    if (!take('"')) return false;
    for (;;) {
      if (!more()) return false;
      const auto c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') continue;
      const char e = peek();
      ++at_;
      if (e == 'u') {
        unsigned v = 0;
        if (!hex4(v)) return false;
        if (v >= 0xDC00 && v <= 0xDFFF) return false;  // a low surrogate alone
        if (v >= 0xD800 && v <= 0xDBFF) {              // a high one needs its low one
          unsigned low = 0;
          if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
        }
      } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
        return false;
      }
    }
  }

  bool number() {
    take('-');
    if (!take('0') && !(peek() >= '1' && peek() <= '9' && digits())) return false;
    if (take('.') && !digits()) return false;
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// True when the text is one JSON value.
inline bool is_json(std::string_view text) { return JsonReader(text).whole_value(); }

// Keeps every write of an output as it was made.
class Writes final : public ByteOutput {
 public:
  std::vector<std::string> writes;
  bool write(std::string_view bytes) override {
    writes.emplace_back(bytes);
    return true;
  }
  // Everything written, in order.
  std::string all() const {
    std::string text;
    for (const std::string& w : writes) text += w;
    return text;
  }
};

}  // namespace tarvo::checks
