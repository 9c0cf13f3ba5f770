#pragma once
// Helpers for running the unit converter through the real program: key
// scripts that reach a menu cell or a unit, and readers of the boxes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/headless_terminal.h"
#include "console/single.h"
#include "console/terminal.h"
#include "convert/converter_tables.h"
#include "tests/support/run_program.h"
#include "units/unit_tables.h"

namespace tarvo::testing {

// A folder holding only the colour file above.
inline const std::filesystem::path& convert_dir() {
  static const std::filesystem::path dir = [] {
    auto d = fixture_dir("convert");
    std::ofstream(d / "TARVO.DAT") << kColourFile;
    return d;
  }();
  return dir;
}

// A grid cell, rows and columns from 1.
struct GridPos {
  int row = 1;
  int col = 1;
  bool operator==(const GridPos&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const GridPos& p) {
  return os << "(" << p.row << ", " << p.col << ")";
}

// The built tables, for expected values (the same set-up the program runs).
inline const UnitTables& tables() { return unit_tables(); }

// The converter screens' tables as the set-up leaves them.
inline const ConverterTables& screen_tables() {
  static const ConverterTables built = [] {
    UnitTables units;
    ConverterTables t;
    unit_table_setup(units, t);
    return t;
  }();
  return built;
}

inline constexpr int kRowPos[5] = {0, 5, 9, 13, 17};
inline constexpr int kColPos[5] = {0, 3, 20, 37, 54};

// Past the three opening screens and into the conversion menu.
inline KeyScript to_conversion_menu() {
  KeyScript s;
  s.type("   ");
  s.type("1");
  return s;
}

// Moves a cursor that starts on (1, 1) to a cell by down arrows, then right
// arrows along the row (no blank cell is crossed on the way to a unit).
inline KeyScript& walk_to(KeyScript& s, GridPos p) {
  s.key(keys::down, p.row - 1);
  s.key(keys::right, p.col - 1);
  return s;
}

// Into the category screen of a menu cell.
inline KeyScript open_category(GridPos menu_cell) {
  KeyScript s = to_conversion_menu();
  walk_to(s, menu_cell);
  s.key(keys::enter);
  return s;
}

// The menu cell of a category number.
inline GridPos menu_cell_of(int category_number) {
  return {(category_number - 1) % 4 + 1, (category_number - 1) / 4 + 1};
}

// Opens a category, chooses a unit and types an amount with Enter.
inline KeyScript convert_amount(int category_number, GridPos unit, const std::string& amount) {
  KeyScript s = open_category(menu_cell_of(category_number));
  walk_to(s, unit);
  s.key(keys::enter);
  s.type(amount);
  s.type("\r");
  return s;
}

inline RunResult run(const KeyScript& s) { return run_tarvo(s, convert_dir()); }

// The text of a result field (grid cell r, c), trailing blanks removed.
inline std::string result_field(const RunResult& r, GridPos p) {
  std::string text = r.screen.row_text(kRowPos[p.row] - 1).substr(kColPos[p.col] - 1, 15);
  const auto last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

// The text printed in columns [col, col + length) of a row.
inline std::string screen_text(const RunResult& r, int row, int col, std::size_t length) {
  return r.screen.row_text(row).substr(static_cast<std::size_t>(col - 1), length);
}

// True when every character of the text at (row, col) has the highlight colours.
inline bool highlighted_at(const RunResult& r, int row, int col, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const ScreenCell& c = r.screen.at(row, col + static_cast<int>(i));
    if (c.fg != kHighlightFg || c.bg != kHighlightBg) return false;
  }
  return true;
}

// The cells of a grid whose text row (the given offset from grid_row_pos)
// starts in highlight colours.
inline std::vector<GridPos> highlighted_cells(const RunResult& r, int row_offset) {
  std::vector<GridPos> found;
  for (int row = 1; row <= 4; ++row) {
    for (int col = 1; col <= 4; ++col) {
      const ScreenCell& c = r.screen.at(kRowPos[row] + row_offset, kColPos[col]);
      if (c.bg == kHighlightBg) found.push_back({row, col});
    }
  }
  return found;
}

// Finds the row that holds a text, 0 when none does.
inline int row_with(const RunResult& r, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (r.screen.row_text(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

}  // namespace tarvo::testing
