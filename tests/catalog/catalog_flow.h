#pragma once
// Helpers for running the catalog browser through the real program: folders
// holding the colour file and catalog files, key scripts that reach the
// catalog menu, and readers of rows and colours.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/catalog_menu.h"
#include "console/headless_terminal.h"
#include "console/terminal.h"
#include "tests/support/run_program.h"

namespace tarvo::testing {

inline constexpr std::string_view kMenuPrompt =
    "Enter an option number for program descriptions or an <ESC> to exit =>> ";
inline constexpr std::string_view kPausePrompt = "Press any key to continue or an <ESC> to exit =>> ";
inline constexpr std::string_view kMenuHeading = "        TARVO/QUILLBARROW   Engineering Software";

// Writes bytes as the whole content of a file.
inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

// A fresh folder with the colour file and the given files (name, bytes).
inline std::filesystem::path catalog_dir(const std::string& name,
                                         const std::vector<std::pair<std::string, std::string>>& files = {}) {
  auto dir = fixture_dir("catalog-" + name);
  write_bytes(dir / "TARVO.DAT", kColourFile);
  for (const auto& [file, bytes] : files) write_bytes(dir / file, bytes);
  return dir;
}

// Past the three opening screens and into the catalog menu.
inline KeyScript to_catalog_menu() {
  KeyScript s;
  s.type("   ");
  s.type("2");
  return s;
}

// Into the catalog menu, then the given keys.
inline KeyScript catalog_keys(std::string_view keys_typed) {
  KeyScript s = to_catalog_menu();
  s.type(keys_typed);
  return s;
}

// Lines "<prefix> 1" to "<prefix> n", each with CR LF.
inline std::string numbered_lines(int n, const std::string& prefix = "line") {
  std::string text;
  for (int i = 1; i <= n; ++i) text += prefix + " " + std::to_string(i) + "\r\n";
  return text;
}

// True when the run stopped at the catalog menu's prompt, the menu drawn.
inline bool at_catalog_menu(const RunResult& r) {
  return r.script_ran_out && r.row(2) == std::string(14, ' ') + std::string(kMenuHeading) &&
         r.row(23) == std::string(kMenuPrompt.substr(0, kMenuPrompt.size() - 1)) && r.print_row == 23 &&
         r.print_col == 73;
}

// True when the run stopped at a catalog pause.
inline bool at_pause(const RunResult& r) {
  return r.script_ran_out &&
         r.row(24) ==
             std::string(10 - 1, ' ') + std::string(kPausePrompt.substr(0, kPausePrompt.size() - 1)) &&
         r.print_row == 24 && r.print_col == 60;
}

// True when every cell of a run of columns has the given colours.
inline bool cells_coloured(const RunResult& r, int row, int col, int length, int fg, int bg) {
  for (int c = col; c < col + length; ++c) {
    const ScreenCell& cell = r.screen.at(row, c);
    if (cell.fg != fg || cell.bg != bg) return false;
  }
  return true;
}

// The codes of a row from a column on, as bytes.
inline std::string cells_from(const RunResult& r, int row, int col, std::size_t length) {
  return r.screen.row_text(row).substr(static_cast<std::size_t>(col - 1), length);
}

}  // namespace tarvo::testing
