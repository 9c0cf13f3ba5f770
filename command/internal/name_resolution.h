#pragma once
// Names to units and categories for tarvo convert, each name looked up once,
// and the messages for a name that stands for none or for several: the
// candidates with their categories, the names that hold it, the names within
// two edits, or the category's units. Every refusal is a CommandError.

#include <string>
#include <vector>

#include "conversion_plan.h"
#include "units/unit_tables.h"

namespace tarvo {

// The one category a --category or --list name stands for.
int resolve_category(const UnitTables& tables, const std::string& typed);

// The units a UNIT and its TARGETs (`names`, UNIT first) show: the unit,
// within `category` when it is not 0, and the targets in the order given, or
// every unit of its category when there are none. A name that both VOLUME
// categories have is settled by the category, or by targets that only one
// of them has. Each way of matching a target (whole name, alias,
// beginning) is tried in UNIT's category before the others, and before the
// next way: "liter" after "gal" is the liquid liter, but "m" after "atm" is
// the alias of meter, not the beginning of "mmHg", so it is refused rather
// than read as another unit.
UnitChoice choose_units(const UnitTables& tables, const std::vector<std::string>& names, int category);

}  // namespace tarvo
