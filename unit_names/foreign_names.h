#pragma once
// Common unit names and symbols that the tables do not have (the pascal,
// the torr, the knot, the cup ...), known so that a query that types one is
// refused with the nearest units the tables have, instead of being taken
// for a unit it begins or resembles ("mil" is no mile, "at" no atm).

#include <array>
#include <span>
#include <string_view>

#include "unit_names/unit_aliases.h"

namespace tarvo {

struct ForeignName {
  std::string_view spelling;  // ASCII
  NameKind kind;              // a word is also known by its plural
  std::string_view what;      // what the unit is, for a message: "1/760 atm"
  // The nearest units of the tables, by their names, best first ("" for
  // none further). A name both VOLUME categories have stands for the
  // U. S. liquid one.
  std::array<std::string_view, 2> nearest;
};

// The foreign names, grouped by the category of their nearest units.
std::span<const ForeignName> foreign_names();

}  // namespace tarvo
