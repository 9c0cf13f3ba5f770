#pragma once
// Finding units and categories by the names people type, in UTF-8: a unit's
// own name in any letter case, an alias (unit_names/unit_aliases.h), a known
// foreign name (unit_names/foreign_names.h), a unique beginning of a name;
// "deg" or "o" may stand for the degree sign. Suggestions for a name that
// finds nothing, and the spellings completion offers.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "unit_names/foreign_names.h"
#include "unit_names/unit_aliases.h"
#include "units/unit_tables.h"

namespace tarvo {

// A category's menu name with its sub-label, if it has one:
// "PRESSURE", "VOLUME (U. S. dry)".
std::string category_label(const UnitTables& tables, int category_number);

// How a typed name was found, in the order the look-up tries the ways:
// a unit's whole name, an alias, a known foreign name, a beginning of a
// unit's name (never of an alias).
enum class NameMatch { name, alias, foreign, beginning };

// What a typed name stands for.
struct UnitLookup {
  // The units, in category_number order, then grid order (row by row),
  // blank cells never, each once. None for a foreign name.
  std::vector<UnitRef> units;
  NameMatch how = NameMatch::name;       // means nothing when nothing was found
  const ForeignName* foreign = nullptr;  // how == foreign: the table's entry

  bool found() const { return !units.empty() || foreign != nullptr; }
};

// Looks a typed name up: every unit whose whole name it is, if there is
// one; else every unit of an alias it matches; else the foreign name it
// is; else every unit whose name it begins. With a category number (1 to
// the count), only that category's units, though a foreign name is found
// in any. Nothing for an empty name or a text that is not UTF-8.
UnitLookup look_up_unit(const UnitTables& tables, std::string_view typed, int category_number);

// The units of look_up_unit.
std::vector<UnitRef> find_units(const UnitTables& tables, std::string_view typed, int category_number);

// The most words (runs of non-blanks) in a unit's name, an alias or a
// foreign name: a typed name of more words is none of them and begins no
// name, so look_up_unit finds nothing for it.
std::size_t most_name_words(const UnitTables& tables);

// Names two categories of one menu name share: the two VOLUME categories
// have eight names in common ("quart", "liter", "m3" ...). Such a name
// stands for the U. S. liquid unit unless the query says otherwise
// (unit_names/query_units.h), as GNU units and most people read it.

// Whether another category of the unit's menu name has a unit of its name.
bool shares_its_name(const UnitTables& tables, UnitRef unit);

// For units that are one name shared by categories of one menu name (what
// look_up_unit gives for "liter"), the one it stands for when nothing else
// decides: that of the category whose sub-label is "U. S. liquid". Nothing
// for any other units.
std::optional<UnitRef> shared_name_default(const UnitTables& tables, const std::vector<UnitRef>& units);

// The units a foreign name's nearest names stand for, best first: for a
// name that both VOLUME categories have, the U. S. liquid one.
std::vector<UnitRef> nearest_units(const UnitTables& tables, const ForeignName& foreign);

// The aliases of a unit (code page 437), in the order of the alias table.
std::vector<std::string_view> aliases_of(const UnitTables& tables, UnitRef unit);

// A name or alias close to a typed name that found nothing.
struct NearName {
  std::string spelling;  // code page 437, as the tables or the alias table write it (a word's plural too)
  UnitRef unit;
  bool alias = false;
};

// Up to `most` units whose name or an alias (a word's plural too) is within
// two edits of a typed name (Damerau-Levenshtein: an insertion, a deletion,
// a change or a swap of two neighbours each count one; letter case, blanks,
// dots and brackets do not count), and fewer edits than the shorter of the
// two has characters: those with the fewest edits found, in the order of
// look_up_unit, each unit once under its closest spelling. Within one
// category, or all with 0.
std::vector<NearName> near_names(const UnitTables& tables, std::string_view typed, int category_number,
                                 std::size_t most = 3);

// What to suggest for a typed name that look_up_unit finds nothing for.
struct Suggestions {
  std::vector<UnitRef> units;  // at most three, each once, in look_up_unit order
  // When the closest names are more units than three, all of one category:
  // that category (for "--list CATEGORY"), else 0.
  int category = 0;
};

// The units to suggest for a typed name, compared with blanks, dots and
// brackets left out and letter case folded ("inhg" is "in Hg (32\xF8F)"'s
// alias, "NMI" the nautical mile's). The ways, in order: the nearest units
// of a foreign name it is; the units of the names and aliases it is; those
// whose names or aliases it begins, or of whose names it is a word ("ton");
// those whose names hold it; the near misses of near_names and of the
// foreign names (their nearest units), fewest edits first. The first way
// that finds any units decides: one to three are the suggestions (the three
// closest of the near misses); more are none, and name their category when
// they are all of one. Within one category, or all with 0.
Suggestions suggest_units(const UnitTables& tables, std::string_view typed, int category_number);

// The categories a typed name stands for: its menu name, its label with the
// sub-label, the sub-label, or the sub-label's last word ("dry", "liquid"),
// exact matches first, else those it begins. In category_number order.
std::vector<int> find_categories(const UnitTables& tables, std::string_view typed);

// One word that --category and --list take for a category and no other:
// its menu name ("PRESSURE") or its sub-label's last word ("dry", "mass");
// "" when neither is one.
std::string category_word(const UnitTables& tables, int category_number);

// The units of a category in grid order, blank cells left out.
std::vector<UnitRef> units_of(const UnitTables& tables, int category_number);

// The name of a unit as the tables hold it (code page 437).
const std::string& unit_name(const UnitTables& tables, UnitRef unit);

// One spelling of a unit as completion offers it, and how it is matched.
struct UnitSpelling {
  std::string text;  // code page 437
  UnitRef unit;
  bool alias = false;              // else the unit's own name: any letter case, and its beginnings
  NameKind kind = NameKind::word;  // an alias's
};

// The spellings of a category's units (all categories with 0): the names
// in grid order, then each unit's aliases in grid order, in the order of the
// alias table (a word's plural after the word), an alias with a degree sign
// also with "deg" for it ("degF").
std::vector<UnitSpelling> unit_spellings(const UnitTables& tables, int category_number);

}  // namespace tarvo
