#pragma once
// What the converter's screens share while the conversion menu runs.

#include "convert/converter_tables.h"
#include "grid_cursor.h"
#include "screen_kit/screen_context.h"
#include "units/unit_tables.h"

namespace tarvo {

// The screen context, the unit tables the screens show, the box geometry
// and result stores they fill, and the one grid cursor.
struct ConverterContext : ScreenContext {
  const UnitTables& units;
  ConverterTables& tables;
  GridCursor& cursor;
};

}  // namespace tarvo
