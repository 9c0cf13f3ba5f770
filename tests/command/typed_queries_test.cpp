// Queries as people type them, through the whole command: each typed once
// as a line of standard input and once as the words a shell gives without
// quotes, both read alike. What the command makes of a query is read from
// its JSON: "PRESSURE: atm > psia" (the category, the unit, the units
// shown), or the refusal's kind and candidates, "foreign-unit: in (LENGTH)".
// The look-up of single names is tested on its own (unit_names_test.cpp);
// here are the words around them: names of several words joined, amounts
// written together with their unit, the volume rule, foreign names.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command/convert_command.h"

namespace tarvo {
namespace {

struct TypedQuery {
  const char* name;
  const char* typed;     // after "tarvo convert"
  const char* category;  // --category, or nullptr
  // What the command makes of it; without " > ", the units shown are not
  // compared (the query named no target).
  std::string made;
};

// The JSON strings that follow `"key": "` in a line, in order (none within
// another string, where every quote is escaped).
std::vector<std::string> strings_after(const std::string& line, std::string_view key) {
  std::string mark = "\"";
  mark += key;
  mark += "\": \"";
  std::vector<std::string> out;
  for (std::size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at + 1)) {
    if (at > 0 && line[at - 1] == '\\') continue;
    std::string value;
    for (std::size_t i = at + mark.size(); i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      value += line[i];
    }
    out.push_back(value);
  }
  return out;
}

// "CATEGORY: unit > shown, shown" for a record of a conversion, "kind:
// unit (category), ..." for one of a refusal.
std::string made_of(const std::string& record) {
  const std::vector<std::string> kind = strings_after(record, "kind");
  if (!kind.empty()) {
    const std::vector<std::string> units = strings_after(record, "unit");
    const std::vector<std::string> categories = strings_after(record, "category");
    std::string out = kind[0] + ":";
    for (std::size_t i = 0; i < units.size() && i < categories.size(); ++i) {
      out += (i == 0 ? " " : ", ") + units[i] + " (" + categories[i] + ")";
    }
    return out;
  }
  const std::vector<std::string> category = strings_after(record, "category");
  const std::vector<std::string> units = strings_after(record, "unit");
  if (category.empty() || units.empty()) return "no record: " + record;
  std::string out = category[0] + ": " + units[0];
  for (std::size_t i = 1; i < units.size(); ++i) out += (i == 1 ? " > " : ", ") + units[i];
  return out;
}

// Whether what a case expects is a refusal: its kind first.
bool refused(const std::string& made) {
  for (const char* kind : {"unknown-unit:", "ambiguous-unit:", "foreign-unit:", "wrong-category:"}) {
    if (made.starts_with(kind)) return true;
  }
  return false;
}

// The part of what the command made that a case compares: all of it, or
// for a conversion without " > " only its category and unit.
std::string compared(const std::string& made, const std::string& expected) {
  if (refused(expected) || expected.find(" > ") != std::string::npos) return made;
  return made.substr(0, made.find(" > "));
}

std::vector<std::string> options_of(const TypedQuery& q) {
  std::vector<std::string> args = {"-f", "json"};
  if (q.category != nullptr) args.insert(args.end(), {"-c", q.category});
  return args;
}

const TypedQuery kQueries[] = {
    // Names of several words, typed as words and joined, the longest first.
    {"fl_oz", "1 fl oz mL", nullptr, "VOLUME (U. S. liquid): fl oz > cm3 or ml"},
    {"in_Hg_as_three_words", "1 in Hg (32\u00b0F) psia", nullptr, "PRESSURE: in Hg (32\u00b0F) > psia"},
    {"in_Hg_beginning", "1 in Hg kpascal", nullptr, "PRESSURE: in Hg (32\u00b0F) > kpascal"},
    {"two_names_of_two_words", "2 psi (gauge) ft water", nullptr,
     "PRESSURE: psi (gauge) > ft water (60\u00b0F)"},
    {"I_T_cal", "1 kcal I T cal Btu", nullptr, "ENERGY: kcal > I T cal, Btu"},
    {"mi_int_naut", "3 mi (int. naut) km", nullptr, "LENGTH: mi (int. naut) > km"},
    {"cm3_or_ml", "5 cm3 or ml fl oz", nullptr, "VOLUME (U. S. liquid): cm3 or ml > fl oz"},
    // An amount written together with its unit: the longest amount whose
    // rest is a name.
    {"2atm", "2atm psia", nullptr, "PRESSURE: atm > psia"},
    {"100degF", "100degF C", nullptr, "TEMPERATURE: Fahrenheit > Centigrade"},
    {"5erg", "5erg kcal", nullptr, "ENERGY: erg > kcal"},
    {"exponent_and_unit", "1e3m ft", nullptr, "LENGTH: meter > ft"},
    {"negative_and_unit", "-40C F", nullptr, "TEMPERATURE: Centigrade > Fahrenheit"},
    {"3dram", "3dram g", nullptr, "WEIGHT (avoirdupois): dram > g"},
    {"2day", "2day hr", nullptr, "TIME: day > hr"},
    {"1ft3", "1ft3 liter", nullptr, "VOLUME (U. S. liquid): ft3 > liter"},
    // The volume rule: U. S. liquid unless told dry.
    {"L_mL", "1 L mL", nullptr, "VOLUME (U. S. liquid): liter > cm3 or ml"},
    {"qt_mL", "1 qt mL", nullptr, "VOLUME (U. S. liquid): quart > cm3 or ml"},
    {"m3_liter", "1 m3 liter", nullptr, "VOLUME (U. S. liquid): m3 > liter"},
    {"quart_alone", "1 quart", nullptr, "VOLUME (U. S. liquid): quart"},
    {"qt_peck", "1 qt peck", nullptr, "VOLUME (U. S. dry): quart > peck"},
    {"dry_by_category", "1 qt pint", "dry", "VOLUME (U. S. dry): quart > pint"},
    {"liquid_by_category", "1 qt pint", "liquid", "VOLUME (U. S. liquid): quart > pint"},
    {"liquid_unit_refused_as_dry", "1 gal liter", "dry", "wrong-category: gal (VOLUME (U. S. liquid))"},
    // Aliases the tables' units have.
    {"inHg_inH2O", "29.92 inHg inH2O ftH2O", nullptr,
     "PRESSURE: in Hg (32\u00b0F) > in water (60\u00b0F), ft water (60\u00b0F)"},
    {"nmi", "1 nmi mi", nullptr, "LENGTH: mi (int. naut) > mi (U. S. stat)"},
    {"ha_acre", "1 ha acre", nullptr, "AREA: hectare > acre"},
    {"tonne_lbs", "1 tonne lbs", nullptr, "WEIGHT (avoirdupois): metric ton > lb"},
    {"bbl_gallons", "1 bbl gallons", nullptr, "VOLUME (U. S. liquid): barrel (petro.) > gal"},
    {"cP", "1 cP poise", nullptr, "VISCOSITY: centipoise > poise"},
    {"kilograms", "2 kilograms grams", nullptr, "WEIGHT (avoirdupois): kg > g"},
    // Known foreign names, and what is no beginning.
    {"mil", "1 mil mm", nullptr, "foreign-unit: in (LENGTH)"},
    {"at", "1 at psi", nullptr, "foreign-unit: kg(f)/cm2 (PRESSURE), atm (PRESSURE)"},
    {"torr_target", "1 atm torr", nullptr, "foreign-unit: mmHg (PRESSURE)"},
    {"Pa", "100 Pa", nullptr, "foreign-unit: kpascal (PRESSURE), dyne/cm2 (PRESSURE)"},
    {"knots", "20 knots mph", nullptr, "foreign-unit: mi/hr (VELOCITY), km/hr (VELOCITY)"},
    {"cups", "2 cups mL", nullptr,
     "foreign-unit: fl oz (VOLUME (U. S. liquid)), pint (VOLUME (U. S. liquid))"},
    {"gall", "1 gall liter", nullptr, "unknown-unit: gal (VOLUME (U. S. liquid))"},
    {"unknown", "1 furlong", nullptr, "unknown-unit:"},
    {"ambiguous", "1 ps", nullptr, "ambiguous-unit: psi (gauge) (PRESSURE), psia (PRESSURE)"},
    {"wrong_category", "2 atm kcal", nullptr, "wrong-category: kcal (ENERGY)"},
};

class TypedQueries : public ::testing::TestWithParam<TypedQuery> {};

TEST_P(TypedQueries, AsALineAndAsWords) {
  const TypedQuery& q = GetParam();
  // A line of standard input: its record.
  std::vector<std::string> args = options_of(q);
  args.push_back("-");
  std::istringstream line(std::string(q.typed) + "\n");
  std::ostringstream out, err;
  convert_command(args, line, out, err);
  EXPECT_EQ(compared(made_of(out.str()), q.made), q.made) << err.str();

  // The words a shell gives: the same conversion, or a refusal.
  args = options_of(q);
  std::istringstream words_typed(q.typed);
  for (std::string word; words_typed >> word;) args.push_back(word);
  std::istringstream nothing;
  std::ostringstream out2, err2;
  const int status = convert_command(args, nothing, out2, err2);
  if (refused(q.made)) {
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out2.str(), "");
    EXPECT_NE(err2.str(), "");
  } else {
    EXPECT_EQ(status, 0) << err2.str();
    EXPECT_EQ(compared(made_of(out2.str()), q.made), q.made);
  }
}

INSTANTIATE_TEST_SUITE_P(Typed, TypedQueries, ::testing::ValuesIn(kQueries),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tarvo
