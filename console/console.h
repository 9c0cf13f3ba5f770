#pragma once
// The text console model: 25 rows by 80 columns of cells, a print position,
// current colours, the text cursor, keys and the bell. Pure C++: it draws
// through the Terminal interface and never includes curses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/failure.h"
#include "console/screen.h"
#include "console/single.h"
#include "console/terminal.h"
#include "console/text_file.h"

namespace tarvo {

// How long one file read runs before a Ctrl+C typed meanwhile breaks into it;
// a shorter read leaves the key for the next key read or beep.
inline constexpr double long_read_seconds = 0.5;

// How long the program may read files, after it took a key or showed the
// screen, before what it has written so far is shown; a read that waits for
// its bytes shows it at once. A file that reads fast is shown a page at a
// time, at its pauses, as ever.
inline constexpr double show_while_reading_after = 0.05;

// The latest a tone may start after the key it answers arrived. A later tone
// (the answer to a backlog of keys typed or pasted faster than their tones
// sound) is neither sounded nor waited for, so the keys behind it are taken
// at once; keys typed at human speed keep every tone.
inline constexpr double tone_latest_start = 0.5;

// The console of one run of the program, which every screen draws on and
// reads keys from. It watches the reads of the files it opens (files()), so
// that no file keeps the program from its keys and signals.
class Console final : private ReadWatch {
 public:
  // A console in its start state: blank screen, colours 7, 0, 0, cursor
  // hidden, print row 0 (above row 1). A file missing from the current
  // directory is looked for in the search folders next, in order.
  explicit Console(Terminal& terminal, std::vector<std::string> search_folders = {});
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // All 25 rows blank in the current cell colours; print position 1, 1.
  void clear_screen();
  // Validates (fg 0-31, bg 0-15, border 0-15; else Illegal function call) and
  // sets the current colours; the border changes at once.
  void set_colours(int fg, int bg, int border);
  // Validates (row 1-25, column 1-80; else Illegal function call) and sets the
  // print position.
  void move_cursor(int row, int col);
  // Writes the text as one print item (the fit rule), then a line end if asked.
  void print_text(std::string_view text, bool line_end);
  // Writes number_text(v) and one blank as one print item, then a line end if asked.
  void print_number(Single v, bool line_end);
  // Writes blanks up to the column (a line end first if the print column is past it).
  void tab_to(int column);
  // Writes one character by the character rules (7 beep, 9 tab, 10/13 line
  // end, 12 clear, 28/29 cursor moves, every other code as its glyph).
  void write_char(std::uint8_t code);
  // Writes each character of the text by the character rules, without the fit rule.
  void write_text(std::string_view text);
  // Column 1 of the next row; a line end on row 24 or 25 scrolls rows 1-24.
  void line_end();
  // Writes the code as a glyph at the print position whatever the code (no
  // character rule acts) and advances, with a line end after column 80.
  void put_glyph(std::uint8_t code);
  // Sets one cell to the code in the current cell colours without moving the
  // print position; a row outside 1-25 (scrolled away or above row 1) is ignored.
  void put_cell(int row, int col, std::uint8_t code);
  // Sets the print position without validation: row 0 (above row 1) to 25,
  // column 1 to 80. For line entry, which keeps its own positions.
  void place_print_position(int row, int col);
  // How many times rows 2-24 have moved up since the console was made.
  std::uint64_t scroll_count() const { return scrolls_; }

  // Returns at once: "" when no key waits, one character for an ordinary key,
  // NUL and the scan code for an extended key. A press waiting is passed over.
  std::string poll_key();
  // Blocks until a key arrives (what a loop over poll_key amounts to, without
  // busy waiting) and returns it whole. A press that comes first stands for
  // the keys `meaning` gives it, which are taken next, before anything that
  // came after the press; a press that means nothing (or where no meaning is
  // given) is passed over without a sound.
  Key await_key(const PressMeaning& meaning = {});
  // Blocks for a key as await_key does and returns one character: the code of
  // an ordinary key, 0 for an extended key (whose scan code is dropped).
  std::uint8_t wait_key(const PressMeaning& meaning = {});

  // Where the program's files are opened: the search folders, and this
  // console as the watch of their reads.
  const FileAccess& files() const { return files_; }

  // A file read begins: the time is noted for file_read_goes_on.
  void file_read_begins();
  // While a file read runs: takes in the terminal's input; ends the program
  // (status 130, the screen as last shown) after an ending signal or when the
  // terminal has gone, and with the break report when a Ctrl+C waits once the
  // read has run long_read_seconds. Shows the screen when reading has gone
  // on for show_while_reading_after.
  void file_read_goes_on();
  // A file read waits for its bytes: the screen is shown.
  void file_read_waits();

  // Starts the bell tone (after any tone still sounding) unless it would
  // start more than tone_latest_start after the last key read arrived; a
  // Ctrl+Break or Ctrl+C typed and not yet read ends the program with the
  // break report, whether the tone sounds or not.
  void beep();
  // The two-tone error sound of line entry, after any tone still sounding,
  // unless it would start too late in the same way.
  void error_sound();

  // Shows the text cursor, at the print position, in the given shape.
  void show_cursor(CursorShape shape);
  void hide_cursor();

  // Ends the program: a line end, the text cursor shown at the print position,
  // the screen kept as it is; throws ProgramEnd{exit_status}.
  [[noreturn]] void end_program(int exit_status);

  // Sends the screen to the terminal (done before every blocking key read
  // and at the end of the program).
  void refresh();

  const Screen& screen() const { return screen_; }
  int print_row() const { return print_row_; }
  int print_col() const { return print_col_; }
  int fg() const { return cur_fg_; }
  int bg() const { return cur_bg_; }
  int border() const { return cur_border_; }
  Terminal& terminal() { return terminal_; }

 private:
  void read_begins() override { file_read_begins(); }
  void read_goes_on() override { file_read_goes_on(); }
  void read_waits() override { file_read_waits(); }
  std::optional<InputEvent> next_input(bool wait_for_it, const PressMeaning& meaning);
  void wait_for_tone();
  bool tone_too_late();
  ScreenCell blank_cell() const;
  void scroll_up();

  Terminal& terminal_;
  Screen screen_;
  bool cells_changed_ = true;  // cells changed since they were last shown
  int print_row_ = 0;
  int print_col_ = 1;
  int cur_fg_ = 7;
  int cur_bg_ = 0;
  int cur_border_ = 0;
  double tone_end_ = 0;
  // The keys the press taken last stands for, from next_of_press_ on not
  // yet taken: they come before the terminal's input, arrived with the press.
  std::vector<Key> keys_of_press_;
  std::size_t next_of_press_ = 0;
  std::optional<double> press_arrival_;
  std::optional<double> key_arrival_;  // when the key (or press) read last arrived
  double read_began_ = 0;
  // When the program began to read files with nothing shown since it took
  // its last key; none while it has not.
  std::optional<double> reading_since_;
  std::uint64_t scrolls_ = 0;
  // The version the cells were given when last shown with changes: a
  // terminal shows one console's screens, so each console counts its own.
  std::uint64_t cells_versions_ = 0;
  FileAccess files_;
};

// The nearest whole number, halves away from zero; Overflow (6) outside
// -32768 to 32767.
int round_to_whole(Single x);

}  // namespace tarvo
