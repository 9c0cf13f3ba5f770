#pragma once
// Names to units and categories for tarvo convert, the units of a query
// chosen by query_units (unit_names/query_units.h), and the messages for a
// name it refuses: unknown (with up to three suggestions, or the --list that
// lists the units), ambiguous (with its candidates), a known foreign name
// (with its nearest units), a unit of another category. Each candidate once,
// "psia (PRESSURE)". Every refusal is a CommandError with its kind and
// candidates.

#include <string>
#include <vector>

#include "conversion_plan.h"
#include "units/unit_tables.h"

namespace tarvo {

// The one category a --category or --list name stands for.
int resolve_category(const UnitTables& tables, const std::string& typed);

// The units a UNIT and its TARGETs (`names`, UNIT first, at least one) show:
// the unit, within `category` when it is not 0, and the targets in the
// order given, or every unit of its category when there are none, as
// query_units chooses them (a name both VOLUME categories have is the
// U. S. liquid unit unless the category or a U. S. dry target says dry; a
// target found more closely in another category is refused).
UnitChoice choose_units(const UnitTables& tables, const std::vector<std::string>& names, int category);

}  // namespace tarvo
