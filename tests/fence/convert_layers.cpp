// The converter as it is built: its own headers, the unit core, the screen
// kit and the console.
#include "console/console.h"
#include "convert/conversion_menu.h"
#include "convert/converter_tables.h"
#include "screen_kit/colour_scheme.h"
#include "screen_kit/screen_context.h"
#include "units/conversion_arithmetic.h"
#include "units/unit_tables.h"
