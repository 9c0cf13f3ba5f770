#pragma once
// The units of one query, UNIT and its TARGETs, chosen together from the
// names typed for them: each name looked up once in the look-up order
// (unit_names/unit_lookup.h), a TARGET in UNIT's category first, a name two
// VOLUME categories share settled by the volume rule, and for a name that
// cannot be chosen the reason and its candidates.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "unit_names/foreign_names.h"
#include "units/unit_tables.h"

namespace tarvo {

// Why a name was refused.
enum class NameFault {
  unknown,         // it stands for nothing: candidates are suggestions
  ambiguous,       // it stands for several units: candidates are they
  foreign,         // a known name the tables lack: candidates are its nearest units
  wrong_category,  // its units are of other categories: candidates are they
};

struct NameRefusal {
  NameFault fault = NameFault::unknown;
  std::size_t index = 0;  // the name refused: 0 is UNIT, 1 the first TARGET ...
  // The category it was looked for in: --category's for UNIT, UNIT's for a
  // TARGET; 0 for all.
  int category = 0;
  std::vector<UnitRef> candidates;       // in look-up order, each once
  const ForeignName* foreign = nullptr;  // fault == foreign
  // wrong_category: the units the name begins in `category`, for the user
  // who meant one of them.
  std::vector<UnitRef> begun_in_category;
  // unknown: when the closest names are too many units, all of one
  // category, that category (for "--list CATEGORY"); else 0.
  int list_category = 0;
};

// The units of a query, or why there are none.
struct QueryUnits {
  UnitRef unit;
  std::vector<UnitRef> targets;  // in the order given; none when only UNIT was named
  std::optional<NameRefusal> refusal;
};

// Chooses the units of `names` (UNIT, then the TARGETs, UTF-8), within the
// category given (0 for any):
// - UNIT is looked up in that category; a name found more closely elsewhere
//   (by a way the look-up tries earlier) is of the wrong category.
// - A name both VOLUME categories have stands for the U. S. liquid unit,
//   unless the category given is U. S. dry, or a TARGET names units of the
//   U. S. dry category alone (1 qt peck is dry quarts).
// - Each TARGET is looked up in UNIT's category, and refused as of the wrong
//   category when it is found elsewhere by an earlier way ("m" after "atm"
//   is the meter, not the beginning of "mmHg").
// The first name refused, left to right, gives the refusal.
QueryUnits query_units(const UnitTables& tables, std::span<const std::string> names, int category_number);

}  // namespace tarvo
