/*
 * Prepares once what stays the same for every amount converted from one unit: names, title, cells
 * to compute and the format's fixed text.
 */
#include "internal/conversion_plan.h"

#include <algorithm>

#include "internal/output_format.h"
#include "pc/cp437.h"
#include "unit_names/unit_lookup.h"
#include "units/conversion_arithmetic.h"

namespace tarvo {

ConversionPlan::ConversionPlan(const UnitTables& tables, const UnitChoice& choice, const OutputFormat& format)
    : category_(&tables.categories[static_cast<std::size_t>(choice.unit.category)]),
      unit_(choice.unit),
      unit_name_(utf8_text(tarvo::unit_name(tables, choice.unit))),
      label_(category_label(tables, choice.unit.category)) {
  const std::string& title = tables.title_lines[static_cast<std::size_t>(category_->title_line)];
  // The title line must hold something other than spaces, or substr throws.
  title_ = title.substr(title.find_first_not_of(' '));
  for (const UnitRef& u : choice.shown) {
    const std::string& name = tarvo::unit_name(tables, u);
    // The width is taken from the table's own name, one byte a character; its UTF-8 form can be
    // longer.
    shown_.push_back(
        {u == unit_, shown_result_index(*category_, u.row, u.col), utf8_text(name), name.size(), {}});
    name_width_ = std::max(name_width_, name.size());
    const GridCell cell{u.row, u.col};
    if (std::find(wanted_.begin(), wanted_.end(), cell) == wanted_.end()) wanted_.push_back(cell);
  }
  // Every unit of the grid shown: the whole row is converted, as the screen does.
  const UnitTable& units = category_->units;
  std::size_t grid_units = 0;
  for (int row = 1; row <= units.grid_rows; ++row) {
    for (int col = 1; col <= units.grid_cols; ++col) grid_units += units.is_blank(row, col) ? 0 : 1;
  }
  // An empty wanted_ means the whole row. Comparing counts is enough because repeated cells were
  // left out above.
  if (wanted_.size() == grid_units) wanted_.clear();
  // Comes last because the format reads this plan, so the fields above must be filled; its unit
  // parts match shown_ by index.
  FixedParts parts = format.fixed_parts(*this);
  head_ = std::move(parts.head);
  for (std::size_t i = 0; i < parts.units.size(); ++i) shown_[i].part = std::move(parts.units[i]);
}

}  // namespace tarvo
