#pragma once
// The browser's key events as the PC keys of the console: the same character
// codes and scan codes the terminal front end delivers for the same keys.
// Pure: no page, no browser.

#include <cstddef>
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

// The key the character at the front of a typed or pasted text (UTF-8)
// gives, and how many bytes it takes: a line end (CR or LF) is Enter, a tab
// Tab, any other character what typing it gives (its code page 437 code, the
// unknown key for one the PC has no code for); no key, and one byte, for a
// byte that does not begin a UTF-8 character.
struct TypedKey {
  std::optional<Key> key;
  std::size_t length = 1;
};
TypedKey typed_key_at(std::string_view text);

// The key of a text that is one character, as typed_key_at gives it; nothing
// for bytes that are not one UTF-8 character.
std::optional<Key> typed_key(std::string_view character);

}  // namespace tarvo
