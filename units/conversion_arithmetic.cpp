// The arithmetic of one conversion: the plain ratio through the chosen unit,
// gauge pressure and the temperature scales, every operation one rounded
// single-precision operation, with the statement each failure is reported at.

#include "units/conversion_arithmetic.h"

#include "console/parse_number.h"

namespace tarvo {

namespace {

// The constants of the offset conversions, as single-precision numbers.
struct Constants {
  Single psia_offset = parse_stored_number("14.696");
  Single minus_psia_offset = parse_stored_number("-14.696");
  Single rankine_offset = parse_stored_number("459.67");
  Single minus_rankine_offset = parse_stored_number("-459.67");
  Single kelvin_offset = parse_stored_number("273.15");
  Single minus_kelvin_offset = parse_stored_number("-273.15");
  Single minus_160 = Single::from_int(-160);
  Single nine = Single::from_int(9);
  Single five = Single::from_int(5);
  Single thirty_two = Single::from_int(32);
};

const Constants& constants() {
  static const Constants c;
  return c;
}

// Collects the results of one conversion and the statement that the next
// operation belongs to, so that a failure carries the right number.
class Recorder {
 public:
  // Fills the results it is given, so that they are built where the caller
  // returns them (no copy of the whole record at every conversion).
  explicit Recorder(ConversionResults& results) : out(results) {}
  ConversionResults& out;
  int statement = 0;

