#pragma once
// The PC keyboard's extended keys whose scan code changes with Shift, Ctrl
// and Alt: the arrows, the six editing keys and F1-F10. Every front end turns
// its own key events into these, so each gives the same codes.

#include <cstdint>

#include "pc/key.h"

namespace tarvo {

// The keys in the order of their table; F1-F10 follow one another.
enum class PcKey : std::uint8_t {
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  ins,
  del,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
};

// The modifiers held with a key.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The extended key the PC keyboard gives for k with the modifiers: Ctrl wins
// over Alt, and Alt over Shift (Ctrl+Alt+Up is Ctrl+Up, scan code 141).
Key pc_key(PcKey k, KeyModifiers m);

}  // namespace tarvo
