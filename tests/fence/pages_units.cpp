// A program category page that reaches into the unit core.
#include "units/unit_tables.h"
