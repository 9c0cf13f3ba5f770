// The category screen: the unit grid in the boxes the conversion menu drew,
// the choice of a unit, the amount prompt and the results in single
// precision; with the gauge-pressure and temperature conversions.

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/failure.h"
#include "console/line_entry.h"
#include "console/single.h"
#include "convert/conversion.h"
#include "convert/conversion_arithmetic.h"
#include "convert/unit_tables.h"
#include "shell/colour_scheme.h"
#include "shell/program.h"

namespace tarvo {

namespace {

constexpr std::string_view kLongPrompt = "Enter the amount of units in ";
constexpr std::string_view kShortPrompt = "Enter amount of units in ";
constexpr std::string_view kAmountPrompt = " =>> ";

constexpr int kPromptRow = 21;
constexpr int kPromptCol = 5;

constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kEnter = 13;

using AC = AmountCheck;
using CK = ConversionKind;

// The per-category differences, in category_number order, with the statement
// numbers of the amount, the division and the products.
constexpr ScreenParameters kScreenParameters[16] = {
    {kLongPrompt, AC::reject_zero, CK::plain_ratio, {631, 633, 636}},                 // 1 ACCELERATION
    {kLongPrompt, AC::reject_zero, CK::plain_ratio, {1031, 1033, 1036}},              // 2 AREA
    {kShortPrompt, AC::reject_zero, CK::plain_ratio, {1431, 1433, 1436}},             // 3 DENSITY (mass)
    {kShortPrompt, AC::reject_zero, CK::plain_ratio, {1831, 1833, 1836}},             // 4 DENSITY (molar)
    {kLongPrompt, AC::reject_zero, CK::plain_ratio, {731, 733, 736}},                 // 5 ENERGY
    {kShortPrompt, AC::reject_zero, CK::plain_ratio, {1131, 1133, 1136}},             // 6 FORCE
    {kShortPrompt, AC::reject_zero, CK::plain_ratio, {1531, 1533, 1536}},             // 7 LENGTH
    {kShortPrompt, AC::reject_zero, CK::plain_ratio, {1931, 1933, 1936}},             // 8 POWER
    {kLongPrompt, AC::accept_any, CK::gauge_pressure, {831, 834, 837}},               // 9 PRESSURE
    {kShortPrompt, AC::accept_any, CK::temperature, {1232, 1235, 1237, 1242, 1253}},  // 10 TEMPERATURE
    {kShortPrompt, AC::reject_not_positive, CK::plain_ratio, {1631, 1634, 1637}},     // 11 TIME
    {kShortPrompt, AC::reject_zero, CK::plain_ratio, {2031, 2034, 2037}},             // 12 VELOCITY
    {kLongPrompt, AC::reject_zero, CK::plain_ratio, {931, 934, 937}},                 // 13 VISCOSITY
    {kShortPrompt, AC::reject_zero, CK::plain_ratio, {1331, 1334, 1337}},             // 14 VOLUME (U. S. dry)
    {kShortPrompt, AC::reject_zero, CK::plain_ratio, {1731, 1734, 1737}},  // 15 VOLUME (U. S. liquid)
    {kShortPrompt, AC::reject_zero, CK::plain_ratio, {2131, 2134, 2137}},  // 16 WEIGHT
};

// Prints a unit's name below its box's result field, in the current colours.
void print_unit_name(const UnitTable& units, int row, int col) {
  const UnitTables& t = program_state().units;
  con().move_cursor(t.grid_row_pos[row] + 1, t.grid_col_pos[col]);
  con().print_text(units.unit_names[row][col], false);
}

// The highlight on the cursor cell, then text colours again.
void highlight_cursor_cell(const UnitTable& units) {
  const GridCursor& g = grid_cursor();
  use_colours(ColourRole::highlight);
  print_unit_name(units, g.cursor_row, g.cursor_col);
  use_colours(ColourRole::text);
}

// Moves the print position to the result field of a box.
void move_to_result(int row, int col) {
  const UnitTables& t = program_state().units;
  con().move_cursor(t.grid_row_pos[row] - 1, t.grid_col_pos[col]);
}

// Blanks a box's result field and writes a number there in menu colours.
void show_result(int row, int col, Single value) {
  move_to_result(row, col);
  con().print_text(program_state().units.blank_result, false);
  move_to_result(row, col);
  use_colours(ColourRole::menu);
  con().print_number(value, false);
}

// Settles the cursor of a grid category after a move: wraps it within the
// grid, then a blank cell sends it to column 1 of its row.
void settle_grid_cursor(GridCursor& g, const UnitTable& units) {
  if (g.cursor_col == 0) g.cursor_col = units.grid_cols;
  if (g.cursor_col == units.grid_cols + 1) g.cursor_col = 1;
  if (g.cursor_row == 0) g.cursor_row = units.grid_rows;
  if (g.cursor_row == units.grid_rows + 1) g.cursor_row = 1;
  if (units.is_blank(g.cursor_row, g.cursor_col)) g.cursor_col = 1;
}

// Settles the cursor of the one-column TEMPERATURE screen: left and right
// never move it; up and down wrap over its four rows.
void settle_column_cursor(GridCursor& g) {
  g.cursor_col = 1;
  g.prev_col = 1;
  if (g.cursor_row == 0) g.cursor_row = 4;
  if (g.cursor_row == 5) g.cursor_row = 1;
}

// Writes the amount prompt for the chosen unit at row 21 and reads one line.
std::string read_amount_text(const ConversionCategory& category, int row, int col) {
  con().move_cursor(kPromptRow, kPromptCol);
  con().print_text(category.prompt_text, false);
  con().print_text(category.units.unit_names[row][col], false);
  return input_line(kAmountPrompt);
}

// Blanks the prompt row.
void clear_prompt_row() {
  con().move_cursor(kPromptRow, kPromptCol);
  con().print_text(program_state().units.blank_line, false);
}

// Reports the failure that stopped a conversion, after its results were shown.
void raise_conversion_failure(const ConversionResults& results) {
  if (!results.failure) return;
  set_statement(results.failure->statement);
  raise_failure(results.failure->code);
}

// Shows the results pass of a grid category: every cell of factor 0 is
// computed but never shown. Stores the results for the screen.
void show_results_pass(const UnitTable& units, const ConversionResults& results) {
  Grid4<Single>& store = program_state().units.results;
  for (std::size_t i = 0; i < results.pass_count; ++i) {
    const CellResult& r = results.items[i];
    store[r.row][r.col] = r.value;
    if (!units.unit_factors[r.row][r.col].is_zero()) show_result(r.row, r.col, r.value);
  }
}

// Asks for an amount until the category's check passes, then converts it by
// the plain ratio.
void convert_plain(const ConversionCategory& category, int row, int col) {
  Single amount;
  do {
    const std::string amount_text = read_amount_text(category, row, col);
    set_statement(category.statements.amount);
    amount = parse_number(amount_text);
  } while (amount_refused(category.amount_check, amount));
  clear_prompt_row();

  const ConversionResults results = convert_amount(category, row, col, amount);
  show_results_pass(category.units, results);
  raise_conversion_failure(results);
}

// PRESSURE: the results pass, then the gauge value in the field of
// "psi (gauge)", in the menu colours the pass left.
void convert_gauge_pressure(const ConversionCategory& category, int row, int col) {
  const std::string amount_text = read_amount_text(category, row, col);
  set_statement(category.statements.amount);
  const Single x = parse_number(amount_text);
  clear_prompt_row();

  const ConversionResults results = convert_amount(category, row, col, x);
  show_results_pass(category.units, results);
  raise_conversion_failure(results);

  const Single gauge = results.value_at(1, 1);
  program_state().units.results[1][1] = gauge;
  move_to_result(1, 1);
  con().print_text(program_state().units.blank_result, false);
  move_to_result(1, 1);
  con().print_number(gauge, false);
}

// TEMPERATURE: every result field is cleared and Rankine and Kelvin shown by
// the pass, then Fahrenheit and Centigrade. Results keep the text colours.
void convert_temperature(const ConversionCategory& category, int s) {
  const UnitTable& units = category.units;
  const UnitTables& t = program_state().units;
  OneBased<Single, 4>& store = program_state().units.temperature_results;

  const std::string amount_text = read_amount_text(category, s, 1);
  clear_prompt_row();
  set_statement(category.statements.amount);
  const Single x = parse_number(amount_text);

  const ConversionResults results = convert_amount(category, s, 1, x);
  for (std::size_t i = 0; i < results.pass_count; ++i) {
    const CellResult& r = results.items[i];
    store[r.row] = r.value;
    move_to_result(r.row, 1);
    con().print_text(t.blank_result, false);
    if (!units.unit_factors[r.row][1].is_zero()) {
      move_to_result(r.row, 1);
      con().print_number(r.value, false);
    }
  }
  raise_conversion_failure(results);

  for (int r = 1; r <= 2; ++r) {
    store[r] = results.value_at(r, 1);
    move_to_result(r, 1);
    con().print_number(store[r], false);
  }
}

}  // namespace

const ScreenParameters& screen_parameters(int category_number) {
  return kScreenParameters[category_number - 1];
}

void clear_grid_cells() {
  const UnitTables& t = program_state().units;
  use_colours(ColourRole::title);
  for (int row = 1; row <= 4; ++row) {
    for (int line = t.grid_row_pos[row] - 1; line <= t.grid_row_pos[row] + 1; ++line) {
      con().move_cursor(line, 1);
      con().print_text(t.frame_cell_line, false);
    }
  }
  use_colours(ColourRole::text);
}

void category_screen(int category_number) {
  const UnitTables& t = program_state().units;
  const ConversionCategory& category = t.categories[static_cast<std::size_t>(category_number)];
  const UnitTable& units = category.units;
  const bool one_column = category.conversion_kind == ConversionKind::temperature;
  GridCursor& g = grid_cursor();

  clear_grid_cells();
  con().move_cursor(2, 1);
  con().print_text(t.blank_line, false);
  con().move_cursor(2, 1);
  con().print_text(t.title_lines[static_cast<std::size_t>(category.title_line)], false);

  for (int row = 1; row <= units.grid_rows; ++row) {
    for (int col = 1; col <= units.grid_cols; ++col) print_unit_name(units, row, col);
  }
  g.cursor_row = 1;
  g.cursor_col = 1;

  for (;;) {
    highlight_cursor_cell(units);
    read_grid_key();
    if (g.last_key == kEscape) {
      clear_grid_cells();
      return;
    }
    if (g.last_key == kEnter) {
      switch (category.conversion_kind) {
        case ConversionKind::plain_ratio:
          convert_plain(category, g.prev_row, g.prev_col);
          break;
        case ConversionKind::gauge_pressure:
          convert_gauge_pressure(category, g.prev_row, g.prev_col);
          break;
        case ConversionKind::temperature:
          convert_temperature(category, g.prev_row);
          break;
      }
      g.cursor_row = g.prev_row;
      g.cursor_col = g.prev_col;
      continue;
    }
    if (one_column) {
      settle_column_cursor(g);
    } else {
      settle_grid_cursor(g, units);
    }
    if (g.cursor_row == g.prev_row && g.cursor_col == g.prev_col) {
      con().beep();
      continue;
    }
    print_unit_name(units, g.prev_row, g.prev_col);
  }
}

}  // namespace tarvo
