#pragma once
// The keys the page has taken in and the program has not yet read, oldest
// first: single keys, presses on the screen's cells and whole texts (a
// paste, what a soft keyboard types), each with the time it arrived. Taking a key costs the same however long
// the queue is, so a paste of a megabyte is read as fast as it is typed.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.h"

namespace tarvo {

class KeyQueue {
 public:
  // One key, arrived at the given time (seconds, on the terminal's clock).
  void push(Key key, double arrived);
  // A press on a cell (a tap, a click), arrived at the given time.
  void push_press(CellPress press, double arrived);
  // The keys a text types (UTF-8), one after another, all arrived at the
  // given time: a CR LF pair or a lone CR or LF is one Enter, a tab Tab;
  // bytes that are no UTF-8 character are left out.
  void push_text(std::string text, double arrived);
  // The oldest key or press, or nothing when none is left.
  std::optional<InputEvent> take();
  // Whether no key is left (a text whose characters are all left out counts
  // as empty only once take has passed it).
  bool empty() const { return entries_.empty(); }
  // Whether a Ctrl+C is among the keys not yet taken. Each key is looked at
  // once, however often this is asked.
  bool break_waiting();

 private:
  struct Entry {
    Input input;       // a single key or press, when text is empty
    std::string text;  // a text still to be typed from position on
    std::size_t position = 0;
    double arrived = 0;
  };
  // A key taken from the front entry, which was at `position` in its text.
  void taken(std::size_t position, const Key& key);
  // The front entry is done with.
  void pop_front();

  std::deque<Entry> entries_;
  // How far break_waiting has looked: entries before look_entry_ whole, and
  // that one's text up to look_position_; and the Ctrl+C keys it found there
  // that are not yet taken.
  std::size_t look_entry_ = 0;
  std::size_t look_position_ = 0;
  std::size_t breaks_ahead_ = 0;
};

}  // namespace tarvo
