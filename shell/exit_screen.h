#pragma once
// The farewell screen.

namespace tarvo {

class Console;

// Shows the farewell screen and ends the program.
[[noreturn]] void exit_screen(Console& console);

}  // namespace tarvo
