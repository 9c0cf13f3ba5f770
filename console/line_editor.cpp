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
  Key key;
  Edit edit;
};

// The keys with an editing meaning, as control codes and as extended keys.
// Every other ordinary key is typed; every other extended key is refused.
constexpr KeyEdit key_edits[] = {
    {keys::ctrl_c, Edit::break_key},
    {keys::ordinary(5), Edit::clear_to_end},  // Ctrl+E
    {keys::backspace, Edit::backspace},
    {keys::tab, Edit::tab},
    {keys::enter, Edit::enter},
    {keys::ordinary(14), Edit::end},            // Ctrl+N
    {keys::ordinary(18), Edit::toggle_insert},  // Ctrl+R
    {keys::escape, Edit::escape},
    {keys::ordinary(28), Edit::right},
    {keys::ordinary(29), Edit::left},
    {keys::ordinary(127), Edit::del},
    // Up, Down, Home, Ctrl+Home, Ctrl+Left, Ctrl+Right as control codes, and line feed.
    {keys::ordinary(30), Edit::refuse},
    {keys::ordinary(31), Edit::refuse},
    {keys::ordinary(11), Edit::refuse},
    {keys::ordinary(12), Edit::refuse},
    {keys::ordinary(2), Edit::refuse},
    {keys::ordinary(6), Edit::refuse},
    {keys::ordinary(10), Edit::refuse},
    {keys::del, Edit::del},
    {keys::left, Edit::left},
    {keys::right, Edit::right},
    {keys::end, Edit::end},
    {keys::ctrl_end, Edit::clear_to_end},
    {keys::ins, Edit::toggle_insert},
    // Ctrl+Page Down types the character 1.
    {keys::ctrl_page_down, Edit::type},
};

// The character Ctrl+Page Down types.
constexpr char ctrl_page_down_char = 1;

Edit classify(Key key) {
  for (const KeyEdit& e : key_edits) {
    if (e.key == key) return e.edit;
  }
  return key.extended ? Edit::refuse : Edit::type;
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
