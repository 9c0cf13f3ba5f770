// The whole program, headless, on what a user can hand it: the first byte picks
// the screen, the rest is its input (at most kMostBytes in all).
//   0: the catalog viewer on any catalog file, ESC at a chosen pause (the
//      second byte) after as many pages;
//   1: the amount prompt of any category and unit (the second and third
//      bytes, each the cell (row - 1) * 4 + column - 1 of its grid) on any
//      typed keys (the rest), on the shipped files;
//   2: the colour file loader on any TARVO.DAT, then the main menu, the
//      conversion menu and the exit screen;
//   3: any keys from the start (the rest), on the shipped files.
// Keys are bytes: each an ordinary key (NUL none: no terminal sends it),
// except 0xE0, which makes the next byte an extended key's scan code, and
// 0xE1, which makes the next two a press (a tap, a click) on the cell of
// that row and column, each taken modulo the screen's size.
// The program must never crash, and must end only as the screens end: the exit
// screen (0), an error report (1) that names its statement, the break report
// (130), or waiting for a key when the scripted keys have run out. A catalog
// file ends no program; only a typed amount or a colour file can make a report.
// Every screen it shows must be one a front end can draw: each cell a code
// page 437 code in the palette's colours (foreground 0-15, background 0-7),
// the border 0-15, the cursor on the screen, and the print position within
// it; and every code's glyph one printable character.
//
// For speed, what is the same for every input is done once or not at all.
// The start-up of 0, 1 and 3 (the colour file of the tests, the three opening
// screens, which take any three keys alike) runs once, at initialization;
// each of their inputs then starts on a fresh console, the colours and unit
// tables as the start-up left them and the converter's result stores emptied:
// 0 at the catalog menu, 1 at the conversion menu, 3 at the main menu after
// its first three keys. Initialization checks that these give the very
// screens a whole program gives on the keys that lead there. A run of 0 or 1
// ends where its menu would return to the main menu, and its keys stop where
// the input's part ends (the ways out are fuzzed by 3); 3 takes at most
// kMostWalkKeys keys, and the catalog files that the keys of 1 and 3 lead to
// are the shipped ones with their lines cut short; 2 goes no further than
// the conversion menu (the main menu has every colour of the scheme in use
// already). A file an input needs is written only when it changes, in a
// folder of its own; the shipped files are copied once into another.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_menu.h"
#include "console/console.h"
#include "console/error_report.h"
#include "console/failure.h"
#include "console/headless_terminal.h"
#include "convert/conversion_menu.h"
#include "convert/converter_tables.h"
#include "fuzz/fuzz_support.h"
#include "pc/cp437.h"
#include "pc/shown_text.h"
#include "screen_kit/screen_context.h"
#include "shell/program.h"

namespace {

using fuzz::check;
using namespace tarvo;

constexpr std::string_view kColourFile = "7\r\n1\r\n1\r\n7\r\n0\r\n14\r\n11\r\n";

// The longest input taken: a catalog file of some pages and lines over the
// 255 characters of a field, a full entry and the walk to it.
constexpr std::size_t kMostBytes = 640;

// Every code's glyph as the front ends draw it is one printable character.
void check_glyphs() {
  for (int code = 0; code < 256; ++code) {
    const std::string& glyph = glyph_utf8(static_cast<std::uint8_t>(code));
    const std::optional<char32_t> ch = single_utf8_char(glyph);
    check(ch.has_value() && !is_hidden_character(*ch));
    check(*ch == U' ' || cp437_code(*ch) == code);
  }
}

// The bits of a cell (four bytes: code, foreground, background, blink) that
// a cell a front end can draw leaves clear: foregrounds above 15,
// backgrounds above 7, a blink flag other than 0 or 1. Eight bytes at a time.
static_assert(sizeof(ScreenCell) == 4 && offsetof(ScreenCell, char_code) == 0 &&
              offsetof(ScreenCell, fg) == 1 && offsetof(ScreenCell, bg) == 2 &&
              offsetof(ScreenCell, blink) == 3);
static_assert(sizeof(Screen::cells) == sizeof(ScreenCell) * screen_rows * screen_cols);
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t kNoCellHas = 0xFEF8F000FEF8F000;

// The cursor on the screen and the border in the palette.
void check_frame(const Screen& screen) {
  check(screen.cursor_row >= 1 && screen.cursor_row <= screen_rows);
  check(screen.cursor_col >= 1 && screen.cursor_col <= screen_cols);
  check(screen.border >= 0 && screen.border <= 15);
}

// Each cell's colours in the palette. Left out of the sanitizers and the
// coverage the fuzzer follows, as code of its own that runs for every screen
// shown.
__attribute__((no_sanitize("coverage", "address", "undefined"))) void check_cells(const Screen& screen) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&screen.cells);
  std::uint64_t found = 0;
  for (std::size_t at = 0; at < sizeof screen.cells; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    found |= word & kNoCellHas;
  }
  check(found == 0);
}

