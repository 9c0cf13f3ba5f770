// The category screens through the real program: layout, cursor rules with
// blank cells, the amount prompt and its checks, the results in single
// precision, gauge pressure, temperature, and overflow reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless_terminal.h"
#include "console/number_text.h"
#include "console/single.h"
#include "console/terminal.h"
#include "tests/convert/convert_flow.h"

namespace tarvo::testing {
namespace {

// The whole screen, one row a line, for failure messages.
std::string screen_dump(const RunResult& r) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += r.row(row) + "\n";
  return text;
}

// gtest accepts only letters, digits and underscores in the names of parameterised tests, while
// unit names hold blanks, slashes and brackets: "cm/sec2" becomes "cm_sec2".
std::string test_name(std::string name) {
  for (char& ch : name) {
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can have.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

// Walks all sixteen categories from the menu and stops each script on the opened screen, before a
// unit is chosen. The loops cover 4 by 4 cells whatever the size of the category's grid, so text
// written outside a smaller grid is caught too.
TEST(CategoryScreen, LayoutOfEveryCategory) {
  for (int number = 1; number <= 16; ++number) {
    SCOPED_TRACE("category " + std::to_string(number));
    const UnitTable& u = tables().categories[number].units;
    const RunResult r = run(open_category(menu_cell_of(number)));
    ASSERT_TRUE(r.script_ran_out);
    for (int row = 1; row <= 4; ++row) {
      for (int col = 1; col <= 4; ++col) {
        // Result fields and the middle rows stay empty; names stand on the bottom row.
        EXPECT_EQ(screen_text(r, kRowPos[row] - 1, kColPos[col], 15), std::string(15, ' '));
        EXPECT_EQ(screen_text(r, kRowPos[row], kColPos[col], 15), std::string(15, ' '));
        // The name is laid over 15 blanks so that the full width of the field is compared,
        // including the cells after a short name.
        std::string expected(15, ' ');
        // The grid limits are tested before the name is looked up; for cells beyond them the field
        // has to be blank.
        if (row <= u.grid_rows && col <= u.grid_cols)
          expected.replace(0, u.unit_names[row][col].size(), u.unit_names[row][col]);
        EXPECT_EQ(screen_text(r, kRowPos[row] + 1, kColPos[col], 15), expected) << GridPos{row, col};
        const ScreenCell& first = r.screen.at(kRowPos[row] + 1, kColPos[col]);
        if (row == 1 && col == 1) {
          // The first unit is highlighted on arrival, so its colours differ from those of the
          // other names.
          EXPECT_TRUE(highlighted_at(r, kRowPos[1] + 1, kColPos[1], u.unit_names[1][1].size()));
        } else if (row <= u.grid_rows && col <= u.grid_cols && !u.is_blank(row, col)) {
          EXPECT_EQ(first.fg, kTextFg);
          EXPECT_EQ(first.bg, kBackground);
        }
      }
    }
    // The frame is still the conversion menu's.
    EXPECT_EQ(r.screen.at(3, 1).char_code, 0xDA);
    EXPECT_EQ(r.screen.at(19, 69).char_code, 0xD9);
    EXPECT_EQ(r.screen.at(10, 52).char_code, 0xB3);
    EXPECT_EQ(r.screen.at(10, 52).fg, kTitleFg);
    EXPECT_EQ(r.row(1), "                       TARVO ENGINEERING SOFTWARE");
    EXPECT_EQ(screen_text(r, 24, 60, 20), "Exit with (Esc) key.");
    // Walking the menu and opening the category must not beep either, since the count covers the
    // whole run.
    EXPECT_EQ(r.beeps(), 0);
  }
}

// A key on a unit: where the highlight ends and whether it beeps.
struct CursorCase {
  int category;
  // Reached with arrow keys from the unit highlighted on opening.
  GridPos start;
  Key key;
  GridPos end;
  // True in the table exactly where end equals start: a key that leaves the highlight where it was
  // is answered with a beep.
  bool beeps;
  // Becomes part of the test's name, so it has to be unique in the table and free of blanks and
  // punctuation.
  const char* name;
};

// Moves wrap at the edges of the category's own grid, and a move that would land on a blank cell
// goes to column 1 of that row instead. Both can happen at once: in ACCELERATION, Up from (1, 3)
// wraps to (4, 3), which is blank, and ends on (4, 1). Left from (3, 1) wraps to the blank (3, 3)
// and comes back to (3, 1), so nothing moves and it beeps. A one-column grid wraps onto itself in
// the same way.
const CursorCase kCursorCases[] = {
    // ACCELERATION: blank cells at (3, 3) and (4, 3).
    {1, {3, 2}, keys::right, {3, 1}, false, "AccelRightIntoBlankGoesToColumn1"},
    {1, {3, 1}, keys::left, {3, 1}, true, "AccelLeftOnColumn1BeforeBlankBeeps"},
    {1, {2, 3}, keys::down, {3, 1}, false, "AccelDownIntoBlankGoesToColumn1"},
    {1, {1, 3}, keys::right, {1, 1}, false, "AccelRightOnLastColumnWraps"},
    {1, {1, 3}, keys::up, {4, 1}, false, "AccelUpWrapsIntoBlank"},
    {1, {4, 2}, keys::down, {1, 2}, false, "AccelDownOnRow4Wraps"},
    {1, {1, 1}, keys::left, {1, 3}, false, "AccelLeftOnColumn1Wraps"},
    {1, {2, 2}, keys::ordinary('M'), {2, 2}, true, "AccelCapitalMBeeps"},
    {1, {2, 2}, keys::f1, {2, 2}, true, "AccelF1Beeps"},
    // AREA: blank at (4, 3).
    {2, {4, 2}, keys::right, {4, 1}, false, "AreaRightIntoBlank"},
    {2, {3, 3}, keys::down, {4, 1}, false, "AreaDownIntoBlank"},
    {2, {4, 1}, keys::left, {4, 1}, true, "AreaLeftBeeps"},
    // DENSITY (mass): no blanks.
    {3, {1, 4}, keys::right, {1, 1}, false, "DensityMassRightWraps"},
    {3, {2, 1}, keys::left, {2, 4}, false, "DensityMassLeftWraps"},
    {3, {4, 4}, keys::down, {1, 4}, false, "DensityMassDownWraps"},
    // DENSITY (molar): blanks in rows 2-4.
    {4, {1, 4}, keys::down, {2, 1}, false, "DensityMolarDownIntoBlank"},
    {4, {2, 3}, keys::right, {2, 1}, false, "DensityMolarRightIntoBlank"},
    {4, {1, 4}, keys::up, {4, 1}, false, "DensityMolarUpWrapsIntoBlank"},
    {4, {1, 1}, keys::left, {1, 4}, false, "DensityMolarLeftOnFullRow"},
    // ENERGY: blank at (4, 4).
    {5, {3, 4}, keys::down, {4, 1}, false, "EnergyDownIntoBlank"},
    {5, {4, 3}, keys::right, {4, 1}, false, "EnergyRightIntoBlank"},
    {5, {4, 1}, keys::left, {4, 1}, true, "EnergyLeftBeeps"},
    // FORCE: 3 rows by 2 columns, no blanks.
    {6, {1, 1}, keys::up, {3, 1}, false, "ForceUpWrapsToRow3"},
    {6, {3, 2}, keys::down, {1, 2}, false, "ForceDownWrapsToRow1"},
    {6, {1, 2}, keys::right, {1, 1}, false, "ForceRightWraps"},
    // LENGTH: blanks in rows 2-4.
    {7, {1, 4}, keys::down, {2, 1}, false, "LengthDownIntoBlank"},
    {7, {2, 1}, keys::left, {2, 1}, true, "LengthLeftBeeps"},
    {7, {4, 3}, keys::right, {4, 1}, false, "LengthRightIntoBlank"},
    // POWER: blank at (4, 3).
    {8, {3, 3}, keys::down, {4, 1}, false, "PowerDownIntoBlank"},
    {8, {4, 2}, keys::right, {4, 1}, false, "PowerRightIntoBlank"},
    // PRESSURE: blanks in rows 2-4; "psi (gauge)" is a unit like any other.
    {9, {1, 4}, keys::down, {2, 1}, false, "PressureDownIntoBlank"},
    {9, {1, 1}, keys::left, {1, 4}, false, "PressureLeftOnRow1"},
    {9, {2, 1}, keys::up, {1, 1}, false, "PressureUpOntoGauge"},
    {9, {4, 3}, keys::right, {4, 1}, false, "PressureRightIntoBlank"},
    // TEMPERATURE: one column.
    {10, {1, 1}, keys::up, {4, 1}, false, "TemperatureUpWraps"},
    {10, {4, 1}, keys::down, {1, 1}, false, "TemperatureDownWraps"},
    {10, {2, 1}, keys::down, {3, 1}, false, "TemperatureDownMoves"},
    {10, {2, 1}, keys::left, {2, 1}, true, "TemperatureLeftBeeps"},
    {10, {3, 1}, keys::right, {3, 1}, true, "TemperatureRightBeeps"},
    // TIME: blank at (3, 2).
    {11, {2, 2}, keys::down, {3, 1}, false, "TimeDownIntoBlank"},
    {11, {3, 1}, keys::right, {3, 1}, true, "TimeRightIntoBlankBeeps"},
    {11, {1, 1}, keys::up, {3, 1}, false, "TimeUpWraps"},
    // VELOCITY: only row 1 has a third unit.
    {12, {1, 3}, keys::down, {2, 1}, false, "VelocityDownIntoBlank"},
    {12, {1, 3}, keys::up, {4, 1}, false, "VelocityUpWrapsIntoBlank"},
    {12, {3, 2}, keys::right, {3, 1}, false, "VelocityRightIntoBlank"},
    // VISCOSITY: 3 by 3, no blanks.
    {13, {1, 1}, keys::up, {3, 1}, false, "ViscosityUpWraps"},
    {13, {3, 3}, keys::down, {1, 3}, false, "ViscosityDownWraps"},
    {13, {2, 3}, keys::right, {2, 1}, false, "ViscosityRightWraps"},
    // VOLUME (U. S. dry): blanks in rows 3 and 4.
    {14, {2, 3}, keys::down, {3, 1}, false, "VolumeDryDownIntoBlank"},
    {14, {1, 1}, keys::up, {4, 1}, false, "VolumeDryUpWraps"},
    {14, {3, 1}, keys::left, {3, 1}, true, "VolumeDryLeftBeeps"},
    // VOLUME (U. S. liquid): blank at (4, 3).
    {15, {3, 3}, keys::down, {4, 1}, false, "VolumeLiquidDownIntoBlank"},
    {15, {4, 2}, keys::right, {4, 1}, false, "VolumeLiquidRightIntoBlank"},
    {15, {3, 1}, keys::left, {3, 3}, false, "VolumeLiquidLeftOnFullRow"},
    // WEIGHT: blanks in rows 3 and 4.
    {16, {2, 3}, keys::down, {3, 1}, false, "WeightDownIntoBlank"},
    {16, {4, 1}, keys::left, {4, 1}, true, "WeightLeftBeeps"},
    {16, {1, 3}, keys::up, {4, 1}, false, "WeightUpWrapsIntoBlank"},
};

class CursorTest : public ::testing::TestWithParam<CursorCase> {};

// Runs the program twice, once up to the start cell and once with the tested key added, so that
// the effect of that single key can be told apart from the walk leading to it.
TEST_P(CursorTest, HighlightAndBeep) {
  const CursorCase& c = GetParam();
  KeyScript before = open_category(menu_cell_of(c.category));
  walk_to(before, c.start);
  KeyScript after = before;
  after.key(c.key);
  const RunResult base = run(before);
  const RunResult r = run(after);
  ASSERT_TRUE(r.script_ran_out);
  // Confirms that the walk arrived where the case says. Without this a wrong start could pass
  // unnoticed when the end cell happens to match.
  EXPECT_EQ(highlighted_cells(base, 1), std::vector<GridPos>{c.start});
  EXPECT_EQ(highlighted_cells(r, 1), std::vector<GridPos>{c.end});
  // The walk may beep on its way, so the beeps of the shorter run are subtracted.
  EXPECT_EQ(r.beeps() - base.beeps(), c.beeps ? 1 : 0);
  // The name left behind is back in text colours.
  if (!(c.start == c.end)) {
    // The colour is read from the first cell of the name, which stands one row below the row
    // position.
    EXPECT_EQ(r.screen.at(kRowPos[c.start.row] + 1, kColPos[c.start.col]).fg, kTextFg);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, CursorTest, ::testing::ValuesIn(kCursorCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// One of a unit converted into every unit of its category shows each unit's
// own factor (VELOCITY has no unit of factor 1; its reference is 60 mi/hr).
struct ReferenceCase {
  int category;
  GridPos unit;
  // The text typed at the prompt, not a number. It equals the unit's own factor, so the amount
  // divided by that factor gives 1.
  const char* amount;
};

// TEMPERATURE (10) is absent because its results come from formulas with offsets instead of one
// factor per unit; kExamples covers it. DENSITY (mass), DENSITY (molar) and FORCE appear twice,
// each time with a different unit.
const ReferenceCase kReferenceCases[] = {
    {1, {2, 3}, "1"},  {2, {1, 3}, "1"},  {3, {2, 2}, "1"},  {3, {4, 1}, "1"},   {4, {3, 1}, "1"},
    {4, {3, 3}, "1"},  {5, {1, 2}, "1"},  {6, {1, 1}, "1"},  {6, {1, 2}, "1"},   {7, {2, 1}, "1"},
    {8, {4, 1}, "1"},  {9, {4, 1}, "1"},  {11, {2, 2}, "1"}, {12, {3, 1}, "60"}, {13, {2, 1}, "1"},
    {14, {1, 2}, "1"}, {15, {1, 1}, "1"}, {16, {1, 1}, "1"},
};

class ReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

// With a base amount of 1, multiplying by a unit's factor gives the factor itself, so the screen
// can be compared directly with the table. For VELOCITY this is 60 / 60 = 1.
TEST_P(ReferenceTest, EveryUnitShowsItsOwnFactor) {
  const ReferenceCase& c = GetParam();
  const UnitTable& u = tables().categories[c.category].units;
  const RunResult r = run(convert_amount(c.category, c.unit, c.amount));
  ASSERT_TRUE(r.script_ran_out);
  for (int row = 1; row <= 4; ++row) {
    for (int col = 1; col <= 4; ++col) {
      const GridPos here{row, col};
      SCOPED_TRACE(::testing::Message() << here);
      const bool in_grid = row <= u.grid_rows && col <= u.grid_cols;
      // The order matters: is_blank is asked only about cells inside the grid.
      if (!in_grid || u.is_blank(row, col)) {
        EXPECT_EQ(result_field(r, {row, col}), "");
        continue;
      }
      // The expected text goes through number_text as well, so the comparison covers the rounding
      // to the digits shown and the leading blank.
      EXPECT_EQ(result_field(r, {row, col}), number_text(u.unit_factors[row][col]));
      // One column in, because the first cell of a field is kept for the sign and is blank for a
      // positive number.
      EXPECT_EQ(r.screen.at(kRowPos[row] - 1, kColPos[col] + 1).fg, kMenuFg);
    }
  }
  // The prompt row is blank again and the chosen unit highlighted.
  EXPECT_EQ(screen_text(r, 21, 5, 69), std::string(69, ' '));
  EXPECT_EQ(highlighted_cells(r, 1), std::vector<GridPos>{c.unit});
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceUnits, ReferenceTest, ::testing::ValuesIn(kReferenceCases), [](const auto& param_info) {
      // The unit's name alone could occur in two categories, and gtest needs distinct names within
      // a suite, so the category number is added.
      return test_name(tables()
                           .categories[param_info.param.category]
                           .units.unit_names[param_info.param.unit.row][param_info.param.unit.col]) +
             "_" + std::to_string(param_info.param.category);
    });

// Fixed texts, independent of the table, so a wrong factor in the table itself is noticed here,
// where a comparison with unit_factors would agree with the error. The last check is on a blank
// cell, which gets no result at all, not even a 0.
TEST(CategoryScreen, AccelerationShowsTheNamedFactors) {
  const RunResult r = run(convert_amount(1, {2, 3}, "1"));
  EXPECT_EQ(result_field(r, {1, 1}), " 32.17398");
  EXPECT_EQ(result_field(r, {1, 2}), " 115826.3");
  EXPECT_EQ(result_field(r, {1, 3}), " 980.665");
  EXPECT_EQ(result_field(r, {2, 3}), " 1");
  EXPECT_EQ(result_field(r, {3, 3}), "");
}

TEST(CategoryScreen, ResultsTooSmallShowZero) {
  // 1E-30 mg is about 1.1E-39 short tons, below 2^-128: the base amount and
  // every product become 0 and show as 0, without a report.
  const RunResult r = run(convert_amount(16, {2, 3}, "1E-30"));
  ASSERT_TRUE(r.script_ran_out);
  const UnitTable& u = tables().categories[16].units;
  for (int row = 1; row <= u.grid_rows; ++row) {
    for (int col = 1; col <= u.grid_cols; ++col) {
      if (u.is_blank(row, col)) continue;
      // Each unit shows a 0, which differs from the empty field of a blank cell.
      EXPECT_EQ(result_field(r, {row, col}), " 0") << GridPos{row, col};
    }
  }
}

// Both numbers show seven significant digits. The first has nine digits before the point and
// appears with an exponent; the second has six and is written out.
TEST(CategoryScreen, WeightMgShowsItsStoredValue) {
  const RunResult r = run(convert_amount(16, {1, 1}, "1"));
  EXPECT_EQ(result_field(r, {2, 3}), " 9.071848E+08");
  EXPECT_EQ(result_field(r, {3, 2}), " 907184.9");
}

// The minus sign takes the place of the leading blank, so the width stays the same: -2 times
// 32.17398 gives "-64.34796". The blank prompt row shows that the amount was accepted.
TEST(CategoryScreen, NegativeAmountConverts) {
  const RunResult r = run(convert_amount(1, {2, 3}, "-2"));
  ASSERT_TRUE(r.script_ran_out);
  EXPECT_EQ(result_field(r, {1, 1}), "-64.34796");
  EXPECT_EQ(result_field(r, {2, 3}), "-2");
  EXPECT_EQ(screen_text(r, 21, 5, 69), std::string(69, ' '));
}

TEST(CategoryScreen, SecondConversionReplacesEveryResult) {
  KeyScript s = convert_amount(1, {2, 3}, "123456");
  // The highlight stays on the converted unit, so one step up from (2, 3) reaches (1, 3) without
  // opening the category again.
  s.key(keys::up);  // from "g (standard)" to "cm/sec2"
  s.key(keys::enter);
  s.type("1\r");
  const RunResult r = run(s);
  ASSERT_TRUE(r.script_ran_out);
  const UnitTable& u = tables().categories[1].units;
  // Worked out in Single, in the same order as the program: first the division, then a
  // multiplication for each unit. Another order or a wider type could differ in the last digit
  // shown.
  const Single base = Single::from_int(1) / u.unit_factors[1][3];
  for (int row = 1; row <= 4; ++row) {
    for (int col = 1; col <= 3; ++col) {
      if (u.is_blank(row, col)) continue;
      // The first amount gave longer numbers than the second. An exact match therefore also shows
      // that no digits of the old result remain behind the new one.
      EXPECT_EQ(result_field(r, {row, col}), number_text(u.unit_factors[row][col] * base))
          << GridPos{row, col};
    }
  }
  EXPECT_EQ(result_field(r, {1, 3}), " 1");
  EXPECT_EQ(highlighted_cells(r, 1), (std::vector<GridPos>{{1, 3}}));
}

TEST(CategoryScreen, ArrowsAtThePromptLeaveTheChosenUnit) {
  KeyScript s = open_category(menu_cell_of(1));
  s.key(keys::right);  // "ft/sec-hr"
  s.key(keys::enter);
  // While the prompt is open the arrow keys belong to the line entry and must not move the
  // highlight. If they did, the result would appear under another unit.
  s.key(keys::up);
  s.key(keys::right);
  s.type("1\r");
  const RunResult r = run(s);
  ASSERT_TRUE(r.script_ran_out);
  // The chosen unit's own result is the rounded product, not the typed text.
  const Single f = tables().categories[1].units.unit_factors[1][2];
  EXPECT_EQ(result_field(r, {1, 2}), number_text(f * (Single::from_int(1) / f)));
  // Dividing by the factor and multiplying by it again both round, and the result falls just short
  // of 1. Showing " 1" here would mean that the typed amount was copied instead of calculated.
  EXPECT_EQ(result_field(r, {1, 2}), " .9999999");
  EXPECT_EQ(highlighted_cells(r, 1), (std::vector<GridPos>{{1, 2}}));
}

// Looks at the stored results instead of the screen, since a grid of another size leaves part of
// the store untouched.
TEST(CategoryScreen, ResultStores) {
  // A 4 by 4 conversion, then a 4 by 3 one: the 4 by 3 grid's cells are all
  // rewritten, blank cells with 0; column 4 keeps what the first one left.
  KeyScript s = convert_amount(3, {2, 2}, "1");  // DENSITY (mass), 1 gm/cm3
  // Esc returns to the menu, where cell (1, 1) is ACCELERATION. The same helper then walks the
  // unit grid to (2, 3).
  s.key(keys::escape);
  walk_to(s, {1, 1});
  s.key(keys::enter);  // ACCELERATION
  walk_to(s, {2, 3});
  s.key(keys::enter);
  s.type("2\r");
  const RunResult r = run(s);
  ASSERT_TRUE(r.script_ran_out);
  const ConverterTables& now = r.converter;
  const UnitTables& t = tables();
  // The unit at (2, 3) has the factor 1, so the base amount is 2 and the first cell holds twice
  // its factor.
  EXPECT_EQ(now.results[1][1], Single::from_int(2) * t.categories[1].units.unit_factors[1][1]);
  // These two cells are blank in ACCELERATION, but the earlier 4 by 4 conversion had filled them,
  // so the zeros must come from the second one.
  EXPECT_TRUE(now.results[3][3].is_zero());
  EXPECT_TRUE(now.results[4][3].is_zero());
  // The earlier conversion had a base amount of 1, which is why column 4 still holds the plain
  // DENSITY (mass) factors.
  EXPECT_EQ(now.results[1][4], t.categories[3].units.unit_factors[1][4]);
  EXPECT_EQ(now.results[4][4], t.categories[3].units.unit_factors[4][4]);
  // TEMPERATURE has a store of its own that the other categories don't write to.
  for (std::size_t i = 1; i <= 4; ++i) EXPECT_TRUE(now.temperature_results[i].is_zero());
}

TEST(CategoryScreen, TemperatureResultStore) {
  const RunResult r = run(convert_amount(10, {2, 1}, "100"));
  ASSERT_TRUE(r.script_ran_out);
  // One result for each row of the single column, counted from 1 in the order of the names on the
  // screen.
  const OneBased<Single, 4>& out = r.converter.temperature_results;
  EXPECT_EQ(number_text(out[1]), " 212");
  // Compared as a value, not as text: the chosen unit has to hold exactly the amount typed.
  EXPECT_EQ(out[2], Single::from_int(100));
  EXPECT_EQ(number_text(out[3]), " 671.67");
  EXPECT_EQ(number_text(out[4]), " 373.15");
}

// An amount typed at the prompt and whether the screen asks again.
struct AmountCase {
  int category;
  GridPos unit;
  // Typed as it stands and followed by Enter, so the empty text is Enter alone.
  const char* typed;
  bool asked_again;
  const char* name;
};

// What is refused depends on the category. ACCELERATION refuses 0 but takes negative amounts, TIME
// refuses both, and PRESSURE and TEMPERATURE take either, since 0 and values below it have a
// meaning on an offset scale. An empty text or letters fare like 0: asked again in ACCELERATION,
// converted in TEMPERATURE.
const AmountCase kAmountCases[] = {
    {1, {1, 1}, "0", true, "AccelerationZero"},
    {1, {1, 1}, "", true, "AccelerationEmpty"},
    {1, {1, 1}, "abc", true, "AccelerationLetters"},
    {1, {1, 1}, "-2", false, "AccelerationNegative"},
    {1, {1, 1}, "0.0000001", false, "AccelerationSmall"},
    {11, {1, 1}, "0", true, "TimeZero"},
    {11, {1, 1}, "-2", true, "TimeNegative"},
    {11, {1, 1}, "2", false, "TimePositive"},
    {12, {1, 1}, "-1", false, "VelocityNegative"},
    {12, {1, 1}, "", true, "VelocityEmpty"},
    {9, {1, 1}, "0", false, "PressureZero"},
    {9, {4, 1}, "", false, "PressureEmpty"},
    {9, {2, 1}, "-5", false, "PressureNegative"},
    {10, {1, 1}, "0", false, "TemperatureZero"},
    {10, {4, 1}, "abc", false, "TemperatureLetters"},
    {10, {2, 1}, "-40", false, "TemperatureNegative"},
};

class AmountTest : public ::testing::TestWithParam<AmountCase> {};

// The script holds a single amount, so after a refusal the run stops at the second prompt, and
// after a conversion it stops on the unit grid. The two branches check those two states.
TEST_P(AmountTest, AskedAgainOrConverted) {
  const AmountCase& c = GetParam();
  const ConversionCategory& cat = tables().categories[c.category];
  // The wording differs between categories, so the prompt is put together from the category's own
  // text and the chosen unit's name.
  const std::string prompt = cat.amount_prompt + cat.units.unit_names[c.unit.row][c.unit.col] + " =>> ";
  const RunResult r = run(convert_amount(c.category, c.unit, c.typed));
  ASSERT_TRUE(r.script_ran_out);
  if (c.asked_again) {
    // The same prompt again at row 21, column 5; the entry waits behind it.
    EXPECT_EQ(screen_text(r, 21, 5, prompt.size()), prompt);
    EXPECT_EQ(r.print_row, 21);
    // The print position right behind the prompt shows that the program is waiting for a new entry
    // there.
    EXPECT_EQ(r.print_col, 5 + static_cast<int>(prompt.size()));
    // The row is not cleared first: the refused text still shows behind the prompt.
    const std::string typed = c.typed;
    EXPECT_EQ(screen_text(r, 21, 5 + static_cast<int>(prompt.size()), typed.size() + 1), typed + " ");
    // A refused amount must not write any result.
    EXPECT_EQ(result_field(r, {1, 1}), "");
  } else {
    EXPECT_EQ(screen_text(r, 21, 5, 69), std::string(69, ' '));
    // A result of zero shows as " 0", so even the amount 0 leaves a field that is not empty.
    EXPECT_NE(result_field(r, {1, 1}), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Checks, AmountTest, ::testing::ValuesIn(kAmountCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The scripts end before an amount is typed, which leaves the prompt on the screen. The four
// blanks in front are columns 1 to 4, and the two categories differ by the word "the".
TEST(CategoryScreen, PromptWordingAndPlace) {
  KeyScript s = open_category(menu_cell_of(3));  // DENSITY (mass)
  s.key(keys::right);
  s.key(keys::enter);
  const RunResult r = run(s);
  EXPECT_EQ(r.row(21), "    Enter amount of units in kg/m3 =>>");
  EXPECT_EQ(r.screen.at(21, 5).fg, kTextFg);

  KeyScript s2 = open_category(menu_cell_of(5));  // ENERGY
  s2.key(keys::enter);
  const RunResult r2 = run(s2);
  EXPECT_EQ(r2.row(21), "    Enter the amount of units in calorie =>>");
  // "calorie" has 7 letters: the name stays highlighted while its amount is asked for.
  EXPECT_TRUE(highlighted_at(r2, 6, 3, 7));
}

// Named results of the two offset categories.
struct ExampleCase {
  int category;
  GridPos unit;
  const char* typed;
  // Just the cells worth naming. Cells left out are not checked, so an entry here says nothing
  // about the others.
  std::vector<std::pair<GridPos, const char*>> shown;
  const char* name;
};

// Gauge pressure is absolute pressure less 14.696 psi: 0 gauge is 14.696 psi, 1 atm and 760 in (1,
// 2), and 2 atm are 29.392 - 14.696 = 14.696 gauge. For temperature, 0 Fahrenheit is (0 - 32) x 5
// / 9 = -17.77778, and 32 Fahrenheit is 32 + 459.67 = 491.67 in row 3. At -40 the first two scales
// meet.
const std::vector<ExampleCase> kExamples = {
    {9, {1, 1}, "0", {{{1, 1}, " 0"}, {{2, 1}, " 14.696"}, {{4, 1}, " 1"}, {{1, 2}, " 760"}}, "GaugeZero"},
    {9, {4, 1}, "2", {{{1, 1}, " 14.696"}, {{2, 1}, " 29.392"}, {{4, 1}, " 2"}}, "TwoAtm"},
    {9, {4, 1}, "1", {{{1, 1}, " 0"}, {{2, 1}, " 14.696"}}, "OneAtm"},
    {9,
     {2, 1},
     "0",
     {{{1, 1}, "-14.696"},
      {{2, 1}, " 0"},
      {{3, 1}, " 0"},
      {{4, 1}, " 0"},
      {{1, 2}, " 0"},
      {{1, 4}, " 0"},
      {{4, 3}, " 0"}},
     "ZeroPsia"},
    {10,
     {1, 1},
     "32",
     {{{1, 1}, " 32"}, {{2, 1}, " 0"}, {{3, 1}, " 491.67"}, {{4, 1}, " 273.15"}},
     "Freezing"},
    {10,
     {2, 1},
     "100",
     {{{1, 1}, " 212"}, {{2, 1}, " 100"}, {{3, 1}, " 671.67"}, {{4, 1}, " 373.15"}},
     "Boiling"},
    {10, {2, 1}, "-40", {{{1, 1}, "-40"}, {{2, 1}, "-40"}}, "MinusForty"},
    {10,
     {4, 1},
     "0",
     {{{1, 1}, "-459.67"}, {{2, 1}, "-273.15"}, {{3, 1}, " 0"}, {{4, 1}, " 0"}},
     "AbsoluteZero"},
    {10, {1, 1}, "0", {{{1, 1}, " 0"}, {{2, 1}, "-17.77778"}}, "ZeroFahrenheit"},
    {10, {4, 1}, "273.15", {{{1, 1}, " 32"}, {{2, 1}, " 0"}, {{4, 1}, " 273.15"}}, "KelvinFreezing"},
    {10, {3, 1}, "491.67", {{{1, 1}, " 32"}, {{2, 1}, " 0"}, {{3, 1}, " 491.67"}}, "RankineFreezing"},
};

class ExampleTest : public ::testing::TestWithParam<ExampleCase> {};

// Checks the listed texts, then that the prompt row is cleared and the chosen unit is still
// highlighted, so the screen is ready for the next conversion.
TEST_P(ExampleTest, ShowsTheResults) {
  const ExampleCase& c = GetParam();
  const RunResult r = run(convert_amount(c.category, c.unit, c.typed));
  ASSERT_TRUE(r.script_ran_out);
  for (const auto& [cell, text] : c.shown) EXPECT_EQ(result_field(r, cell), text) << cell;
  EXPECT_EQ(screen_text(r, 21, 5, 69), std::string(69, ' '));
  EXPECT_EQ(highlighted_cells(r, 1), std::vector<GridPos>{c.unit});
  // PRESSURE results are in menu colours, TEMPERATURE's in text colours.
  const int fg = c.category == 10 ? kTextFg : kMenuFg;
  for (const auto& [cell, text] : c.shown) {
    EXPECT_EQ(r.screen.at(kRowPos[cell.row] - 1, kColPos[cell.col] + 1).fg, fg) << cell;
  }
}

INSTANTIATE_TEST_SUITE_P(OffsetCategories, ExampleTest, ::testing::ValuesIn(kExamples),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Both the result row and the name row of columns 2 to 4 have to stay blank after a conversion,
// not just on opening.
TEST(CategoryScreen, TemperatureUsesOnlyTheFirstColumn) {
  const RunResult r = run(convert_amount(10, {2, 1}, "100"));
  for (int row = 1; row <= 4; ++row) {
    for (int col = 2; col <= 4; ++col) {
      EXPECT_EQ(screen_text(r, kRowPos[row] - 1, kColPos[col], 15), std::string(15, ' '));
      EXPECT_EQ(screen_text(r, kRowPos[row] + 1, kColPos[col], 15), std::string(15, ' '));
    }
  }
}

// An amount that overflows, and the statement the report names.
struct OverflowCase {
  int category;
  GridPos unit;
  const char* typed;
  // The number that the report on the screen must name. It differs with the category and with the
  // step in which the overflow happens.
  int statement;
  const char* name;
};

// The limit lies between 1.7E38 and 2E38, so 2E38 and 1E39 already fail as amounts. 1E38 is
// accepted and fails later, either when divided by a small factor or when multiplied by a large
// one. The temperature formulas fail on the way to a result that would fit: 2E37 Centigrade is
// 3.6E37 Fahrenheit, but 2E37 x 9 = 1.8E38 is too large. In the other direction, 4E37 x 5 = 2E38
// goes over the limit.
const OverflowCase kOverflows[] = {
    {5, {1, 2}, "1E38", 736, "EnergyProducts"},       {5, {3, 2}, "1E38", 733, "EnergyDivision"},
    {5, {1, 1}, "1E39", 731, "EnergyAmount"},         {1, {2, 3}, "1E38", 636, "AccelerationProducts"},
    {1, {1, 1}, "2E38", 631, "AccelerationAmount"},   {2, {1, 2}, "1E38", 1033, "AreaDivision"},
    {3, {3, 1}, "1E38", 1433, "DensityMassDivision"}, {4, {3, 1}, "1E38", 1836, "DensityMolarProducts"},
    {6, {1, 1}, "1E38", 1136, "ForceProducts"},       {7, {2, 3}, "1E38", 1533, "LengthDivision"},
    {8, {4, 1}, "1E38", 1936, "PowerProducts"},       {9, {1, 1}, "1E38", 837, "PressureGaugeProducts"},
    {9, {4, 1}, "1E39", 831, "PressureAmount"},       {10, {4, 1}, "1E38", 1237, "TemperatureProducts"},
    {10, {2, 1}, "2E37", 1242, "FahrenheitFormula"},  {10, {1, 1}, "4E37", 1253, "CentigradeFormula"},
    {10, {1, 1}, "1E39", 1232, "TemperatureAmount"},  {11, {2, 2}, "1E38", 1637, "TimeProducts"},
    {12, {3, 1}, "1E38", 2037, "VelocityProducts"},   {13, {1, 1}, "1E38", 934, "ViscosityDivision"},
    {14, {1, 2}, "1E38", 1337, "VolumeDryProducts"},  {15, {2, 3}, "1E38", 1737, "VolumeLiquidProducts"},
    {16, {1, 1}, "1E38", 2137, "WeightProducts"},     {16, {1, 2}, "1.7E38", 2134, "WeightDivision"},
};

class OverflowTest : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(OverflowTest, ReportsTheStatement) {
  const OverflowCase& c = GetParam();
  const RunResult r = run(convert_amount(c.category, c.unit, c.typed));
  // An overflow ends the program by itself, so the run must not end by waiting for more keys.
  EXPECT_FALSE(r.script_ran_out);
  EXPECT_EQ(r.exit_status, 1);
  // Rows count from 1, so 0 means that no row holds the report. The whole screen is then added to
  // the failure message, to show which statement was named instead.
  EXPECT_NE(row_with(r, "Overflow in line " + std::to_string(c.statement)), 0) << screen_dump(r);
}

INSTANTIATE_TEST_SUITE_P(Statements, OverflowTest, ::testing::ValuesIn(kOverflows),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tarvo::testing
