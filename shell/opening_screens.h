#pragma once
// The screens of start-up.

namespace tarvo {

struct ScreenContext;

// Logo, version and disclaimer, support: one key each.
void opening_screens(const ScreenContext& ctx);

}  // namespace tarvo
