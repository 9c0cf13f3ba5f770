// A program category page that looks units up by name.
#include "unit_names/unit_lookup.h"
