#pragma once
// What every screen draws with: the console of the run and the user's colours.

#include "screen_kit/colour_scheme.h"

namespace tarvo {

class Console;

// Handed to every screen by its caller; the screens keep no state of their
// own beyond a call, and share none through globals.
struct ScreenContext {
  Console& console;
  const ColourScheme& colours;
};

}  // namespace tarvo