// What a front end can draw.
void check_screen(const Screen& screen) {
  check_frame(screen);
  check_cells(screen);
}

// The headless terminal, holding every screen shown to what a front end can
// draw (the cells when they changed).
class CheckedTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  void show(const Screen& screen) override {
    check_frame(screen);
    if (screen.cells_version == 0 || screen.cells_version != checked_version_) {
      check_cells(screen);
      checked_version_ = screen.cells_version;
    }
    HeadlessTerminal::show(screen);
  }

 private:
  std::uint64_t checked_version_ = 0;
};

// The folder of the inputs' files: PS&D.cat of 0, TARVO.DAT of 2.
fuzz::FileFolder& folder() {
  static fuzz::FileFolder made;
  return made;
}

// A copy of the shipped data files, never changed once made, each catalog
// file's lines cut to their first kCatalogLineStart bytes: the same pages and
// pauses, drawn in a fraction of the time (the catalog viewer is fuzzed on
// files of any lines by 0).
fuzz::FileFolder& shipped() {
  static fuzz::FileFolder made;
  return made;
}

constexpr std::size_t kCatalogLineStart = 8;

// A catalog file with each line cut to its first kCatalogLineStart bytes.
std::string cut_lines(std::string_view file) {
  std::string cut;
  for (std::size_t at = 0; at < file.size();) {
    std::size_t end = file.find("\r\n", at);
    end = end == std::string_view::npos ? file.size() : end;
    cut.append(file.substr(at, std::min(end - at, kCatalogLineStart)));
    cut.append(file.substr(end, 2));
    at = end + 2;
  }
  return cut;
}

// The shipped files with their catalog files' lines cut.
void copy_shipped_files() {
  shipped().copy_files_of(TARVO_DATA_DIR, [](const std::string& name, const std::string& bytes) {
    const bool catalog = name.size() > 4 && (name.ends_with(".cat") || name.ends_with(".CAT"));
    return catalog ? cut_lines(bytes) : bytes;
  });
}

// The program's state as the start-up of 0, 1 and 3 left it: the colours it
// read and the unit tables it set up.
ProgramState& started_state() {
  static ProgramState state;
  return state;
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
  check_screen(o.left.screen);
  check(o.left.print_row >= 0 && o.left.print_row <= screen_rows);
  check(o.left.print_col >= 1 && o.left.print_col <= screen_cols);
  return o;
}

// The whole program on the keys, start-up included, on a console and a
// state of its own.
Outcome run_whole(const KeyScript& script) {
  CheckedTerminal terminal(script.inputs());
  Console console(terminal);
  ProgramState state;
  int status = -1;
  try {
    status = run_program(console, state);
  } catch (const ScriptExhausted&) {
  }
  return outcome_of(status, console, terminal);
}

// Where a run after the start-up begins: the main menu, or the menu that a
// key of the main menu leads to.
enum class Start { main_menu, conversion_menu, catalog_menu };

