#pragma once
// The arithmetic of one conversion, with no screen: the amount check, the
// division by the chosen unit's factor, the products, gauge pressure and the
// temperature formulas, each operation in single precision. The category
// screen draws from it and the convert command prints from it.

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "console/failure.h"
#include "console/single.h"
#include "units/unit_tables.h"

namespace tarvo {

// True when a category asks again for this amount: exactly 0 under
// reject_zero, 0 or less under reject_not_positive, never under accept_any.
bool amount_refused(AmountCheck check, Single amount);

// One computed result: the grid cell it belongs to and its value.
struct CellResult {
  int row = 0;
  int col = 0;
  Single value;
};

// What one conversion computed, in the order it computed it:
// - the results pass, one result per cell of the grid, row by row, the column
//   running fastest (blank cells and cells of factor 0 included: they get 0);
// - then the results of the category's own rules, which replace the pass's
//   value of their cell (the category's special cells): the gauge pressure
//   of the gauge cell for PRESSURE; Fahrenheit and then Centigrade for
//   TEMPERATURE, after the freezing-point rule.
// An operation that fails stops the conversion: `failure` holds its error
// code and statement number, and the results before it are kept.
struct ConversionResults {
  static constexpr std::size_t capacity = 18;  // 16 cells and two own results

  std::array<CellResult, capacity> items{};
  std::size_t count = 0;
  std::size_t pass_count = 0;  // how many of them the results pass computed
  std::optional<Failure> failure;

  // The results in the order they were computed.
  const CellResult* begin() const { return items.data(); }
  const CellResult* end() const { return items.data() + count; }
  // The value a cell shows after the conversion: its last result (0 if none).
  Single value_at(int row, int col) const;
};

// Where the value a cell shows stands among the results of a conversion in
// the category that did not fail, whatever the unit chosen and the amount:
// the results pass gives cell (row, col) the result (row - 1) * grid_cols +
// col - 1, and a cell that the category's own rules give again has the
// place of that rule's result after the pass (PRESSURE's gauge cell the
// first; TEMPERATURE's Fahrenheit the first, Centigrade the second). So
// `results.items[shown_result_index(category, row, col)].value` is
// `results.value_at(row, col)`, found without a search.
std::size_t shown_result_index(const ConversionCategory& category, int row, int col);

// Converts an amount of the unit in (row, col) of a category into every unit
// of the category, as the category screen does: amount / factor(chosen) gives
// the base amount, then factor(unit) * base amount for every cell; PRESSURE
// forms the ratio through "psia" when "psi (gauge)" was chosen and gives the
// gauge value its own rule; TEMPERATURE forms it through "Rankine" or
// "Kelvin" and gives Fahrenheit and Centigrade their offsets and formulas.
// The amount check is not applied here. Reads only the category it is given.
ConversionResults convert_amount(const ConversionCategory& category, int row, int col, Single amount);

// The same conversion with only some cells' values computed, as the command
// needs when it is asked for some units: the wanted cells' results stand
// where convert_amount gives them (shown_result_index), the others are not
// computed (0); and it fails, or not, exactly as convert_amount does, with
// the same code and statement (keeping no results then). It computes the
// base amount, one product that tells whether any product of the grid
// overflows (its largest factor), and the wanted cells (PRESSURE's gauge
// cell by its own rule, from its absolute unit); TEMPERATURE, whose rules
// read every scale, is converted whole.
ConversionResults convert_cells(const ConversionCategory& category, int row, int col, Single amount,
                                std::span<const GridCell> wanted);

}  // namespace tarvo
