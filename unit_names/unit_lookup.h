#pragma once
// Finding units and categories by the names the screens give them and by
// the aliases people type (unit_names/unit_aliases.h), as a user types
// them: in UTF-8, in any letter case, whole or by a unique beginning; "deg" or "o"
// may stand for the degree sign. Near misses for a name that finds nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "units/unit_tables.h"

namespace tarvo {

// A category's menu name with its sub-label, if it has one:
// "PRESSURE", "VOLUME (U. S. dry)".
std::string category_label(const UnitTables& tables, int category_number);

// The units a typed name stands for, in category_number order, then grid
// order (row by row), blank cells never, each once: every unit whose whole
// name it is if there is one; else every unit of an alias it is; else every
// unit whose name or alias it begins. With a category number (1 to the count), only
// that category's units; with 0, all categories. Empty when nothing
// matches, and for an empty name or a text that is not UTF-8.
std::vector<UnitRef> find_units(const UnitTables& tables, std::string_view typed, int category_number);

// The most words (runs of non-blanks) in a unit's name or an alias: a typed
// name of more words begins none of them, so find_units finds nothing for it.
std::size_t most_name_words(const UnitTables& tables);

// How the units find_units gives matched: by their whole name, by an alias,
// or by a beginning (the order in which the lookup tries them).
enum class NameMatch { name, alias, beginning };

// find_units' units and how they matched; `how` means nothing when there are none.
struct FoundUnits {
  std::vector<UnitRef> units;
  NameMatch how = NameMatch::name;
};
FoundUnits find_units_matched(const UnitTables& tables, std::string_view typed, int category_number);

// The aliases of a unit (code page 437), in the order of the alias table.
std::vector<std::string_view> aliases_of(const UnitTables& tables, UnitRef unit);

// A name or alias close to a typed name that found nothing.
struct NearName {
  std::string spelling;  // code page 437, as the tables or the alias table write it
  UnitRef unit;
  bool alias = false;
};

// Up to `most` units whose name or an alias is within two edits of a typed
// name (Damerau-Levenshtein: an insertion, a deletion, a change or a swap of
// two neighbours each count one; letter case does not count), and fewer
// edits than the shorter of the two has characters: those with the fewest
// edits found, in the order of find_units, each unit once under its closest
// spelling. Within one category, or all with 0.
std::vector<NearName> near_names(const UnitTables& tables, std::string_view typed, int category_number,
                                 std::size_t most = 3);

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
