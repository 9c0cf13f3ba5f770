#pragma once
// tarvo convert --list: the categories, or the units of one and their
// aliases, in the format chosen.

#include <string>

#include "output_format.h"
#include "units/unit_tables.h"

namespace tarvo {

// Appends the labels of the categories (`category` 0), or the units of
// category `category` with their aliases, as `format` lists them.
void write_list(const UnitTables& tables, int category, const OutputFormat& format, std::string& out);

}  // namespace tarvo
