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
  void push_text(std::string_view text, double arrived);
  // The oldest key or press, or nothing when none is left.
  std::optional<InputEvent> take();
  // Whether no key is left (a text whose characters are all left out counts
  // as empty only once take has passed it).
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    Input input;       // a single key or press, when text is empty
    std::string text;  // a text still to be typed from position on
    std::size_t position = 0;
    double arrived = 0;
  };
  std::deque<Entry> entries_;
};

}  // namespace tarvo
