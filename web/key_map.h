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
// browser's: F11, F12, modifier keys alone, Meta combinations, Ctrl with a
// digit or a sign; the copy and paste keys Ctrl+Shift+C, Ctrl+Shift+V,
// Ctrl+V and Shift+Insert (a paste types its text); F6 alone, which moves
// between the parts of the window. Ctrl+Break (Ctrl with Pause, or Cancel,
// which some systems report for it) is character 3, as Ctrl+C.
std::optional<Key> browser_key(const BrowserKeyEvent& event);

// The key one character of typed or pasted text gives (UTF-8): a line end
// (CR or LF) is Enter, a tab Tab, any other character what typing it gives
// (the unknown key for one the PC has no code for); nothing for bytes that
// are not one UTF-8 character.
std::optional<Key> typed_key(std::string_view character);

}  // namespace tarvo
