/*
 * Prints the prompt in the colours the caller left in force, and switches to the text colours only
 * after the key.
 */
#include "screen_kit/press_any_key.h"

#include <string_view>

#include "console/console.h"
#include "screen_kit/colour_scheme.h"

namespace tarvo {

namespace {

constexpr std::string_view pause_prompt = "Hit any key to continue =>> ";

}  // namespace

void press_any_key() {
  con().move_cursor(23, 20);
  con().print_text(pause_prompt, false);
  con().wait_key();
  use_colours(ColourRole::text);
}

}  // namespace tarvo
