#pragma once
// The bytes written when the terminal is given back, so that the last screen
// stays where the user saw it and the cursor where the console left it.

#include <string>

#include "console/screen.h"
#include "terminal/painter.h"
#include "terminal/screen_place.h"

namespace tarvo {

// How the program left the terminal.
struct FinalEnd {
  // The program drew on a screen of its own, now gone: the screen is written again,
  // every row at its place (on a normal screen that scrolled its earlier
  // lines away at the start, or already shows the screen: nothing scrolls).
  bool reprint = true;
  // The program ended without the console's last line end (a signal): one
  // line end after the cursor, so the shell starts on a line of its own.
  bool line_end = false;
};

// The last screen as it was shown in a terminal of `place`'s size, then the
// cursor on the text cursor (below the screen when none shows). On a terminal
// too small for the screen its rows are written from the top, cut to the
// terminal's width, and scroll as they need.
std::string final_screen_text(const Screen& screen, const Placement& place, const PaintStyle& style,
                              const FinalEnd& end);

}  // namespace tarvo
