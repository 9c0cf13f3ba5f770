#pragma once
// Runs the whole program headless on a key script in a directory and returns
// what was left on the screen, so screens are tested through the real flow.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/headless_terminal.h"
#include "console/screen.h"
#include "convert/converter_tables.h"

namespace tarvo::testing {

struct RunResult {
  Screen screen;         // the console's screen when the run stopped
  int exit_status = -1;  // -1 when the script ran out while the program waited
  bool script_ran_out = false;
  std::vector<HeadlessTerminal::SoundEvent> sounds;
  int print_row = 0, print_col = 0;  // the print position when the run stopped
  int fg = 0, bg = 0, border = 0;    // the current colours when the run stopped
  ConverterTables converter;         // the converter's tables and stores as the run left them

  // Row text (80 bytes, code page 437) with trailing blanks removed.
  std::string row(int r) const;
  // Number of beeps / error sounds heard.
  int beeps() const;
  int error_sounds() const;
};

// The colour file of the whole-program tests: text 7 on 1, border 1,
// highlight 0 on 7, titles 14, menus 11. Every role has its own foreground.
inline constexpr std::string_view kColourFile = "7\r\n1\r\n1\r\n7\r\n0\r\n14\r\n11\r\n";
inline constexpr int kTextFg = 7;
inline constexpr int kBackground = 1;
inline constexpr int kHighlightFg = 0;
inline constexpr int kHighlightBg = 7;
inline constexpr int kTitleFg = 14;
inline constexpr int kMenuFg = 11;

// Runs the program with the current directory set to dir (restored after).
RunResult run_tarvo(const KeyScript& script, const std::filesystem::path& dir);

// The shipped data folder (TARVO.DAT and the catalog files).
std::filesystem::path data_dir();

// A fresh empty folder for fixture files, removed when the test process ends.
std::filesystem::path fixture_dir(const std::string& name);

}  // namespace tarvo::testing
