#include "console/line_editor.h"

#include <algorithm>

namespace tarvo {

namespace {

// The editing keys, whether they arrive as a control code or an extended key.
enum class Edit {
  type,  // the character is typed
  tab,
  backspace,
  del,
  left,
  right,
  end,
  clear_to_end,
  escape,
  toggle_insert,
  enter,
  break_key,
  refuse,
};

struct KeyEdit {
  std::uint8_t code;
  Edit edit;
};

// Ordinary codes with an editing meaning; every code not listed is typed.
constexpr KeyEdit ordinary_edits[] = {
    {3, Edit::break_key},
    {5, Edit::clear_to_end},
    {8, Edit::backspace},
    {9, Edit::tab},
    {13, Edit::enter},
    {14, Edit::end},
    {18, Edit::toggle_insert},
    {27, Edit::escape},
    {28, Edit::right},
    {29, Edit::left},
    {127, Edit::del},
    // Up, Down, Home, Ctrl+Home, Ctrl+Left, Ctrl+Right as control codes, and line feed.
    {30, Edit::refuse},
    {31, Edit::refuse},
    {11, Edit::refuse},
    {12, Edit::refuse},
    {2, Edit::refuse},
    {6, Edit::refuse},
    {10, Edit::refuse},
};

// Extended keys with an editing meaning; every other extended key is refused.
constexpr KeyEdit extended_edits[] = {
    {83, Edit::del}, {75, Edit::left},          {77, Edit::right},
    {79, Edit::end}, {117, Edit::clear_to_end}, {82, Edit::toggle_insert},
};

// Ctrl+Page Down types the character 1.
constexpr std::uint8_t ctrl_page_down_scan = 118;
constexpr char ctrl_page_down_char = 1;

Edit classify(Key key) {
  if (key.extended) {
    if (key.code == ctrl_page_down_scan) return Edit::type;
    for (const KeyEdit& e : extended_edits)
      if (e.code == key.code) return e.edit;
    return Edit::refuse;
  }
  for (const KeyEdit& e : ordinary_edits)
    if (e.code == key.code) return e.edit;
  return Edit::type;
}

// Puts one character at the edit index (replacing or inserting) and moves
// the index on. The caller has checked the length limit.
void put_char(LineEntry& entry, char c) {
  if (entry.insert_mode) {
    entry.text.insert(entry.index, 1, c);
  } else if (entry.index < entry.text.size()) {
    entry.text[entry.index] = c;
  } else {
    entry.text.push_back(c);
  }
  ++entry.index;
}

// True when one more character may be typed at the edit index.
bool can_type(const LineEntry& entry) {
  if (entry.index >= max_entry_length) return false;
  const bool grows = entry.insert_mode || entry.index == entry.text.size();
  return !grows || entry.text.size() < max_entry_length;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

int entry_column(const LineEntry& entry, std::size_t index) {
  return static_cast<int>((static_cast<std::size_t>(entry.start_col - 1) + index) % 80) + 1;
}

EditResult apply_key(LineEntry& entry, Key key) {
  EditResult result;
  result.old_length = entry.text.size();
  result.first_changed = entry.text.size();  // nothing to draw unless an edit says so

  switch (classify(key)) {
    case Edit::type: {
      if (!can_type(entry)) {
        result.outcome = EditOutcome::refused;
        break;
      }
      result.first_changed = entry.index;
      put_char(entry, key.extended ? ctrl_page_down_char : static_cast<char>(key.code));
      break;
    }
    case Edit::tab: {
      // Blanks up to the next column that is a multiple of 8 (at least one).
      std::size_t blanks = 0;
      do {
        ++blanks;
      } while (entry_column(entry, entry.index + blanks) % 8 != 0);
      const std::size_t new_length =
          entry.insert_mode ? entry.text.size() + blanks : std::max(entry.text.size(), entry.index + blanks);
      if (new_length >= max_entry_length) {
        result.outcome = EditOutcome::refused;
        break;
      }
      result.first_changed = entry.index;
      for (std::size_t i = 0; i < blanks; ++i) put_char(entry, ' ');
      break;
    }
    case Edit::backspace:
      if (entry.index == 0) break;
      --entry.index;
      entry.text.erase(entry.index, 1);
      result.first_changed = entry.index;
      break;
    case Edit::del:
      if (entry.index == entry.text.size()) break;
      entry.text.erase(entry.index, 1);
      result.first_changed = entry.index;
      break;
    case Edit::left:
      entry.insert_mode = false;
      if (entry.index > 0) --entry.index;
      break;
    case Edit::right:
      entry.insert_mode = false;
      if (entry.index < entry.text.size()) ++entry.index;
      break;
    case Edit::end:
      entry.insert_mode = false;
      entry.index = entry.text.size();
      break;
    case Edit::clear_to_end:
      entry.insert_mode = false;
      entry.text.resize(entry.index);
      result.first_changed = entry.index;
      break;
    case Edit::escape:
      entry.insert_mode = false;
      entry.text.clear();
      entry.index = 0;
      result.first_changed = 0;
      break;
    case Edit::toggle_insert:
      entry.insert_mode = !entry.insert_mode;
      break;
    case Edit::enter:
      entry.insert_mode = false;
      result.outcome = EditOutcome::finished;
      break;
    case Edit::break_key:
      result.outcome = EditOutcome::break_requested;
      break;
    case Edit::refuse:
      result.outcome = EditOutcome::refused;
      break;
  }
  return result;
}

std::optional<std::string> take_item(std::string_view entry) {
  std::size_t i = 0;
  while (i < entry.size() && is_blank(entry[i])) ++i;

  std::string item;
  if (i < entry.size() && entry[i] == '"') {
    const std::size_t close = entry.find('"', i + 1);
    if (close == std::string_view::npos) {
      item = entry.substr(i + 1);
      i = entry.size();
    } else {
      item = entry.substr(i + 1, close - i - 1);
      i = close + 1;
    }
  } else {
    std::size_t comma = entry.find(',', i);
    if (comma == std::string_view::npos) comma = entry.size();
    item = entry.substr(i, comma - i);
    while (!item.empty() && item.back() == ' ') item.pop_back();
    i = comma;
  }

  while (i < entry.size() && is_blank(entry[i])) ++i;
  if (i != entry.size()) return std::nullopt;
  return item;
}

}  // namespace tarvo
