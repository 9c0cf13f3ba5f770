#pragma once
// The unit converter's built-in data: sixteen conversion categories, one
// record each with its unit grid and factors, its names, title and prompt,
// and everything its arithmetic needs (the kind of conversion, the check on
// an amount, the statement numbers, its special cells); and the menu's names,
// sub-labels and title lines made from them. Built by a pure function and
// never changed: no screen, no program state.

#include <array>
#include <compare>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// A list indexed from 1, as the categories are numbered: its size is the
// table's, not the type's.
template <typename T>
struct OneBasedList {
  std::vector<T> items;

  // Element i, 1 <= i <= size() (checked).
  T& operator[](std::size_t i) { return items.at(i - 1); }
  const T& operator[](std::size_t i) const { return items.at(i - 1); }
  std::size_t size() const { return items.size(); }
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
  gauge_pressure,  // PRESSURE: the gauge unit is an offset from its absolute unit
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

// A cell of a grid, rows and columns from 1: a unit of a category's unit
// grid, or a category of the conversion menu.
struct GridCell {
  int row = 0;
  int col = 0;
  bool operator==(const GridCell&) const = default;
};

// A (row, column) cell of the conversion menu.
using MenuCell = GridCell;

// The cells whose results a category's own rules give (its ConversionKind),
// where the arithmetic and the screen find them. None for a plain ratio.
struct SpecialCells {
  // gauge_pressure: the gauge unit, whose amount is that of its absolute
  // unit less the offset, and that absolute unit.
  GridCell gauge;
  GridCell gauge_absolute;
  // temperature: the two offset scales and the absolute scale each is
  // formed through (Fahrenheit through Rankine, Centigrade through Kelvin).
  GridCell fahrenheit;
  GridCell centigrade;
  GridCell rankine;
  GridCell kelvin;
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

// One cell of a category's built-in list: the unit name and its factor as
// decimal text. A blank cell is " " "0".
struct CellText {
  std::string_view name;
  std::string_view factor;
};

// One category as a table gives it, everything anything knows of it in one
// record: the unit core, the screens, the command and the completion scripts
// all read it from here.
struct CategoryRecord {
  std::string_view menu_name;      // "VOLUME"
  std::string_view sub_label;      // "U. S. dry"; "" for none
  MenuCell menu_cell;              // in the conversion menu; {0, 0}: a category the menu does not show
  int title_blanks;                // the title line's leading blanks, which centre it
  std::string_view title;          // "VOLUME   U. S. dry measure"
  std::string_view amount_prompt;  // the prompt's words before the unit name
  int grid_rows;
  int grid_cols;
  std::span<const CellText> cells;  // row by row, the column running fastest
  AmountCheck amount_check;
  ConversionKind conversion_kind;
  StatementNumbers statements;
  SpecialCells special;
};

// One category of the built tables.
struct ConversionCategory {
  int category_number = 0;     // 1 to the table's category count, alphabetical
  int menu_row = 0;            // 1-4; 0 for a category the menu does not show
  int menu_col = 0;            // 1-4; (menu_col - 1) * 4 + menu_row is the category number
  int sub_label = 0;           // index into sub_labels, 0 for none or off the menu
  int title_line = 0;          // index into title_lines: category_number + 1
  std::string menu_name;       // "VOLUME"
  std::string sub_label_text;  // "U. S. dry"; "" for none
  std::string amount_prompt;   // "Enter the amount of units in " or "Enter amount of units in "
  UnitTable units;
  AmountCheck amount_check = AmountCheck::reject_zero;
  ConversionKind conversion_kind = ConversionKind::plain_ratio;
  StatementNumbers statements;
  SpecialCells special;
  // The factor of the greatest magnitude in the grid: when it times a base
  // amount does not overflow, no factor of the grid does (rounding keeps
  // the order of magnitudes).
  Single largest_factor;
};

// Everything build_unit_tables gives: the categories and their texts as the
// conversion menu shows them.
struct UnitTables {
  // The categories by category_number.
  OneBasedList<ConversionCategory> categories;

  // The menu name of each menu cell, [row][col].
  Grid4<std::string> category_names;
  // The sub-labels in menu order, row by row: "U. S. dry", "mass",
  // "U. S. liquid", "molar", "avoirdupois".
  OneBasedList<std::string> sub_labels;
  // The menu cell under which each sub-label stands.
  OneBasedList<MenuCell> sub_label_cells;
  // [1] the conversion menu's title, [k + 1] that of category k.
  OneBasedList<std::string> title_lines;
  // The category number of each menu cell, [row][col].
  Grid4<int> menu_categories;

  // How many categories the tables hold.
  int category_count() const { return static_cast<int>(categories.size()); }
  // The category shown in a menu cell.
  const ConversionCategory& category_at(int menu_row, int menu_col) const {
    return categories[static_cast<std::size_t>(
        menu_categories[static_cast<std::size_t>(menu_row)][static_cast<std::size_t>(menu_col)])];
  }
};

// One unit of the built tables: its category and its grid cell; units
// order by category, then row by row.
struct UnitRef {
  int category = 0;
  int row = 0;
  int col = 0;
  auto operator<=>(const UnitRef&) const = default;
};

// The built-in list: the sixteen categories in category_number order.
std::span<const CategoryRecord> built_in_categories();

// Builds the tables from the records, in category_number order (the
// built-in list unless another is given); every factor is the single
// nearest to its decimal text. The same value at every call.
UnitTables build_unit_tables(std::span<const CategoryRecord> records = built_in_categories());

// The tables, built once on first use and shared by everything that reads them.
const UnitTables& unit_tables();

}  // namespace tarvo
