#pragma once
// The edit buffer of one line entry: the typed text, the edit index and the
// insert mode, changed key by key with no screen. input_line draws what it changes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.h"

namespace tarvo {

// The longest entry a line may hold.
inline constexpr std::size_t max_entry_length = 255;

// The entry state of one input_line call, without its screen positions.
struct LineEntry {
  std::string text;       // 0-255 characters typed so far
  std::size_t index = 0;  // edit index, 0 to text.size()
  bool insert_mode = false;
  int start_col = 1;  // screen column of the entry's first character (1-80)
};

// What a key did to the entry.
enum class EditOutcome {
  edited,           // handled (possibly without any change)
  refused,          // nothing changed; the error sound is due
  finished,         // Enter: the entry is complete
  break_requested,  // Ctrl+C or Ctrl+Break: the break report is due
};

// The outcome of one key and the part of the entry to draw again: the
// characters from first_changed up to the longer of the old and new lengths
// (positions past the new end become blank).
struct EditResult {
  EditOutcome outcome = EditOutcome::edited;
  std::size_t first_changed = 0;
  std::size_t old_length = 0;
};

// The screen column (1-80) of an entry position: the entry runs on from row
// to row, so columns advance by one and wrap after 80.
int entry_column(const LineEntry& entry, std::size_t index);

// Applies one key to the entry: typing, Tab, Backspace, Del, the cursor keys,
// End, Ctrl+End, Esc, Ins, Enter, Ctrl+C; every key that does nothing is refused.
EditResult apply_key(LineEntry& entry, Key key);

// The one text item of a finished entry: leading blanks skipped, a quoted
// item up to the next quote (or the end), else up to a comma with trailing
// spaces removed. Nothing when anything but blanks follows the item.
std::optional<std::string> take_item(std::string_view entry);

}  // namespace tarvo
