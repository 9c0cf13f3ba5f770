#pragma once
// The farewell screen.

namespace tarvo {

// Shows the farewell screen and ends the program.
[[noreturn]] void exit_screen();

}  // namespace tarvo
