#pragma once
// The other names people type for units of the tables: SI and common
// symbols, English names and their plurals, temperature symbols, speeds.
// Each alias stands for one unit name of the tables; a name that two
// categories share (the VOLUME ones) keeps an alias for both.

#include <span>
#include <string_view>

namespace tarvo {

// One alias and the unit name it stands for, both in code page 437 as the
// tables hold them ("\xF8" is the degree sign). A one-letter alias matches
// only as written ("K" is Kelvin, "k" is not); a longer one in any letter
// case, and its degree sign also spelt "deg" or "o", as unit names are.
struct UnitAlias {
  std::string_view alias;
  std::string_view unit_name;
};

// The aliases, grouped by category in category_number order.
std::span<const UnitAlias> unit_aliases();

}  // namespace tarvo
