// The category screen: the unit grid in the boxes the conversion menu drew,
// the choice of a unit, the amount prompt and the results in single
// precision; with the gauge-pressure and temperature conversions.

#include "internal/category_screen.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/failure.h"
#include "console/line_entry.h"
#include "console/parse_number.h"
#include "console/single.h"
#include "convert/converter_tables.h"
#include "internal/converter_context.h"
#include "screen_kit/colour_scheme.h"
#include "screen_kit/press.h"
#include "units/conversion_arithmetic.h"
#include "units/unit_tables.h"

namespace tarvo {

namespace {

// The end of the amount prompt, after the unit name, and where the prompt stands.
constexpr std::string_view kAmountPrompt = " =>> ";
constexpr int kPromptRow = 21;
constexpr int kPromptCol = 5;

// Prints a unit's name below its box's result field, in the current colours.
void print_unit_name(const ConverterContext& c, const UnitTable& units, int row, int col) {
  const ConverterTables& t = c.tables;
  c.console.move_cursor(t.grid_row_pos[row] + 1, t.grid_col_pos[col]);
  c.console.print_text(units.unit_names[row][col], false);
}

// The highlight on the cursor cell, then text colours again.
void highlight_cursor_cell(const ConverterContext& c, const UnitTable& units) {
  const GridCursor& g = c.cursor;
  use_colours(c, ColourRole::highlight);
  print_unit_name(c, units, g.cursor_row, g.cursor_col);
  use_colours(c, ColourRole::text);
}

// Moves the print position to the result field of a box.
void move_to_result(const ConverterContext& c, int row, int col) {
  const ConverterTables& t = c.tables;
  c.console.move_cursor(t.grid_row_pos[row] - 1, t.grid_col_pos[col]);
}

// Blanks a box's result field and writes a number there in menu colours.
void show_result(const ConverterContext& c, int row, int col, Single value) {
  move_to_result(c, row, col);
  c.console.print_text(c.tables.blank_result, false);
  move_to_result(c, row, col);
  use_colours(c, ColourRole::menu);
  c.console.print_number(value, false);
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

// Settles the cursor of a category screen after a move: a grid category's
// wraps and skips blank cells, TEMPERATURE's keeps to its one column.
void settle_category_cursor(GridCursor& g, const ConversionCategory* category) {
  if (category->conversion_kind == ConversionKind::temperature) {
    settle_column_cursor(g);
  } else {
    settle_grid_cursor(g, category->units);
  }
}

// What a press on the category screen stands for while a unit is chosen: on
// a unit's box, the arrows that take the highlight there, then Enter, after
// which the amount is typed; on the exit hint, ESC.
auto unit_press(const ConverterContext& c, const ConversionCategory& category) {
  return [&c, &category](CellPress p) {
    if (const std::optional<Key> hint = grid_hint_key(p)) return press_keys(hint);
    const UnitTable& units = category.units;
    const std::optional<MenuCell> box = box_at(c.tables, p);
    if (!box || box->row > units.grid_rows || box->col > units.grid_cols ||
        units.is_blank(box->row, box->col)) {
      return PressKeys{};
    }
    std::optional<std::vector<Key>> arrows = arrows_to(c.cursor, *box, settle_category_cursor, &category);
    if (!arrows) return PressKeys{};
    arrows->push_back(keys::enter);
    return PressKeys{std::move(*arrows), true};
  };
}

// Writes the amount prompt for the chosen unit at row 21 and reads one line.
std::string read_amount_text(const ConverterContext& c, const ConversionCategory& category, int row,
                             int col) {
  c.console.move_cursor(kPromptRow, kPromptCol);
  c.console.print_text(category.amount_prompt, false);
  c.console.print_text(category.units.unit_names[row][col], false);
  return input_line(c.console, kAmountPrompt);
}

// The typed amount as a number; a failure belongs to the category's amount statement.
Single read_amount(const ConversionCategory& category, const std::string& amount_text) {
  return at_statement(category.statements.amount, [&] { return parse_number(amount_text); });
}

// Blanks the prompt row.
void clear_prompt_row(const ConverterContext& c) {
  c.console.move_cursor(kPromptRow, kPromptCol);
  c.console.print_text(c.tables.blank_line, false);
}

// Reports the failure that stopped a conversion, after its results were shown.
void raise_conversion_failure(const ConversionResults& results) {
  if (results.failure) throw *results.failure;
}

// Shows the results pass of a grid category: every cell of factor 0 is
// computed but never shown. Stores the results for the screen.
void show_results_pass(const ConverterContext& c, const UnitTable& units, const ConversionResults& results) {
  Grid4<Single>& store = c.tables.results;
  for (std::size_t i = 0; i < results.pass_count; ++i) {
    const CellResult& r = results.items[i];
    store[r.row][r.col] = r.value;
    if (!units.unit_factors[r.row][r.col].is_zero()) show_result(c, r.row, r.col, r.value);
  }
}

// Asks for an amount until the category's check passes, then converts it by
// the plain ratio.
void convert_plain(const ConverterContext& c, const ConversionCategory& category, int row, int col) {
  Single amount;
  do {
    const std::string amount_text = read_amount_text(c, category, row, col);
    amount = read_amount(category, amount_text);
  } while (amount_refused(category.amount_check, amount));
  clear_prompt_row(c);

  const ConversionResults results = convert_amount(category, row, col, amount);
  show_results_pass(c, category.units, results);
  raise_conversion_failure(results);
}

// PRESSURE: the results pass, then the gauge value in the field of
// "psi (gauge)", in the menu colours the pass left.
void convert_gauge_pressure(const ConverterContext& c, const ConversionCategory& category, int row, int col) {
  const std::string amount_text = read_amount_text(c, category, row, col);
  const Single x = read_amount(category, amount_text);
  clear_prompt_row(c);

  const ConversionResults results = convert_amount(category, row, col, x);
  show_results_pass(c, category.units, results);
  raise_conversion_failure(results);

  const GridCell cell = category.special.gauge;
  const Single gauge = results.value_at(cell.row, cell.col);
  c.tables.results[cell.row][cell.col] = gauge;
  move_to_result(c, cell.row, cell.col);
  c.console.print_text(c.tables.blank_result, false);
  move_to_result(c, cell.row, cell.col);
  c.console.print_number(gauge, false);
}

// TEMPERATURE: every result field is cleared and Rankine and Kelvin shown by
// the pass, then Fahrenheit and Centigrade. Results keep the text colours.
void convert_temperature(const ConverterContext& c, const ConversionCategory& category, int s) {
  const UnitTable& units = category.units;
  ConverterTables& t = c.tables;
  OneBased<Single, 4>& store = t.temperature_results;

  const std::string amount_text = read_amount_text(c, category, s, 1);
  clear_prompt_row(c);
  const Single x = read_amount(category, amount_text);

  const ConversionResults results = convert_amount(category, s, 1, x);
  for (std::size_t i = 0; i < results.pass_count; ++i) {
    const CellResult& r = results.items[i];
    store[r.row] = r.value;
    move_to_result(c, r.row, 1);
    c.console.print_text(t.blank_result, false);
    if (!units.unit_factors[r.row][1].is_zero()) {
      move_to_result(c, r.row, 1);
      c.console.print_number(r.value, false);
    }
  }
  raise_conversion_failure(results);

  for (const int r : {category.special.fahrenheit.row, category.special.centigrade.row}) {
    store[r] = results.value_at(r, 1);
    move_to_result(c, r, 1);
    c.console.print_number(store[r], false);
  }
}

}  // namespace

void clear_grid_cells(const ConverterContext& c) {
  const ConverterTables& t = c.tables;
  use_colours(c, ColourRole::title);
  for (int row = 1; row <= 4; ++row) {
    for (int line = t.grid_row_pos[row] - 1; line <= t.grid_row_pos[row] + 1; ++line) {
      c.console.move_cursor(line, 1);
      c.console.print_text(t.frame_cell_line, false);
    }
  }
  use_colours(c, ColourRole::text);
}

void category_screen(const ConverterContext& c, int category_number) {
  const ConversionCategory& category = c.units.categories[static_cast<std::size_t>(category_number)];
  const ConverterTables& t = c.tables;
  const UnitTable& units = category.units;
  GridCursor& g = c.cursor;

  clear_grid_cells(c);
  c.console.move_cursor(2, 1);
  c.console.print_text(t.blank_line, false);
  c.console.move_cursor(2, 1);
  c.console.print_text(c.units.title_lines[static_cast<std::size_t>(category.title_line)], false);

  for (int row = 1; row <= units.grid_rows; ++row) {
    for (int col = 1; col <= units.grid_cols; ++col) print_unit_name(c, units, row, col);
  }
  g.cursor_row = 1;
  g.cursor_col = 1;

  const auto press = unit_press(c, category);

  for (;;) {
    highlight_cursor_cell(c, units);
    read_grid_key(c.console, g, press);
    if (g.last_key == keys::escape.code) {
      clear_grid_cells(c);
      return;
    }
    if (g.last_key == keys::enter.code) {
      switch (category.conversion_kind) {
        case ConversionKind::plain_ratio:
          convert_plain(c, category, g.prev_row, g.prev_col);
          break;
        case ConversionKind::gauge_pressure:
          convert_gauge_pressure(c, category, g.prev_row, g.prev_col);
          break;
        case ConversionKind::temperature:
          convert_temperature(c, category, g.prev_row);
          break;
      }
      g.cursor_row = g.prev_row;
      g.cursor_col = g.prev_col;
      continue;
    }
    settle_category_cursor(g, &category);
    if (g.cursor_row == g.prev_row && g.cursor_col == g.prev_col) {
      c.console.beep();
      continue;
    }
    print_unit_name(c, units, g.prev_row, g.prev_col);
  }
}

}  // namespace tarvo
