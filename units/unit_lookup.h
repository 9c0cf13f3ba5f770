#pragma once
// Finding units and categories by the names the screens give them, as a
// user types them: in UTF-8, in any letter case, whole or by a unique
// beginning; "deg" or "o" may stand for the degree sign.

#include <string>
#include <string_view>
#include <vector>

#include "units/unit_tables.h"

namespace tarvo {

// One unit of the built tables: its category and its grid cell.
struct UnitRef {
  int category = 0;
  int row = 0;
  int col = 0;
  bool operator==(const UnitRef&) const = default;
};

// A category's menu name with its sub-label, if it has one:
// "PRESSURE", "VOLUME (U. S. dry)".
std::string category_label(const UnitTables& tables, int category_number);

// The units a typed name stands for, in category_number order, then grid
// order (row by row), blank cells never: every unit whose whole name it is
// if there is one, else every unit whose name it begins. With a category
// number (1-16), only that category's units; with 0, all categories. Empty
// when nothing matches, and for an empty name or a text that is not UTF-8.
std::vector<UnitRef> find_units(const UnitTables& tables, std::string_view typed, int category_number);

// The categories a typed name stands for: its menu name, its label with the
// sub-label, the sub-label, or the sub-label's last word ("dry", "liquid"),
// exact matches first, else those it begins. In category_number order.
std::vector<int> find_categories(const UnitTables& tables, std::string_view typed);

// The units of a category in grid order, blank cells left out.
std::vector<UnitRef> units_of(const UnitTables& tables, int category_number);

// The units whose names hold a typed text anywhere, in any letter case, in
// the order find_units gives them; within one category, or all with 0.
std::vector<UnitRef> units_named_like(const UnitTables& tables, std::string_view typed, int category_number);

// The name of a unit as the tables hold it (code page 437).
const std::string& unit_name(const UnitTables& tables, UnitRef unit);

}  // namespace tarvo
