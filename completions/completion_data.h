#pragma once
// What the shells' completion scripts know, made from the program's own
// option tables and the unit tables given: the text that takes the place of
// each template's "# @TARVO_DATA@" line.

#include <string>

#include "units/unit_tables.h"

namespace tarvo {

struct CompletionData {
  std::string bash;
  std::string zsh;
  std::string fish;
};

CompletionData completion_data(const UnitTables& tables);

}  // namespace tarvo
