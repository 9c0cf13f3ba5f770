#include "console/console.h"

#include <algorithm>
#include <cmath>

#include "console/error_report.h"
#include "console/number_text.h"

namespace tarvo {

namespace {

// The first and last rows that scroll; row 25 stays where it is.
constexpr int first_scroll_row = 1;
constexpr int last_scroll_row = 24;

}  // namespace

Console::Console(Terminal& terminal, std::vector<std::string> search_folders)
    : terminal_(terminal), files_{std::move(search_folders), this} {
  screen_.border = cur_border_;
}

ScreenCell Console::blank_cell() const {
  ScreenCell cell;
  cell.char_code = 32;
  cell.fg = static_cast<std::uint8_t>(cur_fg_ % 16);
  cell.bg = static_cast<std::uint8_t>(cur_bg_ % 8);
  cell.blink = cur_fg_ >= 16;
  return cell;
}

void Console::clear_screen() {
  const ScreenCell blank = blank_cell();
  for (auto& row : screen_.cells) row.fill(blank);
  cells_changed_ = true;
  print_row_ = 1;
  print_col_ = 1;
}

void Console::set_colours(int fg, int bg, int border) {
  // Each number is first taken as a byte (0-255), then checked against its own range.
  auto in_range = [](int v, int high) { return v >= 0 && v <= 255 && v <= high; };
  if (!in_range(fg, 31) || !in_range(bg, 15) || !in_range(border, 15)) {
    raise_failure(ErrorCode::illegal_function_call);
  }
  cur_fg_ = fg;
  cur_bg_ = bg;
  cur_border_ = border;
  screen_.border = border;
}

void Console::move_cursor(int row, int col) {
  if (row < 1 || row > screen_rows || col < 1 || col > screen_cols) {
    raise_failure(ErrorCode::illegal_function_call);
  }
  print_row_ = row;
  print_col_ = col;
}

void Console::print_text(std::string_view text, bool end_line) {
  // The fit rule: an item that does not fit the rest of a used row starts on the next one.
  if (static_cast<long>(text.size()) > 81 - print_col_ && print_col_ != 1) line_end();
  write_text(text);
  if (end_line) line_end();
}

void Console::print_number(Single v, bool end_line) { print_text(number_text(v) + " ", end_line); }

void Console::tab_to(int column) {
  const int target = column >= 1 ? (column - 1) % screen_cols + 1 : 1;
  int blanks;
  if (print_col_ > target) {
    line_end();
    blanks = target - 1;
  } else {
    blanks = target - print_col_;
  }
  for (int i = 0; i < blanks; ++i) put_glyph(32);
}

void Console::write_char(std::uint8_t code) {
  switch (code) {
    case 10:
    case 13:
      line_end();
      return;
    case 7:
      beep();
      return;
    case 9:
      // At least one blank, then on to the next column 1, 9, 17, ...
      do {
        put_glyph(32);
      } while ((print_col_ - 1) % 8 != 0);
      return;
    case 12:
      clear_screen();
      return;
    case 28:
      // One column right as if a character had been written.
      if (++print_col_ > screen_cols) line_end();
      return;
    case 29:
      if (print_col_ > 1) {
        --print_col_;
      } else if (print_row_ > 1) {
        --print_row_;
        print_col_ = screen_cols;
      }
      return;
    default:
      put_glyph(code);
      return;
  }
}

void Console::write_text(std::string_view text) {
  for (char c : text) write_char(static_cast<std::uint8_t>(c));
}

void Console::put_glyph(std::uint8_t code) {
  // A character written above row 1 (print row 0) is lost; the column still advances.
  put_cell(print_row_, print_col_, code);
  if (++print_col_ > screen_cols) line_end();
}

void Console::put_cell(int row, int col, std::uint8_t code) {
  if (row < 1 || row > screen_rows) return;
  ScreenCell cell = blank_cell();
  cell.char_code = code;
  screen_.at(row, col) = cell;
  cells_changed_ = true;
}

void Console::place_print_position(int row, int col) {
  print_row_ = std::clamp(row, 0, screen_rows);
  print_col_ = std::clamp(col, 1, screen_cols);
}

void Console::line_end() {
  if (print_row_ == last_scroll_row || print_row_ == screen_rows) {
    scroll_up();
    print_row_ = last_scroll_row;
  } else {
    ++print_row_;
  }
  print_col_ = 1;
}

// Rows 2-24 move up one row (row 1's content is lost); row 24 becomes blank
// in the current cell colours; row 25 is not touched.
void Console::scroll_up() {
  auto& cells = screen_.cells;
  std::copy(cells.begin() + first_scroll_row, cells.begin() + last_scroll_row,
            cells.begin() + first_scroll_row - 1);
  cells[last_scroll_row - 1].fill(blank_cell());
  cells_changed_ = true;
  ++scrolls_;
}

std::optional<InputEvent> Console::next_input(bool wait_for_it, const PressMeaning& meaning) {
  std::optional<InputEvent> e;
  if (next_of_press_ < keys_of_press_.size()) {
    // The keys of a press are taken without waiting for the terminal, but an
    // ending signal or the terminal's end still comes before each.
    if (terminal_.interrupted()) throw ProgramEnd{exit_break};
    e = InputEvent{keys_of_press_[next_of_press_++], press_arrival_};
  } else {
    refresh();
    do {
      e = terminal_.read_input(wait_for_it, meaning);
    } while (wait_for_it && !e);
  }
  if (e) {
    key_arrival_ = e->arrived ? *e->arrived : terminal_.now();
    reading_since_.reset();
  }
  return e;
}

void Console::file_read_begins() {
  read_began_ = terminal_.now();
  if (!reading_since_) reading_since_ = read_began_;
}

void Console::file_read_goes_on() {
  if (terminal_.interrupted()) throw ProgramEnd{exit_break};  // a signal's status is a break's
  const double now = terminal_.now();
  if (!reading_since_) {
    reading_since_ = now;
  } else if (now - *reading_since_ >= show_while_reading_after) {
    refresh();
    reading_since_ = now;
  }
  if (now - read_began_ < long_read_seconds) return;
  if (terminal_.break_waiting()) report_break(*this);
}

void Console::file_read_waits() {
  refresh();
  reading_since_ = terminal_.now();
}

std::string Console::poll_key() {
  for (;;) {
    const std::optional<InputEvent> e = next_input(false, {});
    if (!e) return {};
    const Key* k = e->key();
    if (k == nullptr) continue;
    if (k->extended) return std::string{'\0', static_cast<char>(k->code)};
    return std::string(1, static_cast<char>(k->code));
  }
}

Key Console::await_key(const PressMeaning& meaning) {
  for (;;) {
    const InputEvent e = *next_input(true, meaning);
    if (const Key* k = e.key()) return *k;
    if (!meaning) continue;
    // The press's keys come next, each as if typed when the press came.
    keys_of_press_ = meaning(*e.press()).keys;
    next_of_press_ = 0;
    press_arrival_ = e.arrived;
  }
}

std::uint8_t Console::wait_key(const PressMeaning& meaning) {
  const Key k = await_key(meaning);
  return k.extended ? 0 : k.code;
}

void Console::wait_for_tone() {
  if (terminal_.now() < tone_end_) terminal_.wait_until(tone_end_);
}

// A tone that would start more than tone_latest_start after the key it
// answers arrived. Before the first key every tone sounds.
bool Console::tone_too_late() {
  if (!key_arrival_) return false;
  // The tone still sounding ends too late already: no need to read the clock
  // (a long paste refuses keys by the thousand).
  if (tone_end_ - *key_arrival_ > tone_latest_start) return true;
  const double start = std::max(terminal_.now(), tone_end_);
  return start - *key_arrival_ > tone_latest_start;
}

void Console::beep() {
  // The tone still sounding is waited for first, so a Ctrl+C typed during
  // that wait also counts as waiting at this beep.
  const bool sounds = !tone_too_late();
  if (sounds) wait_for_tone();
  if (terminal_.break_waiting()) report_break(*this);
  if (!sounds) return;
  terminal_.sound(Sound::beep);
  tone_end_ = terminal_.now() + sound_seconds(Sound::beep);
}

void Console::error_sound() {
  if (tone_too_late()) return;
  wait_for_tone();
  terminal_.sound(Sound::error);
  tone_end_ = terminal_.now() + sound_seconds(Sound::error);
}

void Console::show_cursor(CursorShape shape) {
  screen_.cursor_shown = true;
  screen_.cursor_shape = shape;
  screen_.cursor_row = std::clamp(print_row_, 1, screen_rows);
  screen_.cursor_col = std::clamp(print_col_, 1, screen_cols);
}

void Console::hide_cursor() { screen_.cursor_shown = false; }

void Console::end_program(int exit_status) {
  line_end();
  show_cursor(CursorShape::underline);
  refresh();
  throw ProgramEnd{exit_status};
}

void Console::refresh() {
  if (cells_changed_) {
    screen_.cells_version = ++cells_versions_;
    cells_changed_ = false;
  }
  terminal_.show(screen_);
  reading_since_.reset();
}

int round_to_whole(Single x) {
  // Every single is a double exactly; std::round takes halves away from zero.
  const double r = std::round(x.to_double());
  if (r < -32768.0 || r > 32767.0) raise_failure(ErrorCode::overflow);
  return static_cast<int>(r);
}

}  // namespace tarvo
