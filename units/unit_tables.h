#pragma once
// The unit converter's built-in data: sixteen conversion categories, each
// with its unit grid and factors and everything its arithmetic needs (the
// kind of conversion, the check on an amount, the statement numbers), and
// their menu names, sub-labels and title lines. Built by a pure function and
// never changed: no screen, no program state.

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

// The unit grid of one category: grid_rows by grid_cols cells, row 1 on top.
struct UnitTable {
  int grid_rows = 0;  // 1-4
  int grid_cols = 0;  // 1-4
  Grid4<std::string> unit_names;
  Grid4<Single> unit_factors;

  // True for a cell that holds no unit (its name is one blank).
  bool is_blank(int row, int col) const {
    const std::string& name = unit_names[row][col];
    return name.size() == 1 && name[0] == ' ';
  }
};

// One of the sixteen categories of the conversion menu.
struct ConversionCategory {
  int category_number = 0;  // 1-16, alphabetical: (menu_col - 1) * 4 + menu_row
  int menu_row = 0;         // 1-4
  int menu_col = 0;         // 1-4
  int sub_label = 0;        // index into sub_labels, 0 for none
  int title_line = 0;       // index into title_lines: category_number + 1
  UnitTable units;
  AmountCheck amount_check = AmountCheck::reject_zero;
  ConversionKind conversion_kind = ConversionKind::plain_ratio;
  StatementNumbers statements;
};

// A (row, column) cell of the conversion menu.
struct MenuCell {
  int row = 0;
  int col = 0;
};

// Everything build_unit_tables gives: the categories and their texts.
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

  // The category shown in a menu cell.
  const ConversionCategory& category_at(int menu_row, int menu_col) const {
    return categories[static_cast<std::size_t>(menu_col - 1) * 4 + static_cast<std::size_t>(menu_row)];
  }
};

// Builds the tables from the built-in list; every factor is the single
// nearest to its decimal text. The same value at every call.
UnitTables build_unit_tables();

// The tables, built once on first use and shared by everything that reads them.
const UnitTables& unit_tables();

}  // namespace tarvo
