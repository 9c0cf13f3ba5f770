#pragma once
// The exit statuses of the program and its commands, named once.

namespace tarvo {

// The program ended at the farewell screen; a command did all it was asked.
inline constexpr int exit_normal = 0;
// The error report ended the program; a command refused an amount, or its
// output could not be written.
inline constexpr int exit_failure = 1;
// A command line that is refused, a name that is unknown, a terminal or an
// input that cannot be used: nothing was done.
inline constexpr int exit_usage = 2;
// A fault of the program itself (an exception nothing expected), as
// sysexits.h's EX_SOFTWARE.
inline constexpr int exit_internal = 70;
// A break (Ctrl+C, Ctrl+Break), an ending signal or the terminal gone: 128
// and SIGINT, as shells report an interrupted program.
inline constexpr int exit_break = 130;

}  // namespace tarvo
