// The screens' shared kit that reaches into the unit core.
#include "units/unit_tables.h"
