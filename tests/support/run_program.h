#pragma once
// Runs the whole program headless on a key script in a directory and returns
// what was left on the screen, so screens are tested through the real flow.

#include <filesystem>
#include <string>
#include <vector>

#include "console/headless_terminal.h"
#include "console/screen.h"

namespace tarvo::testing {

struct RunResult {
  Screen screen;        // the console's screen when the run stopped
  int exit_status = -1; // -1 when the script ran out while the program waited
  bool script_ran_out = false;
  std::vector<HeadlessTerminal::SoundEvent> sounds;
  int print_row = 0, print_col = 0;  // the print position when the run stopped
  int fg = 0, bg = 0, border = 0;    // the current colours when the run stopped

  // Row text (80 bytes, code page 437) with trailing blanks removed.
  std::string row(int r) const;
  // Number of beeps / error sounds heard.
  int beeps() const;
  int error_sounds() const;
};

// Runs the program with the current directory set to dir (restored after).
RunResult run_tarvo(const KeyScript& script, const std::filesystem::path& dir);

// The shipped data folder (TARVO.DAT and the catalog files).
std::filesystem::path data_dir();

// A fresh empty folder for fixture files, removed when the test process ends.
std::filesystem::path fixture_dir(const std::string& name);

}  // namespace tarvo::testing
