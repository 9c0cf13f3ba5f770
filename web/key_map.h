#pragma once
// The browser's key events as the PC keys of the console: the same character
// codes and scan codes the terminal front end delivers for the same keys.
// Pure: no page, no browser.

#include <optional>
#include <string_view>

#include "console/terminal.h"

namespace tarvo {

// What the page knows of one keydown event.
struct BrowserKeyEvent {
  std::string_view key;  // KeyboardEvent.key: a name ("ArrowUp", "F5") or the character typed, UTF-8
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool alt_graph = false;  // the character came from AltGr (which may also report Ctrl and Alt)
};

// The PC key for the event, or nothing when the key has no PC code and is the
// browser's (F11, F12, modifier keys alone, Meta combinations, Ctrl with a
// digit or a sign, Ctrl+Shift+C and Ctrl+Shift+V, which copy and paste).
std::optional<Key> browser_key(const BrowserKeyEvent& event);

}  // namespace tarvo
