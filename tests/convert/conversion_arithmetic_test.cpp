// Where a conversion's results stand: for every category, every chosen unit
// and amounts across the range (those that overflow left out), the result
// at the place the unit core names for a cell is that cell's, with the value
// the cell shows (its last result), so the command can read results by
// place without a conversion to find them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "console/parse_number.h"
#include "console/single.h"
#include "units/conversion_arithmetic.h"
#include "units/unit_tables.h"

namespace tarvo {
namespace {

TEST(ShownResultIndex, NamesTheResultEachCellShows) {
  const UnitTables& tables = unit_tables();
  const char* const amounts[] = {"1", "-40", "1E-30", "1E+38", "100", "0.5", "-1E+20"};
  int checked = 0;
  for (std::size_t n = 1; n <= tables.categories.size(); ++n) {
    const ConversionCategory& category = tables.categories[n];
    const UnitTable& units = category.units;
    for (int row = 1; row <= units.grid_rows; ++row) {
      for (int col = 1; col <= units.grid_cols; ++col) {
        if (units.is_blank(row, col)) continue;
        for (const char* amount : amounts) {
          SCOPED_TRACE("category " + std::to_string(n) + ", unit (" + std::to_string(row) + ", " +
                       std::to_string(col) + "), amount " + amount);
          const ConversionResults results = convert_amount(category, row, col, parse_number(amount));
          if (results.failure) continue;
          ++checked;
          for (int r = 1; r <= units.grid_rows; ++r) {
            for (int c = 1; c <= units.grid_cols; ++c) {
              const std::size_t at = shown_result_index(category, r, c);
              ASSERT_LT(at, results.count) << "cell (" << r << ", " << c << ")";
              EXPECT_EQ(results.items[at].row, r);
              EXPECT_EQ(results.items[at].col, c);
              EXPECT_EQ(results.items[at].value.to_double(), results.value_at(r, c).to_double())
                  << "cell (" << r << ", " << c << ")";
            }
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 1000);
}

// Seeded random singles over the whole range, both signs, the edges often.
Single random_single(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> pick(0, 9);
  const int kind = pick(rng);
  if (kind == 0) return Single();
  if (kind == 1) return parse_number(rng() % 2 == 0 ? "1.7014117E+38" : "-1E+38");
  std::uniform_real_distribution<double> significand(1.0, 2.0);
  std::uniform_int_distribution<int> exponent(kind == 2 ? 100 : -127, kind == 2 ? 126 : 126);
  const double x = std::ldexp(significand(rng), exponent(rng));
  return Single::from_double(rng() % 2 == 0 ? x : -x);
}

// Asked for some cells, a conversion gives each its value of the whole row,
// at its place, and fails exactly as the whole row does: the same code and
// statement, whether the row overflows in its division, in one of its
// products (not always a wanted one) or not at all.
TEST(ConvertCells, TheWantedCellsOfTheWholeRowAndItsFailure) {
  const UnitTables& tables = unit_tables();
  std::mt19937_64 rng(20270105);
  int failed = 0, converted = 0;
  for (int round = 0; round < 20000; ++round) {
    const int n = static_cast<int>(rng() % tables.categories.size()) + 1;
    const ConversionCategory& category = tables.categories[static_cast<std::size_t>(n)];
    const UnitTable& units = category.units;
    std::vector<GridCell> cells;
    for (int r = 1; r <= units.grid_rows; ++r) {
      for (int c = 1; c <= units.grid_cols; ++c) {
        if (!units.is_blank(r, c)) cells.push_back({r, c});
      }
    }
    const GridCell unit = cells[rng() % cells.size()];
    std::vector<GridCell> wanted;
    for (std::size_t k = rng() % 4 + 1; k > 0; --k) wanted.push_back(cells[rng() % cells.size()]);
    const Single amount = random_single(rng);
    SCOPED_TRACE("category " + std::to_string(n) + ", unit (" + std::to_string(unit.row) + ", " +
                 std::to_string(unit.col) + "), amount " + std::to_string(amount.to_double()));
    const ConversionResults whole = convert_amount(category, unit.row, unit.col, amount);
    const ConversionResults some = convert_cells(category, unit.row, unit.col, amount, wanted);
    ASSERT_EQ(some.failure.has_value(), whole.failure.has_value());
    if (whole.failure) {
      ++failed;
      EXPECT_EQ(some.failure->code, whole.failure->code);
      EXPECT_EQ(some.failure->statement, whole.failure->statement);
      continue;
    }
    ++converted;
    for (const GridCell& w : wanted) {
      const std::size_t at = shown_result_index(category, w.row, w.col);
      ASSERT_LT(at, some.count);
      EXPECT_EQ(some.items[at].value.to_double(), whole.value_at(w.row, w.col).to_double())
          << "cell (" << w.row << ", " << w.col << ")";
    }
  }
  EXPECT_GT(failed, 500);
  EXPECT_GT(converted, 5000);
}

}  // namespace
}  // namespace tarvo
