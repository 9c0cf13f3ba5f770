// The names a user types for units: every alias finds its unit in its
// category, the tables' own names always win, one-letter symbols keep their
// letter case, beginnings count aliases too, and near misses name the
// closest spellings.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "pc/ascii_case.h"
#include "pc/cp437.h"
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
    // The everyday names.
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
    // Beginnings take the aliases too, each unit once.
    {"cels", 0, {"TEMPERATURE: Centigrade"}},
    {"gall", 0, {"VOLUME (U. S. liquid): gal"}},
    {"ps", 0, {"PRESSURE: psi (gauge)", "PRESSURE: psia"}},
    {"hou", 0, {"TIME: hr"}},
    // Within a category.
    {"s", 11, {"TIME: sec"}},
    {"C", 6, {}},
    {"", 0, {}},
    {"\xff", 0, {}},
};

class UnitLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(UnitLookup, FindsTheUnits) {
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

INSTANTIATE_TEST_SUITE_P(Names, UnitLookup, ::testing::ValuesIn(kLookups), [](const auto& param_info) {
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

}  // namespace
}  // namespace tarvo
