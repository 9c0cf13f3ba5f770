// The names a user types for units: every alias finds its unit in its
// category, the tables' own names always win, symbols keep their letter
// case, words take their plurals, foreign names are refused with their
// nearest units, only beginnings of names count (never of aliases), the
// volume rule, the units of whole queries, suggestions, and the spellings
// completion offers.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "pc/ascii_case.h"
#include "pc/cp437.h"
#include "unit_names/foreign_names.h"
#include "unit_names/query_units.h"
#include "unit_names/unit_aliases.h"
#include "unit_names/unit_lookup.h"
#include "units/unit_tables.h"

namespace tarvo {
namespace {

const UnitTables& tables() { return unit_tables(); }

// "LENGTH: meter" for each unit found, in order.
std::vector<std::string> found(std::string_view typed, int category = 0) {
  std::vector<std::string> out;
  for (const UnitRef& u : find_units(tables(), typed, category)) {
    out.push_back(category_label(tables(), u.category) + ": " + utf8_text(unit_name(tables(), u)));
  }
  return out;
}

// Every unit whose name is `name`, wherever it stands.
std::vector<UnitRef> units_named(std::string_view name) {
  std::vector<UnitRef> out;
  for (int c = 1; c <= 16; ++c) {
    for (const UnitRef& u : units_of(tables(), c)) {
      if (unit_name(tables(), u) == name) out.push_back(u);
    }
  }
  return out;
}

TEST(UnitAliases, EachNamesAUnitAndFindsItInItsCategory) {
  for (const UnitAlias& a : unit_aliases()) {
    const std::string alias = utf8_text(a.alias);
    SCOPED_TRACE(alias);
    const std::vector<UnitRef> named = units_named(a.unit_name);
    ASSERT_FALSE(named.empty()) << "no unit is named \"" << utf8_text(a.unit_name) << "\"";
    // Both VOLUME categories for a name they share, one unit otherwise.
    EXPECT_EQ(find_units(tables(), alias, 0), named);
    for (const UnitRef& u : named) {
      EXPECT_EQ(find_units(tables(), alias, u.category), std::vector<UnitRef>{u});
      const std::vector<std::string_view> listed = aliases_of(tables(), u);
      EXPECT_NE(std::find(listed.begin(), listed.end(), a.alias), listed.end());
    }
  }
}

// An alias never spells a name of the tables, in any letter case, and no
// two aliases are one spelling: the lookup order decides nothing for them.
TEST(UnitAliases, NeitherSpellANameNorRepeat) {
  std::set<std::string> names;
  for (int c = 1; c <= 16; ++c) {
    for (const UnitRef& u : units_of(tables(), c)) names.insert(ascii_lower(unit_name(tables(), u)));
  }
  std::set<std::string> seen;
  for (const UnitAlias& a : unit_aliases()) {
    EXPECT_EQ(names.count(ascii_lower(a.alias)), 0u) << utf8_text(a.alias);
    EXPECT_TRUE(seen.insert(std::string(a.alias)).second) << utf8_text(a.alias) << " twice";
  }
}

// Every unit's own name finds that unit (and another category's unit of
// the same name), never an alias's unit.
TEST(UnitNames, TheTablesNamesWin) {
  for (int c = 1; c <= 16; ++c) {
    for (const UnitRef& u : units_of(tables(), c)) {
      const std::string& name = unit_name(tables(), u);
      SCOPED_TRACE(utf8_text(name));
      EXPECT_EQ(find_units(tables(), utf8_text(name), 0), units_named(name));
    }
  }
}

struct LookupCase {
  const char* typed;
  int category;
  std::vector<std::string> units;
};

const LookupCase kLookups[] = {
    // The issue's everyday names.
    {"degF", 0, {"TEMPERATURE: Fahrenheit"}},
    {"\u00b0F", 0, {"TEMPERATURE: Fahrenheit"}},
    {"DEGC", 0, {"TEMPERATURE: Centigrade"}},
    {"celsius", 0, {"TEMPERATURE: Centigrade"}},
    {"mph", 0, {"VELOCITY: mi/hr"}},
    {"km/h", 0, {"VELOCITY: km/hr"}},
    {"kWh", 0, {"ENERGY: kW-hr"}},
    {"litre", 0, {"VOLUME (U. S. dry): liter", "VOLUME (U. S. liquid): liter"}},
    {"metre", 0, {"LENGTH: meter"}},
    {"mile", 0, {"LENGTH: mi (U. S. stat)"}},
    {"gallon", 0, {"VOLUME (U. S. liquid): gal"}},
    {"feet", 0, {"LENGTH: ft"}},
    {"psi", 0, {"PRESSURE: psia"}},
    {"mi", 0, {"LENGTH: mi (U. S. stat)"}},
    {"hp", 0, {"POWER: hp (Brit)"}},
    {"L", 15, {"VOLUME (U. S. liquid): liter"}},
    // Letter case: a longer alias in any case, a one-letter one as written.
    {"MPH", 0, {"VELOCITY: mi/hr"}},
    {"ml", 14, {"VOLUME (U. S. dry): cm3 or ml"}},
    {"K", 0, {"TEMPERATURE: Kelvin"}},
    {"W", 0, {"POWER: Joule/sec"}},
    {"w", 0, {"TIME: wk"}},  // the unique beginning it always was
    {"J", 0, {"ENERGY: abs joule"}},
    {"j", 0, {"POWER: Joule/sec"}},
    // Names first: "min" and "g" are names; an alias is no beginning of them.
    {"min", 0, {"TIME: min"}},
    {"g", 0, {"WEIGHT (avoirdupois): g"}},
    {"m", 0, {"LENGTH: meter"}},
    // Beginnings of names, each unit once; a beginning of an alias finds
    // nothing (suggestions name it).
    {"cels", 0, {}},
    {"gall", 0, {}},
    {"ps", 0, {"PRESSURE: psi (gauge)", "PRESSURE: psia"}},
    {"hou", 0, {}},
    {"mil", 0, {}},  // not the mile: a foreign name
    // Within a category.
    {"s", 11, {"TIME: sec"}},
    {"C", 6, {}},
    {"", 0, {}},
    {"\xff", 0, {}},
};

class TypedUnitName : public ::testing::TestWithParam<LookupCase> {};

TEST_P(TypedUnitName, FindsTheUnits) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(found(c.typed, c.category), c.units);
}

// A test name: the case's number and the letters and digits of what it types.
std::string case_name(std::size_t index, std::string_view typed) {
  std::string name = "n";
  name += std::to_string(index);
  for (const char ch : typed) {
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) name += ch;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Names, TypedUnitName, ::testing::ValuesIn(kLookups), [](const auto& param_info) {
  return case_name(param_info.index, param_info.param.typed);
});

struct NearCase {
  const char* typed;
  int category;
  std::vector<std::string> near;  // spellings
};

const NearCase kNear[] = {
    {"meeter", 0, {"meter"}},          // one letter too many
    {"metre s", 0, {"metres"}},        // a blank too many
    {"celcius", 0, {"celsius"}},       // an alias, by a changed letter
    {"farenheit", 0, {"Fahrenheit"}},  // a letter missing
    {"fete", 0, {"feet"}},             // two letters swapped: one edit
    {"kgs", 0, {"kg"}},
    {"PSAI", 0, {"psia"}},  // letter case does not count
    {"gallns", 15, {"gallons"}},
    {"gallns", 16, {}},   // not within WEIGHT
    {"zz", 0, {"oz"}},    // one edit of two letters
    {"zzz", 0, {}},       // three letters: none within fewer edits than that
    {"xkcdxkcd", 0, {}},  // nothing within two edits
    {"bushels", 0, {"bushel"}},
};

class NearNames : public ::testing::TestWithParam<NearCase> {};

TEST_P(NearNames, TheClosestSpellings) {
  const NearCase& c = GetParam();
  std::vector<std::string> spellings;
  for (const NearName& n : near_names(tables(), c.typed, c.category))
    spellings.push_back(utf8_text(n.spelling));
  EXPECT_EQ(spellings, c.near);
}

INSTANTIATE_TEST_SUITE_P(Names, NearNames, ::testing::ValuesIn(kNear), [](const auto& param_info) {
  return case_name(param_info.index, param_info.param.typed);
});

// At most three, each unit once under its closest spelling.
TEST(NearNames, AtMostThreeUnitsEachOnce) {
  const std::vector<NearName> near = near_names(tables(), "in2x", 0);
  ASSERT_FALSE(near.empty());
  EXPECT_LE(near.size(), 3u);
  std::set<std::tuple<int, int, int>> units;
  for (const NearName& n : near) EXPECT_TRUE(units.insert({n.unit.category, n.unit.row, n.unit.col}).second);
}

// "in Hg (32°F) (PRESSURE)" for each unit.
std::string shown(const std::vector<UnitRef>& units) {
  std::string out;
  for (const UnitRef& u : units) {
    if (!out.empty()) out += ", ";
    out += utf8_text(unit_name(tables(), u)) + " (" + category_label(tables(), u.category) + ")";
  }
  return out;
}

// Every spelling of an alias or a foreign name: the table's, and a word's plural.
std::vector<std::string> spellings_of(std::string_view spelling, NameKind kind) {
  std::vector<std::string> out = {std::string(spelling)};
  const bool plural = kind == NameKind::word && !ascii_lower(spelling).ends_with('s');
  if (plural) {
    const std::string lower = ascii_lower(spelling);
    const bool es = lower.ends_with("ch") || lower.ends_with("sh") || lower.ends_with('x');
    out.push_back(std::string(spelling) + (es ? "es" : "s"));
  }
  return out;
}

// Each spelling of an alias finds exactly the units of its name, as an
// alias: no name of the tables, no other alias and no foreign name takes
// it. A word also in other letter cases; a symbol in no other case.
TEST(UnitAliases, EachSpellingFindsItsUnitsAlone) {
  for (const UnitAlias& a : unit_aliases()) {
    for (const std::string& spelling : spellings_of(a.alias, a.kind)) {
      const std::string typed = utf8_text(spelling);
      SCOPED_TRACE(typed);
      const UnitLookup found = look_up_unit(tables(), typed, 0);
      EXPECT_EQ(found.how, NameMatch::alias);
      EXPECT_EQ(found.units, units_named(a.unit_name));
      std::string upper;
      for (const char c : typed) upper += ascii_upper(c);
      const bool an_alias_too = std::any_of(unit_aliases().begin(), unit_aliases().end(),
                                            [&](const UnitAlias& b) { return utf8_text(b.alias) == upper; });
      if (upper == typed || an_alias_too) continue;
      const UnitLookup other_case = look_up_unit(tables(), upper, 0);
      if (a.kind != NameKind::symbol) {
        EXPECT_EQ(other_case.how, NameMatch::alias) << upper;
        EXPECT_EQ(other_case.units, units_named(a.unit_name)) << upper;
      } else {
        EXPECT_NE(other_case.how, NameMatch::alias) << upper;  // "KPA" may still begin "kpascal"
      }
    }
  }
}

// Each foreign name, as spelled and as a word's plural, is found as itself,
// and in another letter case as a foreign name too ("KN" is the knot or the
// kilonewton), never as a unit; its nearest units are one category's, one
// for each name it gives.
TEST(ForeignNames, EachIsRefusedWithItsNearestUnits) {
  for (const ForeignName& f : foreign_names()) {
    for (const std::string& spelling : spellings_of(f.spelling, f.kind)) {
      SCOPED_TRACE(spelling);
      EXPECT_EQ(look_up_unit(tables(), spelling, 0).foreign, &f);
      for (const std::string& typed : {spelling, ascii_lower(spelling)}) {
        const UnitLookup found = look_up_unit(tables(), typed, 0);
        EXPECT_EQ(found.how, NameMatch::foreign) << typed;
        EXPECT_TRUE(found.units.empty()) << typed;
      }
    }
    const std::vector<UnitRef> nearest = nearest_units(tables(), f);
    const auto given = static_cast<std::size_t>(
        std::count_if(f.nearest.begin(), f.nearest.end(), [](std::string_view n) { return !n.empty(); }));
    ASSERT_EQ(nearest.size(), given) << f.spelling;
    for (const UnitRef& u : nearest) EXPECT_EQ(u.category, nearest[0].category) << f.spelling;
  }
}

// The names both VOLUME categories have, and the unit each stands for by default.
TEST(SharedNames, BothVolumesHaveEightAndTheLiquidOneIsTheDefault) {
  std::vector<std::string> shared;
  for (const UnitRef& u : units_of(tables(), 14)) {
    if (shares_its_name(tables(), u)) shared.push_back(utf8_text(unit_name(tables(), u)));
    const std::optional<UnitRef> liquid = shared_name_default(tables(), units_named(unit_name(tables(), u)));
    EXPECT_EQ(liquid.has_value(), shares_its_name(tables(), u));
    if (liquid) {
      EXPECT_EQ(liquid->category, 15);
    }
  }
  EXPECT_EQ(shared,
            (std::vector<std::string>{"m3", "cm3 or ml", "quart", "in3", "liter", "pint", "ft3", "yd3"}));
  EXPECT_FALSE(shares_its_name(tables(), {15, 1, 1}));  // gal
  EXPECT_FALSE(shares_its_name(tables(), {9, 4, 1}));   // atm
  EXPECT_EQ(shared_name_default(tables(), {{9, 4, 1}, {9, 2, 1}}), std::nullopt);
}

// A query's names, one way each is typed, and what the look-up makes of
// them together: "VOLUME (U. S. liquid): quart > liter", or the refusal:
// "foreign-unit 0: in (LENGTH)", "unknown-unit 1: ..." (the name's place,
// its candidates, and the category --list is named for).
struct TypedCase {
  const char* what;
  std::vector<std::string> names;
  int category;
  std::string chosen;
};

std::string choice_text(const QueryUnits& c) {
  if (c.refusal) {
    const NameRefusal& r = *c.refusal;
    static constexpr const char* kFaults[] = {"unknown-unit", "ambiguous-unit", "foreign-unit",
                                              "wrong-category"};
    std::string out = std::string(kFaults[static_cast<int>(r.fault)]) + " " + std::to_string(r.index) + ": " +
                      shown(r.candidates);
    if (!r.begun_in_category.empty()) out += "; begins " + shown(r.begun_in_category);
    if (r.list_category != 0) out += "; --list " + category_label(tables(), r.list_category);
    return out;
  }
  std::string out = category_label(tables(), c.unit.category) + ": " + utf8_text(unit_name(tables(), c.unit));
  for (std::size_t i = 0; i < c.targets.size(); ++i) {
    out += (i == 0 ? " > " : ", ") + utf8_text(unit_name(tables(), c.targets[i]));
  }
  return out;
}

const TypedCase kTyped[] = {
    // A unit's own name, in any case, its degree sign three ways.
    {"name", {"atm"}, 0, "PRESSURE: atm"},
    {"name_any_case", {"KCAL"}, 0, "ENERGY: kcal"},
    {"name_with_blanks", {"in Hg (32\u00b0F)"}, 0, "PRESSURE: in Hg (32\u00b0F)"},
    {"degree_as_deg", {"ft water (60degF)"}, 0, "PRESSURE: ft water (60\u00b0F)"},
    {"degree_as_o", {"in water (60oF)"}, 0, "PRESSURE: in water (60\u00b0F)"},
    {"targets", {"atm", "psi", "mmHg"}, 0, "PRESSURE: atm > psia, mmHg"},
    // Aliases: symbols as spelled, abbreviations in any case, words in any
    // case and as plurals.
    {"symbol", {"J"}, 0, "ENERGY: abs joule"},
    {"symbol_other_case_begins_a_name", {"j"}, 0, "POWER: Joule/sec"},
    {"inHg", {"inHg"}, 0, "PRESSURE: in Hg (32\u00b0F)"},
    {"inH2O", {"atm", "inH2O", "ftH2O"}, 0, "PRESSURE: atm > in water (60\u00b0F), ft water (60\u00b0F)"},
    {"nmi", {"nmi"}, 0, "LENGTH: mi (int. naut)"},
    {"ha", {"ha"}, 0, "AREA: hectare"},
    {"tonne", {"Tonnes"}, 0, "WEIGHT (avoirdupois): metric ton"},
    {"t", {"t", "kg"}, 0, "WEIGHT (avoirdupois): metric ton > kg"},
    {"bbl", {"bbl"}, 0, "VOLUME (U. S. liquid): barrel (petro.)"},
    {"floz", {"floz"}, 0, "VOLUME (U. S. liquid): fl oz"},
    {"cP", {"cP"}, 0, "VISCOSITY: centipoise"},
    {"cal", {"cal"}, 0, "ENERGY: calorie"},
    {"Btu_is_a_name", {"BTU"}, 0, "ENERGY: Btu"},
    {"lbs", {"LBS"}, 0, "WEIGHT (avoirdupois): lb"},
    {"kilograms", {"kilograms"}, 0, "WEIGHT (avoirdupois): kg"},
    {"grams", {"Grams"}, 0, "WEIGHT (avoirdupois): g"},
    {"millimetres", {"millimetres", "centimeters", "kilometer"}, 0, "LENGTH: mm > cm, km"},
    {"atmospheres", {"atmospheres"}, 0, "PRESSURE: atm"},
    {"inches", {"inches"}, 0, "LENGTH: in"},
    {"gallons", {"Gallons"}, 0, "VOLUME (U. S. liquid): gal"},
    {"psig", {"psig", "psi"}, 0, "PRESSURE: psi (gauge) > psia"},
    {"degF", {"degF", "degC", "degR"}, 0, "TEMPERATURE: Fahrenheit > Centigrade, Rankine"},
    {"DEGC", {"DEGC"}, 0, "TEMPERATURE: Centigrade"},
    {"degc_in_any_case", {"degc"}, 0, "TEMPERATURE: Centigrade"},
    {"abbreviations_in_any_case", {"KWH", "KJ"}, 0, "ENERGY: kW-hr > abs kjoule"},
    {"speeds_in_capitals", {"M/S", "FT/S"}, 0, "VELOCITY: m/sec > ft/sec"},
    {"ML_is_no_mL",
     {"ML"},
     0,
     "unknown-unit 0: cm3 or ml (VOLUME (U. S. dry)), cm3 or ml (VOLUME (U. S. liquid))"},
    {"Cal_is_no_calorie", {"Cal"}, 0, "ambiguous-unit 0: calorie (ENERGY), cal/sec (POWER)"},
    {"kpa_begins_kpascal", {"KPA"}, 0, "PRESSURE: kpascal"},
    // Known foreign names: refused with their nearest units, never taken for
    // a unit they begin or resemble.
    {"mil_is_no_mile", {"mil", "mm"}, 0, "foreign-unit 0: in (LENGTH)"},
    {"at_is_no_atm", {"at", "psi"}, 0, "foreign-unit 0: kg(f)/cm2 (PRESSURE), atm (PRESSURE)"},
    {"AT_in_capitals", {"AT"}, 0, "foreign-unit 0: kg(f)/cm2 (PRESSURE), atm (PRESSURE)"},
    {"foreign_target", {"atm", "ata"}, 0, "foreign-unit 1: kg(f)/cm2 (PRESSURE), atm (PRESSURE)"},
    {"foreign_target_of_another_category", {"ft", "torr"}, 0, "foreign-unit 1: mmHg (PRESSURE)"},
    {"Pa", {"Pa"}, 0, "foreign-unit 0: kpascal (PRESSURE), dyne/cm2 (PRESSURE)"},
    {"knots", {"Knots"}, 0, "foreign-unit 0: mi/hr (VELOCITY), km/hr (VELOCITY)"},
    {"cups",
     {"cups", "mL"},
     0,
     "foreign-unit 0: fl oz (VOLUME (U. S. liquid)), pint (VOLUME (U. S. liquid))"},
    {"foreign_within_a_category", {"MPa"}, 6, "foreign-unit 0: kpascal (PRESSURE), bar (PRESSURE)"},
    // Unique beginnings of names, and what is no beginning.
    {"beginning", {"kpas"}, 0, "PRESSURE: kpascal"},
    {"beginning_with_blank", {"psi (g"}, 0, "PRESSURE: psi (gauge)"},
    {"beginning_ends_inside_deg", {"ft water (60de"}, 0, "PRESSURE: ft water (60\u00b0F)"},
    {"ambiguous_beginning", {"ps"}, 0, "ambiguous-unit 0: psi (gauge) (PRESSURE), psia (PRESSURE)"},
    {"alias_beginning_is_no_name", {"gall"}, 0, "unknown-unit 0: gal (VOLUME (U. S. liquid))"},
    {"alias_beginning_hou", {"hou"}, 0, "unknown-unit 0: hr (TIME)"},
    {"alias_beginning_cels", {"cels"}, 0, "unknown-unit 0: Centigrade (TEMPERATURE)"},
    {"kilo", {"kilo"}, 0, "unknown-unit 0: km (LENGTH), kg (WEIGHT (avoirdupois))"},
    // Volumes: a name both have is U. S. liquid, unless --category or a
    // dry-only unit says dry.
    {"L", {"L"}, 0, "VOLUME (U. S. liquid): liter"},
    {"L_mL", {"L", "mL"}, 0, "VOLUME (U. S. liquid): liter > cm3 or ml"},
    {"l_ml", {"l", "ml"}, 0, "VOLUME (U. S. liquid): liter > cm3 or ml"},
    {"qt_mL", {"qt", "mL"}, 0, "VOLUME (U. S. liquid): quart > cm3 or ml"},
    {"m3_liter", {"m3", "liter"}, 0, "VOLUME (U. S. liquid): m3 > liter"},
    {"beginning_of_a_shared_name", {"cm3"}, 0, "VOLUME (U. S. liquid): cm3 or ml"},
    {"dry_by_category", {"quart", "liter"}, 14, "VOLUME (U. S. dry): quart > liter"},
    {"liquid_by_category", {"quart"}, 15, "VOLUME (U. S. liquid): quart"},
    {"dry_by_a_target", {"qt", "peck"}, 0, "VOLUME (U. S. dry): quart > peck"},
    {"dry_by_a_later_target", {"L", "pt", "bu"}, 0, "VOLUME (U. S. dry): liter > pint, bushel"},
    {"dry_unit", {"peck", "qt"}, 0, "VOLUME (U. S. dry): peck > quart"},
    {"liquid_by_a_target", {"liter", "gal"}, 0, "VOLUME (U. S. liquid): liter > gal"},
    {"dry_and_liquid_only", {"qt", "peck", "gal"}, 0, "wrong-category 2: gal (VOLUME (U. S. liquid))"},
    {"liquid_unit_not_dry", {"gal"}, 14, "wrong-category 0: gal (VOLUME (U. S. liquid))"},
    // Wrong categories: a target found more closely elsewhere.
    {"target_of_another_category", {"atm", "kcal"}, 0, "wrong-category 1: kcal (ENERGY)"},
    {"alias_elsewhere_beats_a_beginning",
     {"atm", "m"},
     0,
     "wrong-category 1: meter (LENGTH); begins mmHg (PRESSURE)"},
    {"unit_not_of_the_category", {"kg"}, 7, "wrong-category 0: kg (WEIGHT (avoirdupois))"},
    {"shared_target_elsewhere",
     {"atm", "quart"},
     0,
     "wrong-category 1: quart (VOLUME (U. S. dry)), quart (VOLUME (U. S. liquid))"},
    // Unknown names and their suggestions.
    {"unknown", {"furlong"}, 0, "unknown-unit 0: "},
    {"near_miss", {"meeter"}, 0, "unknown-unit 0: meter (LENGTH)"},
    {"unknown_target", {"atm", "psai"}, 0, "unknown-unit 1: psia (PRESSURE)"},
    {"not_of_the_category_given",
     {"quart"},
     16,
     "wrong-category 0: quart (VOLUME (U. S. dry)), quart (VOLUME (U. S. liquid))"},
    {"too_many_of_one_category", {"avdp"}, 0, "unknown-unit 0: ; --list DENSITY (mass)"},
    {"not_utf8", {"\xff"}, 0, "unknown-unit 0: "},
};

class TypedNames : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNames, ChooseTheUnits) {
  const TypedCase& c = GetParam();
  EXPECT_EQ(choice_text(query_units(tables(), c.names, c.category)), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Queries, TypedNames, ::testing::ValuesIn(kTyped),
                         [](const auto& param_info) { return std::string(param_info.param.what); });

struct SuggestCase {
  const char* typed;
  int category;
  std::string units;  // as shown()
  int list_category = 0;
};

const SuggestCase kSuggest[] = {
    // Blanks, dots and brackets left out, case folded.
    {"inhg", 0, "in Hg (32\u00b0F) (PRESSURE)"},
    {"NMI", 0, "mi (int. naut) (LENGTH)"},
    {"in.H2O", 0, "in water (60\u00b0F) (PRESSURE)"},
    {"fl.oz.", 0, "fl oz (VOLUME (U. S. liquid))"},
    {"degf", 0, "Fahrenheit (TEMPERATURE)"},
    // A foreign name, also as a near miss.
    {"t.o.r.r", 0, "mmHg (PRESSURE)"},
    {"tor", 0, "mmHg (PRESSURE)"},
    // Beginnings of names and aliases; names that hold it.
    {"inwater", 0, "in water (60\u00b0F) (PRESSURE)"},
    {"water", 0, "ft water (60\u00b0F) (PRESSURE), in water (60\u00b0F) (PRESSURE)"},
    {"ton", 0,
     "short ton (WEIGHT (avoirdupois)), long ton (WEIGHT (avoirdupois)), metric ton (WEIGHT (avoirdupois))"},
    {"ound", 0, "poundal (FORCE), poundal-sec/ft2 (VISCOSITY)"},
    {"hg", 0, "in Hg (32\u00b0F) (PRESSURE)"},  // a word of its name
    {"hG", 7, ""},
    // Never more than three: too many of one category name it instead.
    {"avdp", 0, "", 3},
    {"lbmol/", 0, "", 4},
    {"sec2", 0, ""},  // five units of two categories: no nearer miss is tried
    // Within a category; a name two categories share, once in each.
    {"Hg", 9, "in Hg (32\u00b0F) (PRESSURE)"},
    {"mHg", 9, "mmHg (PRESSURE)"},  // held by a name
    {"litr", 0, "liter (VOLUME (U. S. dry)), liter (VOLUME (U. S. liquid))"},
    {"quart", 16, ""},
    {"", 0, ""},
};

class SuggestedUnits : public ::testing::TestWithParam<SuggestCase> {};

TEST_P(SuggestedUnits, AtMostThreeEachOnce) {
  const SuggestCase& c = GetParam();
  const Suggestions s = suggest_units(tables(), c.typed, c.category);
  EXPECT_EQ(shown(s.units), c.units);
  EXPECT_EQ(s.category, c.list_category);
}

INSTANTIATE_TEST_SUITE_P(Names, SuggestedUnits, ::testing::ValuesIn(kSuggest), [](const auto& param_info) {
  return case_name(param_info.index, param_info.param.typed);
});

// What completion offers: every name and alias (a word's plural too), the
// aliases with a degree sign also with "deg"; each spelling finds its unit.
TEST(UnitSpellings, OfferDegreeNamesAndFindTheirUnits) {
  const std::vector<UnitSpelling> all = unit_spellings(tables(), 0);
  std::vector<std::string> temperature;
  for (const UnitSpelling& s : all) {
    const std::vector<UnitRef> found = find_units(tables(), utf8_text(s.text), s.unit.category);
    EXPECT_NE(std::find(found.begin(), found.end(), s.unit), found.end()) << utf8_text(s.text);
    if (s.unit.category == 10) temperature.push_back(utf8_text(s.text));
  }
  EXPECT_EQ(temperature,
            (std::vector<std::string>{"Fahrenheit", "Centigrade", "Rankine", "Kelvin", "F", "\u00b0F", "degF",
                                      "C", "\u00b0C", "degC", "celsius", "R", "\u00b0R", "degR", "K"}));
  std::vector<std::string> time;
  for (const UnitSpelling& s : unit_spellings(tables(), 11)) time.push_back(s.text);
  EXPECT_EQ(time, (std::vector<std::string>{"sec", "day", "min", "wk", "hr", "s", "second", "seconds", "days",
                                            "minute", "minutes", "week", "weeks", "h", "hour", "hours"}));
}

}  // namespace
}  // namespace tarvo