  void add(int row, int col, Single value) { out.items[out.count++] = {row, col, value}; }
  void add_to_pass(int row, int col, Single value) {
    add(row, col, value);
    out.pass_count = out.count;
  }
  void fail(const Failure& f) { out.failure = Failure{f.code, statement}; }
};

// The results pass: factor * base amount for every cell of the grid.
void results_pass(Recorder& rec, const UnitTable& units, Single base_amount, int products_statement) {
  rec.statement = products_statement;
  for (int row = 1; row <= units.grid_rows; ++row) {
    for (int col = 1; col <= units.grid_cols; ++col) {
      rec.add_to_pass(row, col, units.unit_factors[row][col] * base_amount);
    }
  }
}

// Whether the unit in (row, col) is PRESSURE's gauge unit ("psi (gauge)").
bool gauge_unit(const ConversionCategory& category, int row, int col) {
  return category.conversion_kind == ConversionKind::gauge_pressure &&
         GridCell{row, col} == category.special.gauge;
}

// The base amount: the amount over the factor of its unit, or for the gauge
// unit, the amount made absolute (plus 14.696, in the statement that read
// the amount) over the factor of its absolute unit ("psia").
Single base_amount_of(Recorder& rec, const ConversionCategory& category, int row, int col, Single amount) {
  const bool gauge_chosen = gauge_unit(category, row, col);
  rec.statement = category.statements.amount;
  const Single working = gauge_chosen ? amount + constants().psia_offset : amount;
  const GridCell ratio = gauge_chosen ? category.special.gauge_absolute : GridCell{row, col};
  rec.statement = category.statements.division;
  return working / category.units.unit_factors[ratio.row][ratio.col];
}

// The gauge unit's value: the amount when it was chosen, otherwise its
// absolute unit's value less 14.696.
Single gauge_value(bool gauge_chosen, Single amount, Single absolute) {
  return gauge_chosen ? amount : absolute + constants().minus_psia_offset;
}

void convert_plain(Recorder& rec, const ConversionCategory& category, int row, int col, Single amount) {
  results_pass(rec, category.units, base_amount_of(rec, category, row, col, amount),
               category.statements.products);
}

// PRESSURE: the gauge unit ("psi (gauge)") is its absolute unit ("psia")
// less 14.696; the ratio is formed through the absolute unit when the gauge
// unit was chosen.
void convert_gauge_pressure(Recorder& rec, const ConversionCategory& category, int row, int col, Single x) {
  const SpecialCells& cells = category.special;
  results_pass(rec, category.units, base_amount_of(rec, category, row, col, x), category.statements.products);
  const Single absolute = rec.out.value_at(cells.gauge_absolute.row, cells.gauge_absolute.col);
  rec.add(cells.gauge.row, cells.gauge.col, gauge_value(gauge_unit(category, row, col), x, absolute));
}

// TEMPERATURE: Rankine and Kelvin by ratio, Fahrenheit and Centigrade by
// offsets from them, the entered scale as entered, and the direct formulas
// between Fahrenheit and Centigrade; the freezing point as exactly 32 and 0.
// The scales are the rows of the category's special cells.
void convert_temperature(Recorder& rec, const ConversionCategory& category, int s, Single x) {
  const UnitTable& units = category.units;
  const StatementNumbers& st = category.statements;
  const SpecialCells& cells = category.special;
  const Constants& k = constants();
  const bool fahrenheit_chosen = s == cells.fahrenheit.row;
  const bool centigrade_chosen = s == cells.centigrade.row;

  rec.statement = st.amount;
  Single working = x;
  int ratio_row = s;
  if (fahrenheit_chosen) {
    working = x + k.rankine_offset;
    ratio_row = cells.rankine.row;
  } else if (centigrade_chosen) {
    working = x + k.kelvin_offset;
    ratio_row = cells.kelvin.row;
  }
  rec.statement = st.division;
  const Single base_amount = working / units.unit_factors[ratio_row][1];
  results_pass(rec, units, base_amount, st.products);

  Single fahrenheit = fahrenheit_chosen ? x : rec.out.value_at(cells.rankine.row, 1) + k.minus_rankine_offset;
  if (centigrade_chosen) {
    rec.statement = st.fahrenheit_formula;
    fahrenheit = ((x * k.nine) / k.five) + k.thirty_two;
  }
  Single centigrade = centigrade_chosen ? x : rec.out.value_at(cells.kelvin.row, 1) + k.minus_kelvin_offset;
  if (fahrenheit_chosen) {
    rec.statement = st.centigrade_formula;
    centigrade = ((x * k.five) + k.minus_160) / k.nine;
  }

  if (fahrenheit == k.thirty_two) centigrade = Single();
  if (centigrade.is_zero()) fahrenheit = k.thirty_two;
  rec.add(cells.fahrenheit.row, 1, fahrenheit);
  rec.add(cells.centigrade.row, 1, centigrade);
}

}  // namespace

bool amount_refused(AmountCheck check, Single amount) {
  switch (check) {
    case AmountCheck::reject_zero:
      return amount.is_zero();
    case AmountCheck::reject_not_positive:
      return amount.is_zero() || amount.is_negative();
    case AmountCheck::accept_any:
      return false;
  }
  return false;
}

Single ConversionResults::value_at(int row, int col) const {
  for (std::size_t i = count; i-- > 0;) {
    if (items[i].row == row && items[i].col == col) return items[i].value;
  }
  return Single();
}

std::size_t shown_result_index(const ConversionCategory& category, int row, int col) {
  const auto rows = static_cast<std::size_t>(category.units.grid_rows);
  const auto cols = static_cast<std::size_t>(category.units.grid_cols);
  const SpecialCells& special = category.special;
  const GridCell cell{row, col};
  switch (category.conversion_kind) {
    case ConversionKind::plain_ratio:
      break;
    case ConversionKind::gauge_pressure:
      if (cell == special.gauge) return rows * cols;
      break;
    case ConversionKind::temperature:
      if (cell == special.fahrenheit) return rows * cols;
      if (cell == special.centigrade) return rows * cols + 1;
      break;
  }
  return static_cast<std::size_t>(row - 1) * cols + static_cast<std::size_t>(col - 1);
}

ConversionResults convert_amount(const ConversionCategory& category, int row, int col, Single amount) {
  ConversionResults results;
  Recorder rec(results);
  try {
    switch (category.conversion_kind) {
      case ConversionKind::plain_ratio:
        convert_plain(rec, category, row, col, amount);
        break;
      case ConversionKind::gauge_pressure:
        convert_gauge_pressure(rec, category, row, col, amount);
        break;
      case ConversionKind::temperature:
        convert_temperature(rec, category, row, amount);
        break;
    }
  } catch (const Failure& f) {
    rec.fail(f);
  }
  return results;
}

namespace {

// convert_cells for the categories whose cells are computed one by one. Its
// one return lets the results be built where the caller keeps them.
ConversionResults convert_wanted_cells(const ConversionCategory& category, int row, int col, Single amount,
                                       std::span<const GridCell> wanted) {
  const UnitTable& units = category.units;
  const bool gauge = category.conversion_kind == ConversionKind::gauge_pressure;
  ConversionResults results;
  Recorder rec(results);
  try {
    const Single base_amount = base_amount_of(rec, category, row, col, amount);
    rec.statement = category.statements.products;
    (void)(category.largest_factor * base_amount);  // overflows where some product of the pass would
    for (const GridCell& w : wanted) {
      Single value = units.unit_factors[w.row][w.col] * base_amount;
      if (gauge_unit(category, w.row, w.col)) {
        const GridCell a = category.special.gauge_absolute;
        value = gauge_value(gauge_unit(category, row, col), amount,
                            units.unit_factors[a.row][a.col] * base_amount);
      }
      rec.out.items[shown_result_index(category, w.row, w.col)] = {w.row, w.col, value};
    }
    const auto cells = static_cast<std::size_t>(units.grid_rows) * static_cast<std::size_t>(units.grid_cols);
    rec.out.pass_count = cells;
    rec.out.count = gauge ? cells + 1 : cells;
  } catch (const Failure& f) {
    rec.fail(f);
  }
  return results;
}

}  // namespace

ConversionResults convert_cells(const ConversionCategory& category, int row, int col, Single amount,
                                std::span<const GridCell> wanted) {
  return category.conversion_kind == ConversionKind::temperature
             ? convert_amount(category, row, col, amount)
             : convert_wanted_cells(category, row, col, amount, wanted);
}

}  // namespace tarvo
