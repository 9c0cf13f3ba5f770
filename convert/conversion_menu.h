#pragma once
// The unit converter's menu of sixteen categories.

#include "convert/converter_tables.h"

namespace tarvo {

struct ScreenContext;

// The 4x4 menu of categories: arrows move the highlight, Enter opens the
// category screen, ESC returns to the caller. Shows the unit tables' names
// and fills the tables' result stores.
void conversion_menu(const ScreenContext& ctx, const UnitTables& units, ConverterTables& tables);

}  // namespace tarvo
