#pragma once
// The other names people type for units of the tables: SI and common
// symbols, English names and their plurals, temperature symbols, speeds.
// Each alias stands for one unit name of the tables; a name that two
// categories share (the VOLUME ones) has its aliases in both.

#include <span>
#include <string_view>

namespace tarvo {

// How an alias (or a foreign name) is matched. A symbol only as spelled
// ("J" is the joule, "j" is not; "mL" and "ml" are two symbols), an
// abbreviation in any letter case ("MPH"), a word in any letter case and
// with its plural ("Gallon", "gallons"). Any may spell its degree sign
// "deg" or "o" ("degF").
enum class NameKind { symbol, abbreviation, word };

// One alias and the unit name it stands for, both in code page 437 as the
// tables hold them ("\xF8" is the degree sign).
struct UnitAlias {
  std::string_view alias;
  std::string_view unit_name;
  NameKind kind;
  std::string_view note = {};  // what to know of the unit it stands for, "" mostly
};

// The aliases, grouped by category in category_number order.
std::span<const UnitAlias> unit_aliases();

}  // namespace tarvo