// The program from a menu on the keys, after the start-up once: a fresh
// console, the state that start-up left with the result stores emptied, and
// failures and endings taken as run_program takes them. A run from the
// conversion or catalog menu ends where that menu returns to the main menu.
Outcome run_from(Start start, const KeyScript& script) {
  CheckedTerminal terminal(script.inputs());
  Console console(terminal);
  ProgramState& state = started_state();
  state.converter.results = {};
  state.converter.temperature_results = {};
  const ScreenContext ctx{console, state.colours};
  int status = -1;
  try {
    try {
      try {
        switch (start) {
          case Start::main_menu:
            main_menu(ctx, state);
            break;
          case Start::conversion_menu:
            conversion_menu(ctx, state.units, state.converter);
            break;
          case Start::catalog_menu:
            catalog_menu(ctx);
            break;
        }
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

// One key or press more.
void add_input(KeyScript& script, const Input& in) {
  if (const Key* k = std::get_if<Key>(&in)) {
    script.key(*k);
  } else {
    const CellPress& p = std::get<CellPress>(in);
    script.click(p.row, p.col);
  }
}

// The keys and presses of one script, then those of another.
KeyScript append(KeyScript first, const KeyScript& then) {
  for (const Input& in : then.inputs()) add_input(first, in);
  return first;
}

// The most keys typed at the amount prompt: enough for a full entry (255
// characters), the keys refused after it, and the edits and walks around it.
constexpr std::size_t kMostTypedKeys = 320;

// The most keys of a walk from the start: enough to reach every screen and
// work it, few enough that no input spends its time paging the same catalog
// files over and over.
constexpr std::size_t kMostWalkKeys = 48;

// The keys and presses bytes stand for, the first `most` of them.
KeyScript& add_keys(KeyScript& keys, std::string_view bytes, std::size_t most_keys) {
  const std::size_t most = keys.inputs().size() + most_keys;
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

// The keys of 0 from the catalog menu: the first catalog, then ESC after so
// many pages (the keys run out at the catalog menu).
KeyScript catalog_keys(std::uint8_t pauses) {
  KeyScript keys;
  keys.type("1").type(std::string(pauses % 8, ' '));
  keys.key(keys::escape);
  return keys;
}

// The keys of 1 from the conversion menu: into a category, onto a unit (down
// its first column, then along the row, crossing no blank cell), the keys
// typed and Enter (the keys run out where they lead).
KeyScript amount_keys(std::uint8_t category_cell, std::uint8_t unit_cell, std::string_view typed) {
  const int category = category_cell % 16;
  const int unit = unit_cell % 16;
  KeyScript keys;
  keys.key(keys::down, category / 4).key(keys::right, category % 4).key(keys::enter);
  keys.key(keys::down, unit / 4).key(keys::right, unit % 4).key(keys::enter);
  add_keys(keys, typed, kMostTypedKeys).type("\r");
  return keys;
}

// The start-up of 0, 1 and 3, once: the colour file of the tests, the opening screens.
void start_up_once() {
  copy_shipped_files();
  folder().write("TARVO.DAT", kColourFile);
  folder().enter();
  HeadlessTerminal terminal(past_the_opening_screens().inputs());
  Console console(terminal);
  start_up(console, started_state());
  check(terminal.keys_left() == 0);
  fuzz::leave_file_folder();
}

// A run from a menu ends as the whole program does on the keys that lead
// there: the same screen, console and sounds.
bool same_outcome(const Outcome& a, const Outcome& b) {
  return a.status == b.status && a.left.screen.cells == b.left.screen.cells &&
         a.left.screen.border == b.left.screen.border && a.left.print_row == b.left.print_row &&
         a.left.print_col == b.left.print_col && a.left.fg == b.left.fg && a.left.bg == b.left.bg &&
         a.left.border == b.left.border && a.sounds == b.sounds;
}

// Each start gives the screens the whole program gives: a conversion and a
// catalog page while they wait for a key, and inputs that end the program.
void check_the_menu_starts() {
  folder().write("TARVO.DAT", kColourFile);
  std::string catalog;  // of two pages, so that an ESC at its pause stays in the catalog menu
  for (int line = 0; line < 30; ++line) catalog += "A catalog line\r\n";
  folder().write("PS&D.cat", catalog);
  folder().enter();
  const KeyScript conversion = KeyScript().type("1").key(keys::down).key(keys::enter, 2).type("12.5\r");
  const KeyScript to_the_end = KeyScript().key(keys::escape, 3);
  const KeyScript to_conversions = KeyScript().type("1"), to_catalogs = KeyScript().type("2");
  struct Run {
    Start start;
    KeyScript lead, keys;  // the main menu's key to the start, the keys from there
  };
  const Run runs[] = {
      {Start::main_menu, {}, conversion},
      {Start::main_menu, {}, KeyScript().type("21")},
      {Start::main_menu, {}, append(append(to_conversions, amount_keys(6, 1, "12.5")), to_the_end)},
      {Start::main_menu, {}, append(append(to_catalogs, catalog_keys(1)), to_the_end)},
      {Start::conversion_menu, to_conversions, amount_keys(6, 1, "12.5")},
      {Start::conversion_menu, to_conversions, amount_keys(13, 0, "-40")},
      {Start::catalog_menu, to_catalogs, catalog_keys(1)},
      {Start::catalog_menu, to_catalogs, catalog_keys(0)},
  };
  for (const Run& r : runs) {
    const bool same = same_outcome(run_whole(append(append(past_the_opening_screens(), r.lead), r.keys)),
                                   run_from(r.start, r.keys));
    if (!same) std::fputs("fuzz_screens: a run from a menu no longer ends as the whole program\n", stderr);
    check(same);
  }
  fuzz::leave_file_folder();
}

}  // namespace

// Each file the program reads has a buffer of 64 KB: with AddressSanitizer's
// quarantine at its default 256 MB every read takes fresh pages of memory
// from the system. A quarantine of 16 MB still keeps the buffers of the last
// two hundred reads and more from reuse, for a use after free to be seen.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::bound_inputs(argc, argv, kMostBytes);
  check_glyphs();
  start_up_once();
  check_the_menu_starts();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  size = std::min(size, kMostBytes);
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(rest[i]); };
  const int screen = data[0] % 4;
  Outcome run;
  if (screen == 0) {
    folder().write("PS&D.cat", rest.substr(1));
    folder().enter();
    run = run_from(Start::catalog_menu, catalog_keys(byte(0)));
    check(run.status == 0 || run.status == -1);
  } else if (screen == 1) {
    shipped().enter();
    run = run_from(Start::conversion_menu, amount_keys(byte(0), byte(1), rest.substr(2)));
    check(run.status == 0 || run.status == 1 || run.status == 130 || run.status == -1);
    if (run.status == 1) check(screen_shows(run.left.screen, "Overflow in line "));
  } else if (screen == 2) {
    folder().write("TARVO.DAT", rest);
    folder().enter();
    // Every colour of the scheme is in use by the main menu; the conversion
    // menu's grid and the exit screen after it end the run.
    KeyScript keys = past_the_opening_screens();
    keys.type("1").key(keys::escape, 2);
    run = run_whole(keys);
    check(run.status == 0 || run.status == 1 || run.status == -1);
    if (run.status == 1) check(screen_shows(run.left.screen, " in line "));
  } else {
    shipped().enter();
    KeyScript keys;
    add_keys(keys, rest, 3 + kMostWalkKeys);
    if (keys.inputs().size() < 3) {
      run = run_whole(keys);
    } else {
      // The opening screens take any three inputs alike (a press there is a
      // key): the rest start at the main menu.
      KeyScript from_main_menu;
      for (std::size_t i = 3; i < keys.inputs().size(); ++i) add_input(from_main_menu, keys.inputs()[i]);
      run = run_from(Start::main_menu, from_main_menu);
    }
    check(run.status == 0 || run.status == 1 || run.status == 130 || run.status == -1);
    if (run.status == 1) check(screen_shows(run.left.screen, "Overflow in line "));
  }
  fuzz::leave_file_folder();
  return 0;
}
