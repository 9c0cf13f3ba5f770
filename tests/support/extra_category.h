#pragma once
// The built-in categories and one more, off the menu: what a seventeenth
// category takes is one record, and the tests of the unit core, the names,
// the command and the completion scripts run it through.

#include <vector>

#include "units/unit_tables.h"

namespace tarvo::testing {

inline constexpr CellText kFrequencyCells[] = {
    {"Hz", "1000"},
    {"kHz", "1"},
    {"rpm", "60000"},
    {" ", "0"},
};

inline std::vector<CategoryRecord> with_frequency() {
  std::vector<CategoryRecord> records(built_in_categories().begin(), built_in_categories().end());
  records.push_back({"FREQUENCY",
                     "cycles",
                     {0, 0},
                     26,
                     "FREQUENCY   cycles/time",
                     "Enter amount of units in ",
                     2,
                     2,
                     kFrequencyCells,
                     AmountCheck::reject_zero,
                     ConversionKind::plain_ratio,
                     {2231, 2233, 2236},
                     {}});
  return records;
}

}  // namespace tarvo::testing
