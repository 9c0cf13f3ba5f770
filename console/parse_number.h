#pragma once
// Number reading: typed amounts, the number texts of the unit tables and the
// number fields of files.

#include <cstddef>
#include <string_view>

#include "console/single.h"

namespace tarvo {

// Reads the number a typed text begins with (blanks anywhere, &H/&O, sign,
// point, type marks, E/D exponent), scaled in 56-bit double, then rounded to
// single. Overflow raises code 6; a text without digits gives 0.
Single parse_number(std::string_view text);

// How far the number reading of parse_number takes a text: `length` counts
// the characters up to the first one that does not fit the number (blanks
// the reading skipped included), and `has_digits` says whether it read a
// digit. Raises Overflow (6) as parse_number does for an &H or &O number of
// more than 16 bits.
struct NumberExtent {
  std::size_t length = 0;
  bool has_digits = false;
};
NumberExtent number_extent(std::string_view text);

// Reads a number text of the unit tables or a number field of a file: the same
// reading rules, but a whole number of digits below 16777216 is scaled by one
// single-precision multiplication or division by the power of ten.
Single parse_stored_number(std::string_view text);

}  // namespace tarvo
