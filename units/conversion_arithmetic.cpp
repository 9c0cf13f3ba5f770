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
  ConversionResults out;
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

void convert_plain(Recorder& rec, const ConversionCategory& category, int row, int col, Single amount) {
  const UnitTable& units = category.units;
  rec.statement = category.statements.division;
  const Single base_amount = amount / units.unit_factors[row][col];
  results_pass(rec, units, base_amount, category.statements.products);
}

// PRESSURE: "psi (gauge)" is "psia" less 14.696; the ratio is formed through
// "psia" when the gauge unit was chosen.
void convert_gauge_pressure(Recorder& rec, const ConversionCategory& category, int row, int col, Single x) {
  const UnitTable& units = category.units;
  const StatementNumbers& st = category.statements;
  const Constants& k = constants();
  const bool gauge_chosen = (row == 1 && col == 1);

  // The offset belongs to the statement that read the amount.
  rec.statement = st.amount;
  Single working = x;
  int ratio_row = row, ratio_col = col;
  if (gauge_chosen) {
    working = x + k.psia_offset;
    ratio_row = 2;
    ratio_col = 1;
  }
  rec.statement = st.division;
  const Single base_amount = working / units.unit_factors[ratio_row][ratio_col];
  results_pass(rec, units, base_amount, st.products);

  const Single psia = rec.out.value_at(2, 1);
  rec.add(1, 1, gauge_chosen ? x : psia + k.minus_psia_offset);
}

// TEMPERATURE: Rankine and Kelvin by ratio, Fahrenheit and Centigrade by
// offsets from them, the entered scale as entered, and the direct formulas
// between Fahrenheit and Centigrade; the freezing point as exactly 32 and 0.
void convert_temperature(Recorder& rec, const ConversionCategory& category, int s, Single x) {
  const UnitTable& units = category.units;
  const StatementNumbers& st = category.statements;
  const Constants& k = constants();

  rec.statement = st.amount;
  Single working = x;
  int ratio_row = s;
  if (s == 1) {
    working = x + k.rankine_offset;
    ratio_row = 3;
  } else if (s == 2) {
    working = x + k.kelvin_offset;
    ratio_row = 4;
  }
  rec.statement = st.division;
  const Single base_amount = working / units.unit_factors[ratio_row][1];
  results_pass(rec, units, base_amount, st.products);

  Single fahrenheit = (s == 1) ? x : rec.out.value_at(3, 1) + k.minus_rankine_offset;
  if (s == 2) {
    rec.statement = st.fahrenheit_formula;
    fahrenheit = ((x * k.nine) / k.five) + k.thirty_two;
  }
  Single centigrade = (s == 2) ? x : rec.out.value_at(4, 1) + k.minus_kelvin_offset;
  if (s == 1) {
    rec.statement = st.centigrade_formula;
    centigrade = ((x * k.five) + k.minus_160) / k.nine;
  }

  if (fahrenheit == k.thirty_two) centigrade = Single();
  if (centigrade.is_zero()) fahrenheit = k.thirty_two;
  rec.add(1, 1, fahrenheit);
  rec.add(2, 1, centigrade);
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
  const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
  switch (category.conversion_kind) {
    case ConversionKind::plain_ratio:
      break;
    case ConversionKind::gauge_pressure:
      if (r == 1 && c == 1) return rows * cols;
      break;
    case ConversionKind::temperature:
      if (c == 1 && (r == 1 || r == 2)) return rows * cols + (r - 1);
      break;
  }
  return (r - 1) * cols + (c - 1);
}

ConversionResults convert_amount(const ConversionCategory& category, int row, int col, Single amount) {
  Recorder rec;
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
  return rec.out;
}

}  // namespace tarvo
