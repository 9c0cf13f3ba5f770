#pragma once
// A console on a headless terminal, and small helpers to read its screen and catch what ends an operation.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/headless_terminal.h"

namespace tarvo::testing {

// Row text with trailing blanks removed.
inline std::string trimmed_row(const Screen& screen, int row) {
  std::string text = screen.row_text(row);
  const auto last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

// The error code an operation fails with, or nothing when it does not fail.
inline std::optional<ErrorCode> failure_code(const std::function<void()>& op) {
  try {
    op();
  } catch (const Failure& f) {
    return f.code;
  }
  return std::nullopt;
}

// The exit status an operation ends the program with, or nothing.
inline std::optional<int> end_status(const std::function<void()>& op) {
  try {
    op();
  } catch (const ProgramEnd& e) {
    return e.exit_status;
  }
  return std::nullopt;
}

class ConsoleTest : public ::testing::Test {
 protected:
  HeadlessTerminal terminal;
  Console console{terminal};

  const Screen& screen() const { return console.screen(); }
  std::string row(int r) const { return trimmed_row(console.screen(), r); }
  const ScreenCell& cell(int r, int c) const { return console.screen().at(r, c); }
  // Fills rows 1-25 with "row N" so a scroll shows which rows moved.
  void label_rows() {
    for (int r = 1; r <= 25; ++r) {
      console.move_cursor(r, 1);
      console.write_text("row " + std::to_string(r));
    }
  }
  void type(const KeyScript& script) { terminal.add_keys(script.keys()); }
  int count_sounds(Sound s) const {
    int n = 0;
    for (const auto& e : terminal.sounds()) n += e.sound == s;
    return n;
  }
};

}  // namespace tarvo::testing
