// The built-in unit tables after set-up: names, menu cells, grid sizes, blank
// cells, factors as the nearest single-precision values, texts and geometry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/single.h"
#include "tests/convert/convert_flow.h"
#include "tests/support/extra_category.h"
#include "unit_names/unit_lookup.h"
#include "units/conversion_arithmetic.h"
#include "units/unit_tables.h"

namespace tarvo::testing {
namespace {

// One category as the menu and the screens know it.
struct CategoryCase {
  // The index into tables().categories, which counts from 1 to 16 for the built-in tables. The
  // numbers run down the menu's columns, so number = (col - 1) * 4 + row: TEMPERATURE at {2, 3} is
  // 4 + 4 + 2 = 10.
  int number;
  GridPos menu_cell;
  const char* menu_name;
  // DENSITY and VOLUME each appear twice in the menu, and this text is what tells the two entries
  // apart.
  const char* sub_label;  // "" for none
  // The used part of the grid. Rows and columns both count from 1, so these are inclusive upper
  // bounds.
  int grid_rows, grid_cols;
  // Rows whose last cell holds no unit. A blank can be described only in the last column, so one
  // anywhere else makes GridSizeAndBlankCells fail.
  std::vector<int> rows_ending_blank;
  // This list must be complete, because the number of ones in the grid is compared with its size.
  // It is empty for TEMPERATURE and VELOCITY, which have no factor of exactly 1.
  std::vector<GridPos> reference_units;  // factor 1
  AmountCheck check;
  ConversionKind kind;
  // Chooses between the two prompt wordings, with "the" or without it.
  bool long_prompt;
};

// One entry for each built-in category, in number order. PRESSURE and TEMPERATURE accept any
// amount, since zero and negative readings are meaningful on offset scales; TIME alone demands a
// positive one.
const std::vector<CategoryCase> kCategoryCases = {
    {1,
     {1, 1},
     "ACCELERATION",
     "",
     4,
     3,
     {3, 4},
     {{2, 3}},
     AmountCheck::reject_zero,
     ConversionKind::plain_ratio,
     true},
    {2, {2, 1}, "AREA", "", 4, 3, {4}, {{1, 3}}, AmountCheck::reject_zero, ConversionKind::plain_ratio, true},
    {3,
     {3, 1},
     "DENSITY",
     "mass",
     4,
     4,
     {},
     {{2, 2}, {4, 1}},
     AmountCheck::reject_zero,
     ConversionKind::plain_ratio,
     false},
    {4,
     {4, 1},
     "DENSITY",
     "molar",
     4,
     4,
     {2, 3, 4},
     {{3, 1}, {3, 3}},
     AmountCheck::reject_zero,
     ConversionKind::plain_ratio,
     false},
    {5,
     {1, 2},
     "ENERGY",
     "",
     4,
     4,
     {4},
     {{1, 2}},
     AmountCheck::reject_zero,
     ConversionKind::plain_ratio,
     true},
    {6,
     {2, 2},
     "FORCE",
     "",
     3,
     2,
     {},
     {{1, 1}, {1, 2}},
     AmountCheck::reject_zero,
     ConversionKind::plain_ratio,
     false},
    {7,
     {3, 2},
     "LENGTH",
     "",
     4,
     4,
     {2, 3, 4},
     {{2, 1}},
     AmountCheck::reject_zero,
     ConversionKind::plain_ratio,
     false},
    {8,
     {4, 2},
     "POWER",
     "",
     4,
     3,
     {4},
     {{4, 1}},
     AmountCheck::reject_zero,
     ConversionKind::plain_ratio,
     false},
    {9,
     {1, 3},
     "PRESSURE",
     "",
     4,
     4,
     {2, 3, 4},
     {{4, 1}},
     AmountCheck::accept_any,
     ConversionKind::gauge_pressure,
     true},
    {10,
     {2, 3},
     "TEMPERATURE",
     "",
     4,
     1,
     {},
     {},
     AmountCheck::accept_any,
     ConversionKind::temperature,
     false},
    {11,
     {3, 3},
     "TIME",
     "",
     3,
     2,
     {3},
     {{2, 2}},
     AmountCheck::reject_not_positive,
     ConversionKind::plain_ratio,
     false},
    {12,
     {4, 3},
     "VELOCITY",
     "",
     4,
     3,
     {2, 3, 4},
     {},
     AmountCheck::reject_zero,
     ConversionKind::plain_ratio,
     false},
    {13,
     {1, 4},
     "VISCOSITY",
     "",
     3,
     3,
     {},
     {{2, 1}},
     AmountCheck::reject_zero,
     ConversionKind::plain_ratio,
     true},
    {14,
     {2, 4},
     "VOLUME",
     "U. S. dry",
     4,
     3,
     {3, 4},
     {{1, 2}},
     AmountCheck::reject_zero,
     ConversionKind::plain_ratio,
     false},
    {15,
     {3, 4},
     "VOLUME",
     "U. S. liquid",
     4,
     3,
     {4},
     {{1, 1}},
     AmountCheck::reject_zero,
     ConversionKind::plain_ratio,
     false},
    {16,
     {4, 4},
     "WEIGHT",
     "avoirdupois",
     4,
     3,
     {3, 4},
     {{1, 1}},
     AmountCheck::reject_zero,
     ConversionKind::plain_ratio,
     false},
};

// Adds no state of its own; it exists so that each TEST_P below runs once per entry of
// kCategoryCases and reads that entry through GetParam().
class CategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryTest, MenuCellNameAndSubLabelAgree) {
  const CategoryCase& c = GetParam();
  const UnitTables& t = tables();
  const ConversionCategory& cat = t.categories[c.number];
  EXPECT_EQ(cat.category_number, c.number);
  EXPECT_EQ(cat.menu_row, c.menu_cell.row);
  EXPECT_EQ(cat.menu_col, c.menu_cell.col);
  // The reverse lookup, from menu cell back to category, must agree with the row and column stored
  // in the category itself.
  EXPECT_EQ(t.category_at(c.menu_cell.row, c.menu_cell.col).category_number, c.number);
  EXPECT_EQ(t.category_names[c.menu_cell.row][c.menu_cell.col], c.menu_name);
  EXPECT_EQ(cat.title_line, c.number + 1);
  // Index 0 stands for no sub-label; real ones are numbered from 1.
  if (std::string(c.sub_label).empty()) {
    EXPECT_EQ(cat.sub_label, 0);
  } else {
    // Fatal, so that an index of 0 is not used to read the sub-label arrays below.
    ASSERT_GE(cat.sub_label, 1);
    EXPECT_EQ(t.sub_labels[cat.sub_label], c.sub_label);
    // The sub-label's cell is stored apart from the category's, so the two could drift. The label
    // "U. S. dry", for example, must sit at {2, 4}, the cell of category 14.
    EXPECT_EQ(t.sub_label_cells[cat.sub_label].row, c.menu_cell.row);
    EXPECT_EQ(t.sub_label_cells[cat.sub_label].col, c.menu_cell.col);
  }
}

TEST_P(CategoryTest, GridSizeAndBlankCells) {
  const CategoryCase& c = GetParam();
  const UnitTable& u = tables().categories[c.number].units;
  // The size checks are fatal because the loops below take their bounds from the table; with a
  // wrong size they would report many misleading cells.
  ASSERT_EQ(u.grid_rows, c.grid_rows);
  ASSERT_EQ(u.grid_cols, c.grid_cols);
  for (int row = 1; row <= u.grid_rows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const bool ends_blank =
        std::find(c.rows_ending_blank.begin(), c.rows_ending_blank.end(), row) != c.rows_ending_blank.end();
    for (int col = 1; col <= u.grid_cols; ++col) {
      // Taking LENGTH as an example, rows 2, 3 and 4 end blank in a grid of four columns, so only
      // {2, 4}, {3, 4} and {4, 4} may be blank.
      const bool blank = ends_blank && col == u.grid_cols;
      EXPECT_EQ(u.is_blank(row, col), blank) << "col " << col;
      if (blank) {
        // A blank cell has both a one-space name and a zero factor. The factor alone would not
        // identify it, since some named units have factor zero too.
        EXPECT_EQ(u.unit_names[row][col], " ");
        EXPECT_TRUE(u.unit_factors[row][col].is_zero());
      } else {
        EXPECT_GE(u.unit_names[row][col].size(), 1u);
        // A leading space would make a real unit look like the blank name.
        EXPECT_NE(u.unit_names[row][col][0], ' ') << "col " << col;
        EXPECT_LE(u.unit_names[row][col].size(), 15u) << u.unit_names[row][col];
      }
    }
  }
}

// Counts the ones in the whole grid, then checks each listed cell. With distinct cells listed, the
// two checks together prove that the ones are exactly those and no others.
TEST_P(CategoryTest, ReferenceUnitsHaveFactorOne) {
  const CategoryCase& c = GetParam();
  const UnitTable& u = tables().categories[c.number].units;
  const Single one = Single::from_int(1);
  int ones = 0;
  for (int row = 1; row <= u.grid_rows; ++row) {
    for (int col = 1; col <= u.grid_cols; ++col) {
      // Exact comparison is right here because 1 is represented exactly in single precision.
      if (u.unit_factors[row][col] == one) ++ones;
    }
  }
  EXPECT_EQ(ones, static_cast<int>(c.reference_units.size()));
  for (const GridPos& p : c.reference_units) {
    EXPECT_EQ(u.unit_factors[p.row][p.col], one) << p;
  }
}

TEST_P(CategoryTest, ScreenParameters) {
  const CategoryCase& c = GetParam();
  const ConversionCategory& cat = tables().categories[c.number];
  // The trailing blank belongs to the prompt and is compared with the rest of the text.
  EXPECT_EQ(tables().categories[c.number].amount_prompt,
            c.long_prompt ? "Enter the amount of units in " : "Enter amount of units in ");
  EXPECT_EQ(cat.amount_check, c.check);
  EXPECT_EQ(cat.conversion_kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(AllCategories, CategoryTest, ::testing::ValuesIn(kCategoryCases),
                         [](const auto& param_info) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores. The leading number keeps the two VOLUME entries apart,
                           // and category 14 becomes "14_VOLUMEU__S__dry".
                           std::string name = std::to_string(param_info.param.number) + "_" +
                                              param_info.param.menu_name + param_info.param.sub_label;
                           for (char& ch : name) {
                             // The cast matters because std::isalnum is undefined for negative
                             // values other than EOF, which a plain char can hold.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// Counts blank cells as well as named ones. The 23 blanks listed in kCategoryCases leave 166 named
// units.
TEST(UnitTables, OneHundredEightyNineCells) {
  int cells = 0;
  for (int n = 1; n <= 16; ++n) {
    const UnitTable& u = tables().categories[n].units;
    cells += u.grid_rows * u.grid_cols;
  }
  EXPECT_EQ(cells, 189);
}

// Factors whose decimal text is not a single-precision value: each is held
// as the nearest one.
struct FactorCase {
  int category;
  GridPos cell;
  const char* name;
  // Kept as text so that it is rounded straight to single precision, without passing through a
  // double first.
  const char* text;
};

// Entries such as 540, 300 and 14000000 are exact in single precision, so for them the nearest
// value is the number itself.
const FactorCase kFactorCases[] = {
    {16, {2, 3}, "mg", "907184855"},
    {5, {4, 2}, "erg", "4.186e10"},
    {2, {2, 3}, "hectare", "0.01"},
    {2, {1, 1}, "in2", "154999.99"},
    {2, {1, 2}, "mi2", "0.00003861"},
    {1, {1, 2}, "ft/sec-hr", "115826.32"},
    {1, {1, 1}, "ft/sec2", "32.17398"},
    {7, {1, 4}, "Angstrom", "3.04801e9"},
    {7, {2, 3}, "mi (U. S. stat)", "1.89394e-4"},
    {7, {3, 1}, "yd", "0.333333"},
    {8, {1, 3}, "erg/sec", "7.4536e9"},
    {13, {2, 2}, "lb(f)-sec/ft2", "0.00002089"},
    {15, {3, 2}, "ft3", "0.1336806"},
    {16, {1, 3}, "metric ton", "0.907184855"},
    {16, {3, 2}, "g", "907184.855"},
    {16, {4, 1}, "grain", "14000000"},
    {9, {2, 1}, "psia", "14.696"},
    {10, {3, 1}, "Rankine", "540"},
    {10, {4, 1}, "Kelvin", "300"},
};

TEST(UnitTables, FactorsAreTheNearestSingles) {
  for (const FactorCase& c : kFactorCases) {
    SCOPED_TRACE(c.name);
    const UnitTable& u = tables().categories[c.category].units;
    // Checking the name first shows whether a mismatch comes from a moved unit or from a wrong
    // factor.
    EXPECT_EQ(u.unit_names[c.cell.row][c.cell.col], c.name);
    // Widening a float to double loses nothing, so the comparison below is exact and needs no
    // tolerance.
    const double nearest = static_cast<double>(std::strtof(c.text, nullptr));
    EXPECT_EQ(u.unit_factors[c.cell.row][c.cell.col].to_double(), nearest);
  }
  // Fixed values that do not depend on strtof. Between 2^29 and 2^30 singles lie 64 apart, and
  // 907184855 / 64 is about 14174763.36, which rounds to 14174763 * 64 = 907184832.
  EXPECT_EQ(tables().categories[16].units.unit_factors[2][3].to_double(), 907184832.0);
  // Between 2^35 and 2^36 the spacing is 4096, and 41860000000 / 4096 = 10219726.5625 rounds up to
  // 10219727, giving 41860001792.
  EXPECT_EQ(tables().categories[5].units.unit_factors[4][2].to_double(), 41860001792.0);
}

// These three units are reached by adding an offset or by a formula, not by a factor. A zero on
// any other named unit would be a divisor of zero when that unit is chosen.
TEST(UnitTables, OnlyTheOffsetScalesAndBlanksHaveFactorZero) {
  std::vector<std::string> zero_named;
  for (int n = 1; n <= 16; ++n) {
    const UnitTable& u = tables().categories[n].units;
    for (int row = 1; row <= u.grid_rows; ++row) {
      for (int col = 1; col <= u.grid_cols; ++col) {
        if (u.unit_factors[row][col].is_zero() && !u.is_blank(row, col)) {
          zero_named.push_back(u.unit_names[row][col]);
        }
      }
    }
  }
  // The order is that of the scan: category, then row, then column. PRESSURE is 9 and TEMPERATURE
  // is 10, so the gauge unit comes first.
  EXPECT_EQ(zero_named, (std::vector<std::string>{"psi (gauge)", "Fahrenheit", "Centigrade"}));
}

TEST(UnitTables, FiveNamesFillFifteenCharacters) {
  std::vector<std::string> longest;
  for (int n = 1; n <= 16; ++n) {
    const UnitTable& u = tables().categories[n].units;
    for (int row = 1; row <= u.grid_rows; ++row) {
      for (int col = 1; col <= u.grid_cols; ++col) {
        EXPECT_LE(u.unit_names[row][col].size(), 15u);
        if (u.unit_names[row][col].size() == 15) longest.push_back(u.unit_names[row][col]);
      }
    }
  }
  // The literals are split after \xF8 because F is also a hex digit and would be read as part of
  // the escape. That byte is the degree sign in code page 437 and counts as one character of the
  // fifteen.
  EXPECT_EQ(longest, (std::vector<std::string>{"mi (U. S. stat)",
                                               "ft water (60\xF8"
                                               "F)",
                                               "in water (60\xF8"
                                               "F)",
                                               "poundal-sec/ft2", "barrel (petro.)"}));
  // Only 12 characters long, so the list above does not cover it; checked here for its degree
  // byte.
  EXPECT_EQ(tables().categories[9].units.unit_names[4][3],
            "in Hg (32\xF8"
            "F)");
}

TEST(UnitTables, MenuNamesAndSubLabels) {
  const UnitTables& t = tables();
  // Listed across the rows as the screen shows them, whereas category numbers run down the
  // columns.
  const std::vector<std::string> names = {"ACCELERATION", "ENERGY", "PRESSURE", "VISCOSITY", "AREA", "FORCE",
                                          "TEMPERATURE",  "VOLUME", "DENSITY",  "LENGTH",    "TIME", "VOLUME",
                                          "DENSITY",      "POWER",  "VELOCITY", "WEIGHT"};
  for (int row = 1; row <= 4; ++row) {
    for (int col = 1; col <= 4; ++col) {
      // The list counts from 0 and the grid from 1: row 2, column 3 gives (2 - 1) * 4 + 3 - 1 = 6,
      // which is TEMPERATURE.
      EXPECT_EQ(t.category_names[row][col], names[static_cast<std::size_t>((row - 1) * 4 + col - 1)]);
    }
  }
  // Sub-labels are numbered by their menu cell, row by row, and not by category number: "U. S.
  // dry" is 1 although it belongs to category 14.
  const std::vector<std::string> labels = {"U. S. dry", "mass", "U. S. liquid", "molar", "avoirdupois"};
  const std::vector<GridPos> cells = {{2, 4}, {3, 1}, {3, 4}, {4, 1}, {4, 4}};
  for (std::size_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(t.sub_labels[i], labels[i - 1]);
    EXPECT_EQ(t.sub_label_cells[i].row, cells[i - 1].row);
    EXPECT_EQ(t.sub_label_cells[i].col, cells[i - 1].col);
  }
}

// Title lines: leading blanks, the text's first word and the whole length.
struct TitleCase {
  // Position in title_lines, which is the category number plus 1, or 1 for the menu heading.
  std::size_t index;
  std::size_t leading_blanks;
  const char* text;
  // Counts the leading blanks too: the heading has 28 of them and 16 characters of text, giving
  // 44.
  std::size_t length;
};

const TitleCase kTitleCases[] = {
    {1, 28, "CONVERSION MENU ", 44},
    {2, 22, "ACCLERATION     velocity/time", 51},
    {3, 25, "AREA    length*length", 46},
    {4, 21, "DENSITY (mass)    Mass/Volume", 50},
    {5, 21, "DENSITY (molar)   Moles/Volume", 51},
    {6, 18, "ENERGY   mass*length*length/time*time", 55},
    {7, 21, "FORCE    mass*length/time*time", 51},
    {8, 32, "LENGTH", 38},
    {9, 27, "POWER   energy/time", 46},
    {10, 25, "PRESSURE    force/area", 47},
    {11, 30, "TEMPERATURE", 41},
    {12, 33, "TIME", 37},
    {13, 25, "VELOCITY   length/time", 47},
    {14, 22, "VISCOSITY   mass/length*time", 50},
    {15, 23, "VOLUME   U. S. dry measure", 49},
    {16, 21, "VOLUME   U. S. liquid measure", 50},
    {17, 26, "WEIGHT   avoirdupois", 46},
};

TEST(UnitTables, TitleLines) {
  for (const TitleCase& c : kTitleCases) {
    SCOPED_TRACE(c.text);
    const std::string& line = tables().title_lines[c.index];
    // Given separately from the blanks and the text, so a slip in either of those shows up as a
    // disagreement.
    EXPECT_EQ(line.size(), c.length);
    EXPECT_EQ(line, std::string(c.leading_blanks, ' ') + c.text);
    // Only the menu heading ends in a blank; this guards the other lines against stray trailing
    // ones.
    EXPECT_EQ(line.back() == ' ', c.index == 1);
  }
}

TEST(UnitTables, FrameAndBlankTexts) {
  const ConverterTables& t = screen_tables();
  // Fatal because the loop below reads all 69 positions.
  ASSERT_EQ(t.frame_cell_line.size(), 69u);
  for (std::size_t i = 1; i <= 69; ++i) {
    // Bars stand 17 apart, enclosing four cells of 16 characters: 4 * 16 + 5 bars = 69. Positions
    // count from 1, hence the i - 1 when indexing the string.
    const bool bar = i == 1 || i == 18 || i == 35 || i == 52 || i == 69;
    // Byte B3 is the single vertical line in code page 437.
    EXPECT_EQ(t.frame_cell_line[i - 1], bar ? '\xB3' : ' ') << "position " << i;
  }
  EXPECT_EQ(t.blank_line, std::string(69, ' '));
  EXPECT_EQ(t.blank_result, std::string(13, ' '));
}

TEST(UnitTables, GridGeometryAndEmptyResults) {
  const ConverterTables& t = screen_tables();
  for (std::size_t i = 1; i <= 4; ++i) {
    // Entries 1 to 4 are the ones in use, matching the grid's numbering.
    EXPECT_EQ(t.grid_row_pos[i], kRowPos[i]);
    EXPECT_EQ(t.grid_col_pos[i], kColPos[i]);
    EXPECT_TRUE(t.temperature_results[i].is_zero());
    for (std::size_t j = 1; j <= 4; ++j) EXPECT_TRUE(t.results[i][j].is_zero());
  }
}

}  // namespace
}  // namespace tarvo::testing

namespace tarvo::testing {
namespace {

TEST(UnitTables, ARecordIsAllACategoryNeeds) {
  const std::vector<CategoryRecord> records = with_frequency();
  const UnitTables t = build_unit_tables(records);
  // Fatal, since the next line reads category 17.
  ASSERT_EQ(t.category_count(), 17);
  const ConversionCategory& f = t.categories[17];
  EXPECT_EQ(f.category_number, 17);
  EXPECT_EQ(f.menu_name, "FREQUENCY");
  EXPECT_EQ(f.sub_label_text, "cycles");
  EXPECT_EQ(t.title_lines[18], std::string(26, ' ') + "FREQUENCY   cycles/time");
  EXPECT_EQ(f.units.unit_names[2][1], "rpm");
  EXPECT_TRUE(f.units.is_blank(2, 2));
  EXPECT_EQ(category_label(t, 17), "FREQUENCY (cycles)");
  // A lower-case fragment is enough to find the category, and the result must hold this one alone.
  EXPECT_EQ(find_categories(t, "freq"), std::vector<int>{17});
  // The 0 names no single category, as those start at 1, and the match still comes back as
  // category 17, row 1, column 2.
  EXPECT_EQ(find_units(t, "khz", 0), (std::vector<UnitRef>{{17, 1, 2}}));
  // 3 kHz is 3000 Hz and 180000 rpm, each one rounded single operation.
  const ConversionResults r = convert_amount(f, 1, 2, Single::from_int(3));
  // Fatal, so that no values are read from a failed conversion.
  ASSERT_FALSE(r.failure.has_value());
  EXPECT_EQ(r.value_at(1, 1), Single::from_int(3000));
  EXPECT_EQ(r.value_at(2, 1), Single::from_int(180000));
  // The menu is the built-in one: the same sixteen cells and five sub-labels.
  const UnitTables& built_in = tables();
  for (std::size_t row = 1; row <= 4; ++row) {
    for (std::size_t col = 1; col <= 4; ++col) {
      EXPECT_EQ(t.category_names[row][col], built_in.category_names[row][col]);
      // The cell-to-category mapping must be unchanged too, so category 17 cannot have displaced a
      // built-in one.
      EXPECT_EQ(t.menu_categories[row][col], built_in.menu_categories[row][col]);
    }
  }
  // Compares the whole array at once: "cycles" is kept with its category and must not be added to
  // the menu's labels.
  EXPECT_EQ(t.sub_labels.items, built_in.sub_labels.items);
  EXPECT_EQ(f.sub_label, 0) << "a category off the menu has no sub-label there";
}

}  // namespace
}  // namespace tarvo::testing
