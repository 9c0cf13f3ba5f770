#include "internal/unit_listing.h"

#include <string_view>
#include <vector>

#include "pc/cp437.h"
#include "unit_names/unit_lookup.h"

namespace tarvo {

void write_list(const UnitTables& tables, int category, const OutputFormat& format, std::string& out) {
  if (category == 0) {
    std::vector<std::string> labels;
    for (int n = 1; n <= tables.category_count(); ++n) labels.push_back(category_label(tables, n));
    format.write_categories(out, labels);
    return;
  }
  std::vector<ListedUnit> units;
  for (const UnitRef& u : units_of(tables, category)) {
    const std::string& name = unit_name(tables, u);
    ListedUnit listed{utf8_text(name), name.size(), {}};
    for (const std::string_view alias : aliases_of(tables, u)) listed.aliases.push_back(utf8_text(alias));
    units.push_back(std::move(listed));
  }
  format.write_units(out, units);
}

}  // namespace tarvo
