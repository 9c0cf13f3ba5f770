#pragma once
// The screen of one conversion category, drawn into the box grid that the
// conversion menu left on the screen.

#include "converter_context.h"

namespace tarvo {

// The screen of one category: unit choice, amount prompt, results; returns on
// ESC after clearing the boxes.
void category_screen(const ConverterContext& c, int category_number);

// Blanks the interiors of the sixteen boxes in title colours, leaves text colours.
void clear_grid_cells(const ConverterContext& c);

}  // namespace tarvo
