// Where a conversion's results stand: for every category, every chosen unit
// and amounts across the range (those that overflow left out), the result
// at the place the unit core names for a cell is that cell's, with the value
// the cell shows (its last result), so the command can read results by
// place without a conversion to find them.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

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

}  // namespace
}  // namespace tarvo
