#pragma once
// The unit converter's built-in data: sixteen conversion categories with their
// unit grids and factors, the box-grid geometry and the fixed texts shared by
// the conversion menu and the category screens, and the two result stores.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/single.h"

namespace tarvo {

// A fixed array indexed from 1 to N, as the screens count rows and columns.
template <typename T, std::size_t N>
struct OneBased {
  std::array<T, N> items{};

  // Element i, 1 <= i <= N (checked).
  T& operator[](std::size_t i) { return items.at(i - 1); }
  const T& operator[](std::size_t i) const { return items.at(i - 1); }
  // Number of elements.
  static constexpr std::size_t size() { return N; }
};

// A 4 by 4 grid indexed [row][col], both from 1.
template <typename T>
using Grid4 = OneBased<OneBased<T, 4>, 4>;

// Which entered amounts a category screen asks for again.
enum class AmountCheck {
  reject_zero,          // exactly 0
  reject_not_positive,  // 0 or less
  accept_any,           // none
};

// How a category screen turns the amount into its results.
enum class ConversionKind {
  plain_ratio,     // amount / factor(chosen) * factor(unit)
  gauge_pressure,  // PRESSURE: "psi (gauge)" is an offset from "psia"
  temperature,     // TEMPERATURE: one column, offsets and fixed formulas
};

// The statement numbers an overflow report shows for a category's arithmetic.
struct StatementNumbers {
  int amount = 0;              // reading the amount
  int division = 0;            // amount / factor of the chosen unit
  int products = 0;            // factor of each unit * base amount
  int fahrenheit_formula = 0;  // TEMPERATURE only: Fahrenheit from Centigrade
  int centigrade_formula = 0;  // TEMPERATURE only: Centigrade from Fahrenheit
};

// One unit of a grid: its name as shown and its factor. A blank cell has the
// name " " and the factor 0.
struct UnitCell {
  std::string name;
  Single factor;
};

// The unit grid of one category: grid_rows by grid_cols cells, row 1 on top.
struct UnitTable {
  int grid_rows = 0;  // 1-4
  int grid_cols = 0;  // 1-4
  Grid4<std::string> unit_names;
  Grid4<Single> unit_factors;

  // The cell at (row, col) as one value.
  UnitCell cell(int row, int col) const { return {unit_names[row][col], unit_factors[row][col]}; }
  // True for a cell that holds no unit (its name is one blank).
  bool is_blank(int row, int col) const { return unit_names[row][col] == " "; }
};

// One of the sixteen categories of the conversion menu.
struct ConversionCategory {
  int category_number = 0;  // 1-16, alphabetical: (menu_col - 1) * 4 + menu_row
  int menu_row = 0;         // 1-4
  int menu_col = 0;         // 1-4
  int sub_label = 0;        // index into sub_labels, 0 for none
  int title_line = 0;       // index into title_lines: category_number + 1
  UnitTable units;
  std::string_view prompt_text;  // the words before the unit name in the amount prompt
  AmountCheck amount_check = AmountCheck::reject_zero;
  ConversionKind conversion_kind = ConversionKind::plain_ratio;
  StatementNumbers statements;
};

// A (row, column) cell of the conversion menu.
struct MenuCell {
  int row = 0;
  int col = 0;
};

// Everything unit_table_setup builds; read-only afterwards except the two
// result stores, which every conversion refills.
struct UnitTables {
  // The categories by category_number.
  OneBased<ConversionCategory, 16> categories;

  // The menu name of each menu cell, [row][col].
  Grid4<std::string> category_names;
  // "U. S. dry", "mass", "U. S. liquid", "molar", "avoirdupois".
  OneBased<std::string, 5> sub_labels;
  // The menu cell under which each sub-label stands.
  OneBased<MenuCell, 5> sub_label_cells;
  // [1] the conversion menu's title, [k + 1] that of category k.
  OneBased<std::string, 17> title_lines;
  // One interior line of the box grid with its cells empty (69 characters).
  std::string frame_cell_line;
  // 69 blanks: clears the title line and the prompt line.
  std::string blank_line;
  // 13 blanks: clears one result field.
  std::string blank_result;

  // Screen row of grid rows 1-4: 5, 9, 13, 17.
  OneBased<int, 4> grid_row_pos;
  // Screen column of grid columns 1-4: 3, 20, 37, 54.
  OneBased<int, 4> grid_col_pos;

  // The results of the last conversion of a grid category, [row][col].
  Grid4<Single> results;
  // TEMPERATURE's four results, one per row.
  OneBased<Single, 4> temperature_results;

  // The category shown in a menu cell.
  const ConversionCategory& category_at(int menu_row, int menu_col) const {
    return categories[static_cast<std::size_t>((menu_col - 1) * 4 + menu_row)];
  }
};

}  // namespace tarvo
