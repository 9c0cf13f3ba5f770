#pragma once
// The program's entry and hub: start-up and the main menu.

#include <optional>

#include "console/failure.h"
#include "console/terminal.h"

namespace tarvo {

// Runs the whole program on a terminal, in the current directory: start_up,
// then the main menu until the program ends. Reports a failure as the error
// report does, and keeps it in *reported when that is given. Returns the exit
// status (0 normal end, 1 error report, 130 break).
int run_program(Terminal& terminal, std::optional<Failure>* reported = nullptr);

// Colour scheme, opening screens, unit tables.
void start_up();

// The home screen; never returns (the program ends in exit_screen).
[[noreturn]] void main_menu();

}  // namespace tarvo
