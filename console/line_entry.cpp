#include "console/line_entry.h"

#include <cstdint>
#include <vector>

#include "console/console.h"
#include "console/error_report.h"
#include "console/line_editor.h"

namespace tarvo {

namespace {

// A screen position; row 0 stands for anywhere above row 1 (never drawn).
struct Position {
  int row;
  int col;
};

// The screen side of one entry: where each character of the entry stands.
// positions[i] is the cell of character i; positions[text.size()] is the end
// position, just after the last character. The positions follow the screen
// when it scrolls, so an entry that runs on past row 24 stays where it is drawn.
struct EntryCells {
  Console& console;
  std::vector<Position> positions;
  std::uint64_t scrolls_seen;

  explicit EntryCells(Console& c)
      : console(c), positions{{c.print_row(), c.print_col()}}, scrolls_seen(c.scroll_count()) {}

  // Moves every position up with the rows that scrolled since the last look:
  // rows 2-24 move up one row, row 1 leaves the screen, row 25 stays.
  void follow_scrolls() {
    for (; scrolls_seen < console.scroll_count(); ++scrolls_seen) {
      for (Position& p : positions) {
        if (p.row == 25) continue;
        p.row = p.row >= 2 ? p.row - 1 : 0;
      }
    }
  }

  // Draws what an edit changed: new characters are written at the end like
  // printed text (so they wrap and scroll), changed ones in place, and the
  // cells freed at the end become blank.
  void draw(const LineEntry& entry, const EditResult& change) {
    const std::size_t old_length = change.old_length;
    const std::size_t new_length = entry.text.size();
    for (std::size_t i = old_length; i < new_length; ++i) {
      console.place_print_position(positions[i].row, positions[i].col);
      console.put_glyph(static_cast<std::uint8_t>(entry.text[i]));
      follow_scrolls();
      positions.push_back({console.print_row(), console.print_col()});
    }
    for (std::size_t i = change.first_changed; i < old_length && i < new_length; ++i) {
      console.put_cell(positions[i].row, positions[i].col, static_cast<std::uint8_t>(entry.text[i]));
    }
    for (std::size_t i = new_length; i < old_length; ++i) {
      console.put_cell(positions[i].row, positions[i].col, ' ');
    }
    positions.resize(new_length + 1);
  }

  // Puts the print position (and so the text cursor) at an entry position.
  void place_at(std::size_t index) {
    console.place_print_position(positions[index].row, positions[index].col);
  }

  // Whether a row holds part of the entry, or its cursor.
  bool on_entry_line(int row) const { return row >= positions.front().row && row <= positions.back().row; }
};

// A press on the entry's row is where typing goes on; it stands for no key,
// and nor does one anywhere else.
auto entry_row_press(const EntryCells& cells) {
  return [&cells](CellPress p) { return PressKeys{{}, cells.on_entry_line(p.row)}; };
}

// Reads and edits one line from the print position; returns the whole entry
// after Enter, with the print position at column 1 of the row below the cursor.
// A press means what `meaning` says; without one, a press anywhere stands for
// no key, and one on the entry's row is where typing goes on.
std::string edit_line(Console& console, const PressMeaning& meaning) {
  LineEntry entry;
  entry.start_col = console.print_col();
  EntryCells cells(console);
  const auto on_entry = entry_row_press(cells);
  for (;;) {
    cells.place_at(entry.index);
    console.show_cursor(entry.insert_mode ? CursorShape::half_block : CursorShape::underline);
    const Key key = console.await_key(meaning ? meaning : PressMeaning(on_entry));
    console.hide_cursor();
    const EditResult change = apply_key(entry, key);
    switch (change.outcome) {
      case EditOutcome::edited:
        cells.draw(entry, change);
        break;
      case EditOutcome::refused:
        console.error_sound();
        break;
      case EditOutcome::break_requested:
        cells.place_at(entry.index);
        report_break(console);
      case EditOutcome::finished:
        cells.place_at(entry.index);
        console.line_end();
        return entry.text;
    }
  }
}

}  // namespace

std::string input_line(Console& console, std::string_view prompt, const PressMeaning& meaning) {
  for (;;) {
    console.write_text(prompt);
    const std::string entry = edit_line(console, meaning);
    if (auto item = take_item(entry)) return *item;
    console.write_text("?Redo from start");
    console.line_end();
  }
}

}  // namespace tarvo
