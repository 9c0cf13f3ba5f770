// The whole program, headless, on what a user can hand it: the first byte picks
// the screen, the rest is its input.
//   0: the catalog viewer on any catalog file, ESC at a chosen pause (the
//      second byte) after as many pages;
//   1: the amount prompt of any category and unit (the second and third
//      bytes, each the cell (row - 1) * 4 + column - 1 of its grid) on any
//      typed keys (the rest), on the shipped files;
//   2: the colour file loader on any TARVO.DAT, then every menu;
//   3: any keys from the start (the rest), on the shipped files.
// Keys are bytes: each an ordinary key (NUL none: no terminal sends it),
// except 0xE0, which makes the next byte an extended key's scan code, and
// 0xE1, which makes the next two a press (a tap, a click) on the cell of
// that row and column, each taken modulo the screen's size.
// The program must never crash, and must end only as the screens end: the exit
// screen (0), an error report (1) that names its statement, the break report
// (130), or waiting for a key when the scripted keys have run out. A catalog
// file ends no program; only a typed amount or a colour file can make a report.
//
// For speed, what is the same for every input is done once or not at all.
// The start-up of 0 and 1 (the colour file of the tests, the three opening
// screens) runs at initialization; each of their inputs then starts at the
// main menu on a fresh console, the colours and unit tables as the start-up
// left them and the converter's result stores emptied, which initialization
// checks to give the very screens a whole program gives. Their keys stop where
// the input's part ends, without the menus and the exit screen that ESC would
// draw after it (the ways out are fuzzed by 3). A file an input needs is
// written only when it changes, in a folder of its own; the shipped files,
// among which the keys of 1 and 3 lead, are copied once into another.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/error_report.h"
#include "console/failure.h"
#include "console/headless_terminal.h"
#include "convert/converter_tables.h"
#include "fuzz/fuzz_support.h"
#include "screen_kit/screen_context.h"
#include "shell/program.h"

