#pragma once
// The three pages that describe the maker's program categories.

namespace tarvo {

struct ScreenContext;

// Shows the three pages one after the other, each ended by the shared pause.
void show_category_pages(const ScreenContext& ctx);

}  // namespace tarvo
