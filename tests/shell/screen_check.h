#pragma once
// Whole-screen checks for the shell and page tests: a list of texts expected
// at their positions in their colours, and every other cell blank.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "tests/support/run_program.h"

namespace tarvo::testing {

// The cell colours a text shows in.
struct CellColours {
  int fg;
  int bg;
  bool operator==(const CellColours&) const = default;
};

// The colour file of these tests: every number different, so a text drawn
// in the wrong set shows. File order: text 2, background 1, border 3,
// highlight background 4, highlight foreground 5, titles 14, menus 11.
inline constexpr std::string_view kSchemeFile = "2\r\n1\r\n3\r\n4\r\n5\r\n14\r\n11\r\n";
inline constexpr int kSchemeBackground = 1;
inline constexpr int kBorder = 3;
inline constexpr CellColours kText{2, 1};
inline constexpr CellColours kTitle{14, 1};
inline constexpr CellColours kMenu{11, 1};
inline constexpr CellColours kHighlight{5, 4};

// A text expected at a position.
struct Placed {
  int row;
  int col;
  std::string text;
  CellColours colours;
};

// A fixture folder holding only a TARVO.DAT with these bytes.
inline std::filesystem::path colour_dir(const std::string& name, std::string_view contents) {
  auto dir = fixture_dir(name);
  std::ofstream out(dir / "TARVO.DAT", std::ios::binary);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  return dir;
}

// The folder of the scheme above, made once.
inline const std::filesystem::path& scheme_dir() {
  static const std::filesystem::path dir = colour_dir("shell-scheme", kSchemeFile);
  return dir;
}

// Checks every cell of the screen: the cells of the placed texts hold their
// characters in their colours; every other cell is a blank on the background.
inline ::testing::AssertionResult screen_matches(const Screen& screen, const std::vector<Placed>& texts,
                                                 int background) {
  struct Want {
    bool placed = false;
    unsigned char code = ' ';
    CellColours colours{0, 0};
  };
  Want want[screen_rows][screen_cols];
  for (const Placed& p : texts) {
    for (std::size_t i = 0; i < p.text.size(); ++i) {
      const int col = p.col + static_cast<int>(i);
      if (p.row < 1 || p.row > screen_rows || col > screen_cols) {
        return ::testing::AssertionFailure() << "expected text off the screen at row " << p.row;
      }
      want[p.row - 1][col - 1] = {true, static_cast<unsigned char>(p.text[i]), p.colours};
    }
  }
  std::ostringstream faults;
  int count = 0;
  for (int r = 1; r <= screen_rows; ++r) {
    for (int c = 1; c <= screen_cols; ++c) {
      const ScreenCell& cell = screen.at(r, c);
      const Want& w = want[r - 1][c - 1];
      const bool ok = w.placed
                          ? cell.char_code == w.code && cell.fg == w.colours.fg && cell.bg == w.colours.bg
                          : cell.char_code == ' ' && cell.bg == background;
      if (!ok && ++count <= 8) {
        faults << "\n  (" << r << ", " << c << "): code " << int(cell.char_code) << " fg " << int(cell.fg)
               << " bg " << int(cell.bg) << ", expected code " << int(w.code);
        if (w.placed) faults << " fg " << w.colours.fg;
        faults << " bg " << (w.placed ? w.colours.bg : background);
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  std::ostringstream rows;
  for (int r = 1; r <= screen_rows; ++r) rows << "\n  " << r << "|" << screen.row_text(r) << "|";
  return ::testing::AssertionFailure() << count << " cells differ:" << faults.str() << rows.str();
}

}  // namespace tarvo::testing
