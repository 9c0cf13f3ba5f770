#pragma once
// The single failure path of the program: one report line, then the end.

#include "console/exit_status.h"
#include "console/failure.h"

namespace tarvo {

class Console;

// A line end, the message of the code, " in line " and the statement number,
// then end_program on the console (exit status 1).
[[noreturn]] void report_error(Console& console, ErrorCode code, int statement);
// A line end, "*Break*", then end_program (exit status 130).
[[noreturn]] void report_break(Console& console);

}  // namespace tarvo
