// Random key sequences through line entry: input_line must never crash, hang,
// hand out more than 255 characters or write outside the 80x25 screen, and
// the edit buffer must keep its index within its text.
//
// Input bytes (at most kMostBytes): the first picks the start row (0 = above
// row 1, else 1-25), the second the start column, the third the prompt length
// (0-15); then the prompt; then the keys, each byte an ordinary key except
// 0xE0, which makes the next byte an extended key's scan code.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless_terminal.h"
#include "console/line_editor.h"
#include "console/line_entry.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace tarvo;
using fuzz::check;

// The longest input taken: room for a full entry (255 characters), the keys
// refused after it and edits all over it; longer ones only cost more.
constexpr std::size_t kMostBytes = 1024;

void check_screen(const Console& console, const Screen& shown) {
  check(console.print_row() >= 0 && console.print_row() <= screen_rows);
  check(console.print_col() >= 1 && console.print_col() <= screen_cols);
  check(shown.cursor_row >= 1 && shown.cursor_row <= screen_rows);
  check(shown.cursor_col >= 1 && shown.cursor_col <= screen_cols);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::bound_inputs(argc, argv, kMostBytes);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  size = std::min(size, kMostBytes);
  const int start_row = data[0] % 26;
  const int start_col = data[1] % 80 + 1;
  std::size_t at = 3;
  const std::size_t prompt_length = std::min<std::size_t>(data[2] % 16, size - at);
  const std::string prompt(reinterpret_cast<const char*>(data + at), prompt_length);
  at += prompt_length;

  std::vector<Key> keys;
  for (; at < size; ++at) {
    if (data[at] == 0xE0 && at + 1 < size) {
      keys.push_back(keys::extended(data[++at]));
    } else {
      keys.push_back(keys::ordinary(data[at]));
    }
  }

  // The edit buffer alone.
  LineEntry entry;
  entry.start_col = start_col;
  for (const Key& k : keys) {
    const EditResult r = apply_key(entry, k);
    check(entry.text.size() <= max_entry_length);
    check(entry.index <= entry.text.size());
    check(r.first_changed <= std::max(r.old_length, entry.text.size()));
    if (r.outcome == EditOutcome::finished || r.outcome == EditOutcome::break_requested) {
      entry = LineEntry{};
      entry.start_col = 1;
    }
  }

  // The same keys through input_line on a console.
  HeadlessTerminal terminal(keys);
  Console console(terminal);
  if (start_row > 0) {
    console.clear_screen();
    console.move_cursor(start_row, start_col);
  } else {
    console.place_print_position(0, start_col);
  }
  try {
    for (;;) {
      const std::string item = input_line(console, prompt);
      check(item.size() <= max_entry_length);
      check(!console.screen().cursor_shown);
      check_screen(console, terminal.last_shown());
    }
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnd& end) {
    check(end.exit_status == 130);
  }
  check_screen(console, terminal.last_shown());
  return 0;
}
