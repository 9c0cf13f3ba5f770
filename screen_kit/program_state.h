#pragma once
// The values that live across screens: the colour scheme and the unit tables.

#include "screen_kit/colour_scheme.h"
#include "units/unit_tables.h"

namespace tarvo {

// Filled by start_up, only read afterwards.
struct ProgramState {
  ColourScheme colours;
  UnitTables units;
};

// The running program's state.
ProgramState& program_state();

}  // namespace tarvo