namespace {

using fuzz::check;
using namespace tarvo;

constexpr std::string_view kColourFile = "7\r\n1\r\n1\r\n7\r\n0\r\n14\r\n11\r\n";

// The folder of the inputs' files: PS&D.cat of 0, TARVO.DAT of 2.
fuzz::FileFolder& folder() {
  static fuzz::FileFolder made;
  return made;
}

// A copy of the shipped data files, never changed.
fuzz::FileFolder& shipped() {
  static fuzz::FileFolder made;
  return made;
}

// The colours the start-up of 0 and 1 reads.
ColourScheme& started_colours() {
  static ColourScheme colours;
  return colours;
}

// The rows of the screen the program left, as text.
bool screen_shows(const Screen& screen, std::string_view text) {
  for (int r = 1; r <= screen_rows; ++r) {
    if (screen.row_text(r).find(text) != std::string::npos) return true;
  }
  return false;
}

// What a console looked like when its run stopped.
struct ConsoleLeft {
  Screen screen;
  int print_row = 0, print_col = 1;
  int fg = 7, bg = 0, border = 0;
};

// What a run left: its exit status (-1 when the keys ran out) and its console.
struct Outcome {
  int status = -1;
  ConsoleLeft left;
  std::vector<Sound> sounds;
};

Outcome outcome_of(int status, const Console& console, const HeadlessTerminal& terminal) {
  Outcome o{status,
            {console.screen(), console.print_row(), console.print_col(), console.fg(), console.bg(),
             console.border()},
            {}};
  for (const auto& e : terminal.sounds()) o.sounds.push_back(e.sound);
  return o;
}

// The whole program on the keys, start-up included.
Outcome run_whole(const KeyScript& script) {
  HeadlessTerminal terminal(script.inputs());
  Console console(terminal);
  ProgramState state;
  int status = -1;
  try {
    status = run_program(console, state);
  } catch (const ScriptExhausted&) {
  }
  return outcome_of(status, console, terminal);
}

// The program from its main menu on the keys, after the start-up of 0 and 1:
// a fresh console, the state that start-up left, the result stores emptied,
// and failures and endings taken as run_program takes them.
Outcome run_from_main_menu(const KeyScript& script) {
  HeadlessTerminal terminal(script.inputs());
  Console console(terminal);
  ProgramState state;
  int status = -1;
  try {
    state.colours = started_colours();
    unit_table_setup(state.units, state.converter);
    try {
      try {
        main_menu(ScreenContext{console, state.colours}, state);
      } catch (const Failure& f) {
        report_error(console, f.code, f.statement);
      }
    } catch (const ProgramEnd& e) {
      status = e.exit_status;
    }
  } catch (const ScriptExhausted&) {
  }
  return outcome_of(status, console, terminal);
}

KeyScript past_the_opening_screens() { return KeyScript().type("   "); }

// The keys and presses of one script, then those of another.
KeyScript append(KeyScript first, const KeyScript& then) {
  for (const Input& in : then.inputs()) {
    if (const Key* k = std::get_if<Key>(&in)) {
      first.key(*k);
    } else {
      first.click(std::get<CellPress>(in).row, std::get<CellPress>(in).col);
    }
  }
  return first;
}

// The most keys an input types: enough for a full entry (255 characters) and
// the walks around it, few enough that no input spends its time paging the
// same catalog files hundreds of times over.
constexpr std::size_t kMostKeys = 512;

// The keys and presses bytes stand for, the first kMostKeys of them.
KeyScript& add_keys(KeyScript& keys, std::string_view bytes) {
  const std::size_t most = keys.inputs().size() + kMostKeys;
  for (std::size_t i = 0; i < bytes.size() && keys.inputs().size() < most; ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (b == 0xE0 && i + 1 < bytes.size()) {
      keys.key(keys::extended(static_cast<std::uint8_t>(bytes[++i])));
    } else if (b == 0xE1 && i + 2 < bytes.size()) {
      const int row = static_cast<std::uint8_t>(bytes[i + 1]) % screen_rows + 1;
      const int col = static_cast<std::uint8_t>(bytes[i + 2]) % screen_cols + 1;
      keys.click(row, col);
      i += 2;
    } else if (b != 0) {
      keys.key(keys::ordinary(b));
    }
  }
  return keys;
}

// The keys of 0 after the opening screens: the first catalog, then ESC after
// so many pages (the keys run out at the catalog menu).
KeyScript catalog_keys(std::uint8_t pauses) {
  KeyScript keys;
  keys.type("21").type(std::string(pauses % 8, ' '));
  keys.key(keys::escape);
  return keys;
}

// The keys of 1 after the opening screens: into a category, onto a unit (down
// its first column, then along the row, crossing no blank cell), the keys
// typed and Enter (the keys run out where they lead).
KeyScript amount_keys(std::uint8_t category_cell, std::uint8_t unit_cell, std::string_view typed) {
  const int category = category_cell % 16;
  const int unit = unit_cell % 16;
  KeyScript keys;
  keys.type("1").key(keys::down, category / 4).key(keys::right, category % 4).key(keys::enter);
  keys.key(keys::down, unit / 4).key(keys::right, unit % 4).key(keys::enter);
  add_keys(keys, typed).type("\r");
  return keys;
}

// The start-up of 0 and 1, once: the colour file of the tests, the opening screens.
void start_up_once() {
  shipped().copy_files_of(TARVO_DATA_DIR);
  folder().write("TARVO.DAT", kColourFile);
  folder().enter();
  HeadlessTerminal terminal(past_the_opening_screens().keys());
  Console console(terminal);
  ProgramState state;
  start_up(console, state);
  started_colours() = state.colours;
  check(terminal.keys_left() == 0);
  fuzz::leave_file_folder();
}

// Both ways of running leave the same screen: a conversion and a catalog page
// while they wait for a key, and both screens' inputs ended.
void check_the_main_menu_start() {
  folder().write("TARVO.DAT", kColourFile);
  folder().write("PS&D.cat", "A catalog line\r\n");
  folder().enter();
  const KeyScript conversion = KeyScript().type("1").key(keys::down).key(keys::enter, 2).type("12.5\r");
  const KeyScript to_the_end = KeyScript().key(keys::escape, 3);
  for (const KeyScript& keys :
       {conversion, KeyScript().type("21"), amount_keys(6, 1, "12.5"), catalog_keys(1),
        append(amount_keys(6, 1, "12.5"), to_the_end), append(catalog_keys(1), to_the_end)}) {
    const Outcome a = run_whole(append(past_the_opening_screens(), keys));
    const Outcome b = run_from_main_menu(keys);
    const bool same = a.status == b.status && a.left.screen.cells == b.left.screen.cells &&
                      a.left.screen.border == b.left.screen.border && a.left.print_row == b.left.print_row &&
                      a.left.print_col == b.left.print_col && a.left.fg == b.left.fg &&
                      a.left.bg == b.left.bg && a.left.border == b.left.border && a.sounds == b.sounds;
    if (!same)
      std::fputs("fuzz_screens: a run from the main menu no longer ends as the whole program\n", stderr);
    check(same);
  }
  fuzz::leave_file_folder();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  start_up_once();
  check_the_main_menu_start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(rest[i]); };
  const int screen = data[0] % 4;
  Outcome run;
  if (screen == 0) {
    folder().write("PS&D.cat", rest.substr(1));
    folder().enter();
    run = run_from_main_menu(catalog_keys(byte(0)));
    check(run.status == 0 || run.status == -1);
  } else if (screen == 1) {
    shipped().enter();
    run = run_from_main_menu(amount_keys(byte(0), byte(1), rest.substr(2)));
    check(run.status == 0 || run.status == 1 || run.status == 130 || run.status == -1);
    if (run.status == 1) check(screen_shows(run.left.screen, "Overflow in line "));
  } else if (screen == 2) {
    folder().write("TARVO.DAT", rest);
    folder().enter();
    KeyScript keys = past_the_opening_screens();
    keys.type("1").key(keys::escape).type("2").key(keys::escape).type("3   ").key(keys::escape, 2);
    run = run_whole(keys);
    check(run.status == 0 || run.status == 1 || run.status == -1);
    if (run.status == 1) check(screen_shows(run.left.screen, " in line "));
  } else {
    shipped().enter();
    KeyScript keys;
    run = run_whole(add_keys(keys, rest));
    check(run.status == 0 || run.status == 1 || run.status == 130 || run.status == -1);
    if (run.status == 1) check(screen_shows(run.left.screen, "Overflow in line "));
  }
  check(run.left.print_row >= 0 && run.left.print_row <= screen_rows);
  check(run.left.print_col >= 1 && run.left.print_col <= screen_cols);
  fuzz::leave_file_folder();
  return 0;
}
