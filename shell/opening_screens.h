#pragma once
// The screens of start-up.

namespace tarvo {

// Logo, version and disclaimer, support: one key each.
void opening_screens();

}  // namespace tarvo
