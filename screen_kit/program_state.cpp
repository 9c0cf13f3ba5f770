/*
 * Holds one shared state, built on the first call and kept until exit.
 */
#include "screen_kit/program_state.h"

namespace tarvo {

ProgramState& program_state() {
  static ProgramState state;
  return state;
}

}  // namespace tarvo
