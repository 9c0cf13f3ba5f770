#pragma once
// How a typed name (code page 437) meets a spelling of a unit: a unit's own
// name, a symbol, a word. The one place that says what letter case, the
// degree sign and plurals count for.

#include <cstddef>
#include <string>
#include <string_view>

#include "unit_names/unit_aliases.h"

namespace tarvo {

// How much of a spelling a typed name is: none of it, a beginning, all.
enum class Match { none, beginning, whole };

// A typed name against a unit's own name: letter case does not count, and
// at a degree sign the typed name may have the sign, "deg" or "o" (or only
// a beginning of "deg" at its end, which is a beginning of the name).
Match match_name(std::string_view typed, std::string_view name);

// A typed name against an alias or a foreign name: a symbol whole and as
// spelled (its degree sign also as "deg" or "o"), an abbreviation whole in
// any letter case, a word so or as its plural.
bool matches(std::string_view typed, std::string_view spelling, NameKind kind);

// The same in any letter case, symbols too: how foreign names are matched,
// since refusing "AT" costs less than taking it for the atm it begins.
bool matches_in_any_case(std::string_view typed, std::string_view spelling, NameKind kind);

// The plural of a word: "es" added after ch, sh, x and z, else "s"; ""
// for a word that ends in "s" (a plural already, as "lbs", or none, as
// "celsius").
std::string plural_of(std::string_view word);

// A spelling as suggestions compare it: blanks, dots and brackets left out,
// ASCII letters in lower case ("in Hg (32\xF8F)" is "inhg32\xF8f").
std::string folded(std::string_view text);

// The optimal string alignment distance of two texts: insertions,
// deletions, changes and swaps of two neighbouring characters count one
// each. Anything beyond `limit` counts as limit + 1.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit);

}  // namespace tarvo
