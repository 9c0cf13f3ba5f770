#pragma once
// The grammar of typed numbers, character by character, as the full number
// reader (parse_number) takes them: blanks anywhere; a sign, digits with one
// point, then a type mark or an exponent letter with its sign and digits;
// or the radix mark &, H or O, and the digits of the base. Letters in
// either case.

#include "pc/ascii_case.h"

namespace tarvo::number_grammar {

// The blanks the reader skips wherever they stand.
constexpr bool is_skipped_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
// A letter in upper case, any other character as it is.
constexpr char upper(char c) { return ascii_upper(c); }
constexpr bool is_sign(char c) { return c == '+' || c == '-'; }
// %, ! and # end a number (the type marks of whole, single and double numbers).
constexpr bool is_type_mark(char c) { return c == '%' || c == '!' || c == '#'; }
// E and D begin an exponent (`upper_c` in upper case).
constexpr bool is_exponent_letter(char upper_c) { return upper_c == 'E' || upper_c == 'D'; }
constexpr char kPoint = '.';
constexpr char kRadixMark = '&';
constexpr char kHexLetter = 'H';    // after the radix mark: base 16
constexpr char kOctalLetter = 'O';  // after the radix mark: base 8 (as with none)

// The value of `upper_c` (in upper case) as a digit of the base (8, 10 or
// 16), or -1.
constexpr int digit_value(char upper_c, int base) {
  int value = -1;
  if (upper_c >= '0' && upper_c <= '9') {
    value = upper_c - '0';
  } else if (upper_c >= 'A' && upper_c <= 'F') {
    value = upper_c - 'A' + 10;
  }
  return value < base ? value : -1;
}

// Whether a character belongs to the grammar, so that the reader may read
// it as part of a number somewhere in a text. A text that holds any other
// character does not read whole as a number.
constexpr bool number_character(char c) {
  const char u = upper(c);
  return is_skipped_blank(c) || digit_value(u, 16) >= 0 || c == kPoint || is_sign(c) || is_type_mark(c) ||
         is_exponent_letter(u) || c == kRadixMark || u == kHexLetter || u == kOctalLetter;
}

}  // namespace tarvo::number_grammar
