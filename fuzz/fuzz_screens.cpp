// The whole program, headless, on what a user can hand it: the first byte picks
// the screen, the rest is its input.
//   0: the catalog viewer on any catalog file, ESC at a chosen pause (the
//      second byte) after as many pages;
//   1: the amount prompt of any category and unit (the second and third
//      bytes) on any typed amount (the rest, each byte a key);
//   2: the colour file loader on any TARVO.DAT, then every menu.
// The program must never crash, and must end only as the screens end: the exit
// screen (0), an error report (1) that names its statement, the break report
// (130), or waiting for a key when the scripted keys have run out. A catalog
// file ends no program; only a typed amount or a colour file can make a report.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/headless_terminal.h"
#include "fuzz/fuzz_support.h"
#include "shell/program.h"

namespace {

using fuzz::check;
using namespace tarvo;

constexpr std::string_view kColourFile = "7\r\n1\r\n1\r\n7\r\n0\r\n14\r\n11\r\n";

// The rows of the screen the program left, as text.
bool screen_shows(const Screen& screen, std::string_view text) {
  for (int r = 1; r <= screen_rows; ++r) {
    if (screen.row_text(r).find(text) != std::string::npos) return true;
  }
  return false;
}

// Runs the program on the keys; the exit status, or -1 when the keys ran out.
int run(const KeyScript& script) {
  HeadlessTerminal terminal(script.keys());
  try {
    return run_program(terminal);
  } catch (const ScriptExhausted&) {
    return -1;
  }
}

KeyScript past_the_opening_screens() { return KeyScript().type("   "); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::make_file_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  fuzz::enter_file_folder();
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const int screen = data[0] % 3;
  int status = -1;
  if (screen == 0) {
    fuzz::write_file("TARVO.DAT", kColourFile);
    fuzz::write_file("PS&D.cat", rest.substr(1));
    KeyScript keys = past_the_opening_screens();
    keys.type("21").type(std::string(static_cast<unsigned char>(rest[0]) % 8, ' '));
    keys.key(keys::escape, 3);
    status = run(keys);
    check(status == 0 || status == -1);
  } else if (screen == 1) {
    fuzz::write_file("TARVO.DAT", kColourFile);
    const int category = static_cast<unsigned char>(rest[0]) % 16;
    const int unit = static_cast<unsigned char>(rest[1]) % 16;
    KeyScript keys = past_the_opening_screens();
    keys.type("1").key(keys::right, category % 4).key(keys::down, category / 4).key(keys::enter);
    keys.key(keys::right, unit % 4).key(keys::down, unit / 4).key(keys::enter);
    for (char c : rest.substr(2)) {
      if (c != 0) keys.type(std::string(1, c));
    }
    keys.type("\r").key(keys::escape, 3);
    status = run(keys);
    check(status == 0 || status == 1 || status == 130 || status == -1);
    if (status == 1) check(screen_shows(last_console_state().screen, "Overflow in line "));
  } else {
    fuzz::write_file("TARVO.DAT", rest);
    KeyScript keys = past_the_opening_screens();
    keys.type("1").key(keys::escape).type("2").key(keys::escape).type("3   ").key(keys::escape, 2);
    status = run(keys);
    check(status == 0 || status == 1 || status == -1);
    if (status == 1) check(screen_shows(last_console_state().screen, " in line "));
  }
  const ConsoleState& left = last_console_state();
  check(left.print_row >= 0 && left.print_row <= screen_rows);
  check(left.print_col >= 1 && left.print_col <= screen_cols);
  fuzz::leave_file_folder();
  return 0;
}
