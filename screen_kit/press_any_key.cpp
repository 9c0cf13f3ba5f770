/*
 * Prints the pause prompt in the colours in force at the call, waits for a key, and only then
 * switches to the text colours.
 */
#include "screen_kit/press_any_key.h"

#include <string_view>

#include "console/console.h"
#include "screen_kit/colour_scheme.h"
#include "screen_kit/press.h"
#include "screen_kit/screen_context.h"

namespace tarvo {

namespace {

constexpr std::string_view pause_prompt = "Hit any key to continue =>> ";

}  // namespace

void press_any_key(const ScreenContext& ctx) {
  ctx.console.move_cursor(23, 20);
  ctx.console.print_text(pause_prompt, false);
  ctx.console.wait_key(any_key_press);
  use_colours(ctx, ColourRole::text);
}

}  // namespace tarvo
