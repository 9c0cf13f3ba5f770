#pragma once
// Line entry: a prompt, one edited line of up to 255 characters, one text item.

#include <string>
#include <string_view>

#include "console/terminal.h"

namespace tarvo {

class Console;

// Writes the prompt at the print position (character rules, no fit rule),
// lets the user type and edit one line, writes a line end after Enter and
// returns the line's one text item; asks again after "?Redo from start" when
// the line holds more than one item. Ctrl+C ends the program with the break
// report. A press stands for the keys `meaning` gives it; without a meaning
// it stands for none (a press on the entry's row is where typing goes on).
std::string input_line(Console& console, std::string_view prompt, const PressMeaning& meaning = {});

}  // namespace tarvo
