#pragma once
// Placeholder: the unit tables are defined by the converter.

namespace tarvo {

struct UnitTables {};

}  // namespace tarvo
