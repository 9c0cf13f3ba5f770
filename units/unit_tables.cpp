// The built-in unit tables and the pure function that turns them into the
// data model: every factor is held as the single-precision value nearest to
// the decimal text written here.

#include "units/unit_tables.h"

#include <span>
#include <string>
#include <string_view>

#include "console/parse_number.h"
#include "console/single.h"

namespace tarvo {

namespace {

// The unit grids, one per category, each row of the table one grid row.
// "\xF8" is the degree sign of the PC character set.

constexpr CellText kAcceleration[] = {
    {"ft/sec2", "32.17398"},     {"ft/sec-hr", "115826.32"}, {"cm/sec2", "980.665"},
    {"m/sec2", "9.80665"},       {"m/sec-hr", "35303.968"},  {"g (standard)", "1.0"},
    {"ft/sec-min", "1930.4388"}, {"mi/hr-sec", "21.9368"},   {" ", "0"},
    {"m/sec-min", "588.399"},    {"km/hr-sec", "35.30393"},  {" ", "0"},
};

// Factors are the amounts of each unit that equal one another, here all worth 1 are. A result is
// amount / factor(chosen) * factor(unit), so 2 hectares give 2 / 0.01 * 100 = 20000 m2. Changing
// one factor alone skews conversions to and from that unit.
constexpr CellText kArea[] = {
    {"in2", "154999.99"}, {"mi2", "0.00003861"}, {"are", "1.0"},       {"ft2", "1076.3867"},
    {"cm2", "1000000"},   {"hectare", "0.01"},   {"yd2", "119.59852"}, {"m2", "100"},
    {"rod2", "3.95367"},  {"acre", "0.0247104"}, {"km2", "0.0001"},    {" ", "0"},
};

constexpr CellText kDensityMass[] = {
    {"lb avdp/ft3", "62.42845"},
    {"kg/m3", "1000"},
    {"kg/gal", "3.78544"},
    {"dram avdp/in3", "9.24864"},
    {"lb avdp/yd3", "1685.568"},
    {"gm/cm3", "1"},
    {"oz avdp/in3", "0.57804"},
    {"lb avdp/m3", "2204.62"},
    {"lb avdp/in3", "0.0361275"},
    {"lb avdp/gal", "8.34545"},
    {"oz avdp/gal", "133.5272"},
    {"lb avdp/liter", "2.20462"},
    {"kg/liter", "1"},
    {"oz avdp/ft3", "998.8552"},
    {"gm/in3", "16.3873"},
    {"kg/ft3", "28.3171"},
};

// Two source lines make one grid row here, since the grid has 4 columns. The blank cells therefore
// close rows 2, 3 and 4 in column 4, and they must stay, because a cell's place in the list alone
// decides its row and column.
constexpr CellText kDensityMolar[] = {
    {"lbmol/ft3", "62.42845"},   {"kgmol/m3", "1000"},
    {"kgmol/barrel", "158.988"}, {"lbmol/liter", "2.20462"},
    {"lbmol/gal", "8.34545"},    {"gmol/liter", "1000"},
    {"lbmol/yd3", "1685.5681"},  {" ", "0"},
    {"gmol/cm3", "1"},           {"lbmol/barrel", "350.5089"},
    {"kgmol/liter", "1"},        {" ", "0"},
    {"gmol/ft3", "28317.02"},    {"kgmol/gal", "3.78544"},
    {"kgmol/yd3", "764.562"},    {" ", "0"},
};

// All amounts equal 1 kcal. The exponent form of erg's factor is part of the text that
// parse_stored_number has to read, and erg gives this category its largest_factor.
constexpr CellText kEnergy[] = {
    {"calorie", "1000"},     {"kcal", "1"},           {"I T cal", "999.346"},   {"liter-atm", "41.2929"},
    {"abs joule", "4186"},   {"abs kjoule", "4.186"}, {"int joule", "4183.31"}, {"ft3-atm", "1.45828"},
    {"Btu", "3.96832"},      {"kBtu", "0.00396832"},  {"I T Btu", "3.96573"},   {"ft lb(f)", "3085.95"},
    {"kW-hr", "0.00116278"}, {"erg", "4.186e10"},     {"hp-hr", "0.00155856"},  {" ", "0"},
};

// The grid is 3 rows by 2 columns although the source shows three cells to a line: newton is row
// 2, column 1, and dyne is row 3, column 1.
constexpr CellText kForce[] = {
    {"poundal", "1"},          {"lb-ft/sec2", "1"}, {"newton", "0.138255"},
    {"kg-m/sec2", "0.138255"}, {"dyne", "13825.5"}, {"g (force)", "14.0981"},
};

// All amounts equal 1 ft. Factors are rounded decimals, so results carry that rounding: 3 yd give
// 3 / 0.333333 * 1, a little over 9 ft.
constexpr CellText kLength[] = {
    {"in", "12"},
    {"mm", "304.801"},
    {"micron", "304801"},
    {"Angstrom", "3.04801e9"},
    {"ft", "1"},
    {"cm", "30.4801"},
    {"mi (U. S. stat)", "1.89394e-4"},
    {" ", "0"},
    {"yd", "0.333333"},
    {"km", "3.04801e-4"},
    {"mi (int. naut)", "1.64579e-4"},
    {" ", "0"},
    {"meter", "0.304801"},
    {"rod", "0.0606061"},
    {"fathom", "0.166667"},
    {" ", "0"},
};

// The source wraps after four cells but the grid has 3 columns, so Joule/sec opens row 2 and
// BTU/sec opens row 3.
constexpr CellText kPower[] = {
    {"cal/sec", "178.1459"},   {"kcal/hr", "641.325"}, {"erg/sec", "7.4536e9"},   {"Joule/sec", "745.362"},
    {"kJoule/hr", "2683.3"},   {"kWatt", "0.7457"},    {"BTU/sec", "0.70694"},    {"kBTU/hr", "2.545"},
    {"ft-lb(f)/sec", "550.0"}, {"hp (Brit)", "1.0"},   {"hp (metric)", "1.0139"}, {" ", "0"},
};

// All amounts equal 1 atm, except that psi (gauge) holds 0: it is an offset from psia, not a
// ratio, and must not be used as a divisor. The degree sign's literal is split before the F
// because a hex escape takes in every hex digit that follows it, and F is one.
constexpr CellText kPressure[] = {
    {"psi (gauge)", "0"},
    {"mmHg", "760"},
    {"bar", "1.01325"},
    {"g(f)/cm2", "1033.227"},
    {"psia", "14.696"},
    {"dyne/cm2", "1013250"},
    {"lb(f)/ft2", "2116.3"},
    {" ", "0"},
    {"kpascal", "101.325"},
    {"ft water (60\xF8"
     "F)",
     "33.93"},
    {"in water (60\xF8"
     "F)",
     "407.1894"},
    {" ", "0"},
    {"atm", "1"},
    {"kg(f)/cm2", "1.0332"},
    {"in Hg (32\xF8"
     "F)",
     "29.92"},
    {" ", "0"},
};

// Rankine and Kelvin hold the same absolute temperature, 540 and 300, so the ratio works between
// them: 100 / 300 * 540 = 180. The two offset scales hold 0 because no ratio fits them.
// kTemperatureCells names these rows by position, so reordering them means changing it too.
constexpr CellText kTemperature[] = {
    {"Fahrenheit", "0"},
    {"Centigrade", "0"},
    {"Rankine", "540"},
    {"Kelvin", "300"},
};

// All amounts equal one week: 2 days give 2 / 7 * 168 = 48 hr. The grid is 3 by 2, so min stands
// in row 2, column 1.
constexpr CellText kTime[] = {
    {"sec", "604800"}, {"day", "7"}, {"min", "10080"}, {"wk", "1"}, {"hr", "168"}, {" ", "0"},
};

// All amounts equal 60 mi/hr, so no unit here has the factor 1. With 3 columns, m/sec opens row 2
// and the blanks end rows 2, 3 and 4.
constexpr CellText kVelocity[] = {
    {"ft/sec", "88"},   {"in/sec", "1056"},   {"cm/sec", "2682.245"}, {"m/sec", "26.82245"},
    {"ft/min", "5280"}, {" ", "0"},           {"mi/hr", "60"},        {"m/min", "1609.35"},
    {" ", "0"},         {"km/hr", "96.5608"}, {"yd/min", "1760.0"},   {" ", "0"},
};

constexpr CellText kViscosity[] = {
    {"lb/ft-sec", "0.000672"}, {"poundal-sec/ft2", "0.000672"}, {"N-sec/m2", "0.001"},
    {"centipoise", "1.0"},     {"lb(f)-sec/ft2", "0.00002089"}, {"Kg/m-hr", "3.60"},
    {"poise", "0.01"},         {"micropoise", "10000"},         {"lb/ft-hr", "2.42"},
};

// All amounts equal 1 m3. Quart and pint also appear in the liquid table with other sizes: a dry
// quart is 1000 / 908.0775, about 1.101 liters, a liquid one 3.78543 / 4, about 0.946. A unit name
// therefore needs its category to be unambiguous.
constexpr CellText kVolumeDry[] = {
    {"peck", "113.5097"}, {"m3", "1.0"},          {"cm3 or ml", "1000000"}, {"quart", "908.0775"},
    {"in3", "61023.38"},  {"liter", "1000"},      {"pint", "1816.155"},     {"ft3", "35.31445"},
    {" ", "0"},           {"bushel", "28.37742"}, {"yd3", "1.30794"},       {" ", "0"},
};

constexpr CellText kVolumeLiquid[] = {
    {"gal", "1.0"},
    {"barrel (petro.)", "0.0238095"},
    {"cm3 or ml", "3785.43"},
    {"quart", "4.0"},
    {"in3", "231.0"},
    {"liter", "3.78543"},
    {"pint", "8"},
    {"ft3", "0.1336806"},
    {"m3", "0.00378543"},
    {"fl oz", "128"},
    {"yd3", "0.00495113"},
    {" ", "0"},
};

// All amounts equal 1 short ton. Single precision keeps about seven significant digits, so the
// nine written for mg are rounded when stored.
constexpr CellText kWeight[] = {
    {"short ton", "1"},    {"long ton", "0.8928571"}, {"metric ton", "0.907184855"},
    {"lb", "2000"},        {"kg", "907.184855"},      {"mg", "907184855"},
    {"oz", "32000"},       {"g", "907184.855"},       {" ", "0"},
    {"grain", "14000000"}, {"dram", "512000"},        {" ", "0"},
};

// The two prompts' words before the unit name.
constexpr std::string_view kLongPrompt = "Enter the amount of units in ";
constexpr std::string_view kShortPrompt = "Enter amount of units in ";

using AC = AmountCheck;
using CK = ConversionKind;

// PRESSURE's gauge unit "psi (gauge)" and its absolute unit "psia".
constexpr SpecialCells kGaugeCells{{1, 1}, {2, 1}, {}, {}, {}, {}};
// TEMPERATURE's Fahrenheit and Centigrade, formed through Rankine and Kelvin.
constexpr SpecialCells kTemperatureCells{{}, {}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};

// The categories in category_number order: the menu name, sub-label and
// menu cell; the title line (its leading blanks, then the text, inner
// blanks as written); the prompt's words; the grid size (fixed, not read
// from the list) and the cells; which amounts are asked for again; the kind
// of arithmetic; the statement numbers of the amount, the division and the
// products (and TEMPERATURE's two formulas); the special cells.
// clang-format off
constexpr CategoryRecord kCategories[] = {
    {"ACCELERATION", "", {1, 1}, 22, "ACCLERATION     velocity/time", kLongPrompt,
     4, 3, kAcceleration, AC::reject_zero, CK::plain_ratio, {631, 633, 636}, {}},
    {"AREA", "", {2, 1}, 25, "AREA    length*length", kLongPrompt,
     4, 3, kArea, AC::reject_zero, CK::plain_ratio, {1031, 1033, 1036}, {}},
    {"DENSITY", "mass", {3, 1}, 21, "DENSITY (mass)    Mass/Volume", kShortPrompt,
     4, 4, kDensityMass, AC::reject_zero, CK::plain_ratio, {1431, 1433, 1436}, {}},
    {"DENSITY", "molar", {4, 1}, 21, "DENSITY (molar)   Moles/Volume", kShortPrompt,
     4, 4, kDensityMolar, AC::reject_zero, CK::plain_ratio, {1831, 1833, 1836}, {}},
    {"ENERGY", "", {1, 2}, 18, "ENERGY   mass*length*length/time*time", kLongPrompt,
     4, 4, kEnergy, AC::reject_zero, CK::plain_ratio, {731, 733, 736}, {}},
    {"FORCE", "", {2, 2}, 21, "FORCE    mass*length/time*time", kShortPrompt,
     3, 2, kForce, AC::reject_zero, CK::plain_ratio, {1131, 1133, 1136}, {}},
    {"LENGTH", "", {3, 2}, 32, "LENGTH", kShortPrompt,
     4, 4, kLength, AC::reject_zero, CK::plain_ratio, {1531, 1533, 1536}, {}},
    {"POWER", "", {4, 2}, 27, "POWER   energy/time", kShortPrompt,
     4, 3, kPower, AC::reject_zero, CK::plain_ratio, {1931, 1933, 1936}, {}},
    {"PRESSURE", "", {1, 3}, 25, "PRESSURE    force/area", kLongPrompt,
     4, 4, kPressure, AC::accept_any, CK::gauge_pressure, {831, 834, 837}, kGaugeCells},
    {"TEMPERATURE", "", {2, 3}, 30, "TEMPERATURE", kShortPrompt,
     4, 1, kTemperature, AC::accept_any, CK::temperature, {1232, 1235, 1237, 1242, 1253}, kTemperatureCells},
    {"TIME", "", {3, 3}, 33, "TIME", kShortPrompt,
     3, 2, kTime, AC::reject_not_positive, CK::plain_ratio, {1631, 1634, 1637}, {}},
    {"VELOCITY", "", {4, 3}, 25, "VELOCITY   length/time", kShortPrompt,
     4, 3, kVelocity, AC::reject_zero, CK::plain_ratio, {2031, 2034, 2037}, {}},
    {"VISCOSITY", "", {1, 4}, 22, "VISCOSITY   mass/length*time", kLongPrompt,
     3, 3, kViscosity, AC::reject_zero, CK::plain_ratio, {931, 934, 937}, {}},
    {"VOLUME", "U. S. dry", {2, 4}, 23, "VOLUME   U. S. dry measure", kShortPrompt,
     4, 3, kVolumeDry, AC::reject_zero, CK::plain_ratio, {1331, 1334, 1337}, {}},
    {"VOLUME", "U. S. liquid", {3, 4}, 21, "VOLUME   U. S. liquid measure", kShortPrompt,
     4, 3, kVolumeLiquid, AC::reject_zero, CK::plain_ratio, {1731, 1734, 1737}, {}},
    {"WEIGHT", "avoirdupois", {4, 4}, 26, "WEIGHT   avoirdupois", kShortPrompt,
     4, 3, kWeight, AC::reject_zero, CK::plain_ratio, {2131, 2134, 2137}, {}},
};
// clang-format on

constexpr bool grid_sizes_match() {
  // Summed as well as compared grid by grid: adding a row to a list and to its grid_rows together
  // would pass the comparison, but moves the total off 189.
  std::size_t total = 0;
  for (const auto& c : kCategories) {
    // The size of cells is the length of the array it was made from. A shorter list would let
    // build_unit_tables read past its end, a longer one would lose its last cells.
    if (c.cells.size() != static_cast<std::size_t>(c.grid_rows) * static_cast<std::size_t>(c.grid_cols)) {
      return false;
    }
    total += c.cells.size();
  }
  return total == 189;
}
static_assert(grid_sizes_match(), "every unit grid must be filled exactly; 189 cells in all");

// Every menu cell holds the category whose number its place gives:
// (column - 1) * 4 + row, so the menu shows them alphabetically down its columns.
constexpr bool menu_cells_match() {
  int number = 0;
  for (const auto& c : kCategories) {
    ++number;
    // VELOCITY, the twelfth record, stands at row 4, column 3: (3 - 1) * 4 + 4 = 12. Moving a
    // record or inserting one shifts the numbers after it and stops the build here.
    if ((c.menu_cell.col - 1) * 4 + c.menu_cell.row != number) return false;
  }
  return number == 16;
}
static_assert(menu_cells_match(), "the sixteen categories fill the 4 by 4 menu down its columns");

// The conversion menu's own title line.
constexpr int kMenuTitleBlanks = 28;
constexpr std::string_view kMenuTitle = "CONVERSION MENU ";

// The blank count must not be negative, since the cast would turn it into a huge size. Text is
// kept as written, trailing blanks included: 33 blanks and "TIME" make a line of 37 characters.
std::string title_line(int leading_blanks, std::string_view text) {
  return std::string(static_cast<std::size_t>(leading_blanks), ' ') + std::string(text);
}

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it.
std::span<const CategoryRecord> built_in_categories() { return kCategories; }

// Works in two passes: the first fills the categories and the map from menu cell to category
// number, the second walks that map to number the sub-labels in menu order. Texts are copied into
// strings, so the result does not depend on the records afterwards.
UnitTables build_unit_tables(std::span<const CategoryRecord> records) {
  UnitTables t;
  // Pushed before any category's title, which puts category k's title at index k + 1.
  t.title_lines.items.push_back(title_line(kMenuTitleBlanks, kMenuTitle));

  int number = 0;
  for (const CategoryRecord& data : records) {
    // This reference holds only until the next emplace_back, which may move the elements, so it is
    // used within this turn of the loop alone.
    ConversionCategory& category = t.categories.items.emplace_back();
    category.category_number = ++number;
    category.menu_row = data.menu_cell.row;
    category.menu_col = data.menu_cell.col;
    category.title_line = number + 1;
    category.menu_name = std::string(data.menu_name);
    category.sub_label_text = std::string(data.sub_label);
    category.amount_prompt = std::string(data.amount_prompt);
    category.amount_check = data.amount_check;
    category.conversion_kind = data.conversion_kind;
    category.statements = data.statements;
    category.special = data.special;
    t.title_lines.items.push_back(title_line(data.title_blanks, data.title));

    UnitTable& units = category.units;
    units.grid_rows = data.grid_rows;
    units.grid_cols = data.grid_cols;
    // Runs on across rows without a reset: in a grid of 3 columns, row 2, column 1 reads item 3.
    std::size_t item = 0;
    for (int row = 1; row <= data.grid_rows; ++row) {
      // Neither size may exceed 4, or the checked indexing throws. Cells outside a smaller grid
      // keep empty names, for which is_blank is false, so readers must stay within grid_rows and
      // grid_cols.
      for (int col = 1; col <= data.grid_cols; ++col) {
        // This index is not checked: a list other than the built-in one must itself hold grid_rows
        // * grid_cols cells, as the compile-time check covers only kCategories.
        const CellText& cell = data.cells[item++];
        units.unit_names[row][col] = std::string(cell.name);
        units.unit_factors[row][col] = parse_stored_number(cell.factor);
        const Single factor = units.unit_factors[row][col];
        const auto magnitude = [](Single v) { return v.is_negative() ? -v : v; };
        // Compares without the sign, and only a greater factor replaces the one held: in
        // TEMPERATURE, Rankine's 540 stays when Kelvin's 300 follows.
        if (magnitude(factor) > magnitude(category.largest_factor)) category.largest_factor = factor;
      }
    }

    // Such a category still has its number, units and title line, because those are set above. Its
    // sub_label stays 0, as the second pass finds categories through the menu.
    if (data.menu_cell.row == 0) continue;  // not on the menu
    const auto menu_row = static_cast<std::size_t>(data.menu_cell.row);
    const auto menu_col = static_cast<std::size_t>(data.menu_cell.col);
    t.category_names[menu_row][menu_col] = category.menu_name;
    t.menu_categories[menu_row][menu_col] = number;
  }

  // The sub-labels in menu order, row by row, each with its menu cell.
  for (int row = 1; row <= 4; ++row) {
    for (int col = 1; col <= 4; ++col) {
      const int n = t.menu_categories[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      // The test for 0 must come first, since n - 1 would otherwise wrap to a huge index. The
      // records count from 0, while t.categories counts from 1.
      if (n == 0 || records[static_cast<std::size_t>(n - 1)].sub_label.empty()) continue;
      t.sub_labels.items.emplace_back(records[static_cast<std::size_t>(n - 1)].sub_label);
      t.sub_label_cells.items.push_back({row, col});
      // The size just after the push is the new entry's index from 1. "U. S. dry" in menu row 2
      // comes first, so category 14 gets 1, and "mass" in row 3 gives category 3 the value 2.
      t.categories[static_cast<std::size_t>(n)].sub_label = static_cast<int>(t.sub_labels.size());
    }
  }
  return t;
}
const UnitTables& unit_tables() {
  // Initialised by the first call, even when several threads make it at once. The reference
  // returned stays valid until the program's static objects are destroyed.
  static const UnitTables tables = build_unit_tables();
  return tables;
}

}  // namespace tarvo
