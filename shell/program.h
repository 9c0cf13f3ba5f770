#pragma once
// The program's entry and hub: start-up and the main menu.

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/failure.h"
#include "console/terminal.h"
#include "convert/converter_tables.h"
#include "screen_kit/colour_scheme.h"
#include "units/unit_tables.h"

namespace tarvo {

struct ScreenContext;

// The values that live across screens: the colour scheme, the unit tables
// and the converter screens' part of them. Filled by start_up; only the
// converter's result stores change afterwards.
struct ProgramState {
  ColourScheme colours{};
  UnitTables units;
  ConverterTables converter;
};

// Runs the whole program on a console, in the current directory: start_up,
// then the main menu until the program ends. Reports a failure as the error
// report does, and keeps it in *reported when that is given. The console and
// the state are the caller's, so what the run left in them can be looked at
// after it. Returns the exit status (0 normal end, 1 error report, 130 break).
int run_program(Console& console, ProgramState& state, std::optional<Failure>* reported = nullptr);

// The same on a console and a state of its own, made for this run on the
// terminal; a file missing from the current directory is looked for in the
// search folders next.
int run_program(Terminal& terminal, std::vector<std::string> search_folders = {},
                std::optional<Failure>* reported = nullptr);

// Colour scheme, opening screens, unit tables.
void start_up(Console& console, ProgramState& state);

// The home screen; never returns (the program ends in exit_screen).
[[noreturn]] void main_menu(const ScreenContext& ctx, ProgramState& state);

}  // namespace tarvo
