#pragma once
// One conversion as the command shows it: the chosen unit, the units it
// shows in order, where each one's value stands among a conversion's
// results, and the parts of the output that every amount repeats, made
// once by the format chosen.

#include <cstddef>
#include <string>
#include <vector>

#include "units/unit_tables.h"

namespace tarvo {

class OutputFormat;

// The units a UNIT and its TARGETs name: the chosen unit, and the units of
// its category to show, in the order to show them (each may come more than
// once).
struct UnitChoice {
  UnitRef unit;
  std::vector<UnitRef> shown;
};

// The parts of the output of a conversion that do not change from amount
// to amount, as the format makes them: what comes before the amount, and
// before each shown unit's value.
struct FixedParts {
  std::string head;
  std::vector<std::string> units;
};

// A unit that a conversion shows.
struct ShownUnit {
  bool chosen = false;      // the unit the amount is in
  std::size_t result = 0;   // where its value stands in the results (shown_result_index)
  std::string name;         // UTF-8
  std::size_t columns = 0;  // the name's width, a column a character of the code page
  std::string part;         // what the format writes before its value (FixedParts::units)
};

class ConversionPlan {
 public:
  ConversionPlan(const UnitTables& tables, const UnitChoice& choice, const OutputFormat& format);

  const ConversionCategory& category() const { return *category_; }
  UnitRef unit() const { return unit_; }
  const std::string& unit_name() const { return unit_name_; }  // UTF-8
  // The category's label: "PRESSURE", "VOLUME (U. S. dry)".
  const std::string& label() const { return label_; }
  // The category's title line without the blanks before it: "PRESSURE    force/area".
  const std::string& title() const { return title_; }
  const std::vector<ShownUnit>& shown() const { return shown_; }
  // The widest name shown, in columns.
  std::size_t name_width() const { return name_width_; }
  // What the format writes before the amount (FixedParts::head).
  const std::string& head() const { return head_; }
  // The cells whose values are shown, each once, when they are not every
  // unit of the grid (targets); empty when the whole row is shown.
  const std::vector<GridCell>& wanted() const { return wanted_; }

 private:
  const ConversionCategory* category_;
  UnitRef unit_;
  std::string unit_name_;
  std::string label_;
  std::string title_;
  std::vector<ShownUnit> shown_;
  std::size_t name_width_ = 0;
  std::string head_;
  std::vector<GridCell> wanted_;
};

}  // namespace tarvo
