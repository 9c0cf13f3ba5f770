#pragma once
// The pause that the opening screens and the category pages share.

namespace tarvo {

struct ScreenContext;

// "Hit any key to continue =>> " at row 23, column 20; one key (a press
// anywhere is one too); text colours.
void press_any_key(const ScreenContext& ctx);

}  // namespace tarvo
