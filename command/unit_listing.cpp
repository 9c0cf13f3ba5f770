/*
 * Builds what --list prints: the category labels, or one category's units with their aliases,
 * notes and a footnote, and hands them to an OutputFormat that lays them out. Names are looked up
 * and compared as the tables hold them and pass through utf8_text on their way to the output.
 */
#include "internal/unit_listing.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/cp437.h"
#include "unit_names/unit_aliases.h"
#include "unit_names/unit_lookup.h"

namespace tarvo {

namespace {

// Texts as a sentence lists them: "a, b and c".
std::string listed(const std::vector<std::string>& texts) {
  std::string out;
  // The last join is tested first, so two texts give "a and b" with no comma; one text stands
  // alone and none gives "".
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += i + 1 == texts.size() ? " and " : ", ";
    out += texts[i];
  }
  return out;
}

std::vector<std::string> names_of(const UnitTables& tables, const std::vector<UnitRef>& units) {
  std::vector<std::string> out;
  out.reserve(units.size());
  for (const UnitRef& u : units) out.push_back(utf8_text(unit_name(tables, u)));
  return out;
}

// For a category whose unit names another category of its menu name has
// too (the VOLUME ones), the unit a query takes such a name for; "" for
// another category.
std::string shared_names_note(const UnitTables& tables, int category) {
  std::vector<UnitRef> shared;
  for (const UnitRef& u : units_of(tables, category)) {
    if (shares_its_name(tables, u)) shared.push_back(u);
  }
  if (shared.empty()) return {};
  // One shared name stands for them all: its namesakes show which category is the default and
  // which is the other.
  const std::vector<UnitRef> same = find_units(tables, utf8_text(unit_name(tables, shared[0])), 0);
  const std::optional<UnitRef> by_default = shared_name_default(tables, same);
  if (!by_default) return {};
  // This depends on the namesakes, not on the category listed, so the sentence names the same
  // default whichever of the two is listed.
  int other = 0;
  for (const UnitRef& u : same) {
    if (u.category != by_default->category) other = u.category;
  }
  std::vector<UnitRef> only_other;
  for (const UnitRef& u : units_of(tables, other)) {
    if (!shares_its_name(tables, u)) only_other.push_back(u);
  }
  const std::string word = category_word(tables, other);
  return listed(names_of(tables, shared)) + " are units of both " + category_label(tables, other) + " and " +
         category_label(tables, by_default->category) + ": a query takes them as " +
         category_label(tables, by_default->category) + " units unless --category " + word +
         ", or a unit only " + category_label(tables, other) + " has (" +
         listed(names_of(tables, only_other)) + "), says " + word + ".";
}

}  // namespace

void write_list(const UnitTables& tables, int category, const OutputFormat& format, std::string& out) {
  // Category 0 stands for no category, as real ones count from 1.
  if (category == 0) {
    std::vector<std::string> labels;
    for (int n = 1; n <= tables.category_count(); ++n) labels.push_back(category_label(tables, n));
    format.write_categories(out, labels);
    return;
  }
  std::vector<ListedUnit> units;
  for (const UnitRef& u : units_of(tables, category)) {
    const std::string& name = unit_name(tables, u);
    // The width is taken before the conversion: "°F" is two bytes in CP437 but three in UTF-8,
    // which would misalign the columns.
    ListedUnit unit{utf8_text(name), name.size(), {}, {}};
    for (const std::string_view alias : aliases_of(tables, u)) unit.aliases.push_back(utf8_text(alias));
    for (const UnitAlias& a : unit_aliases()) {
      // If several aliases of a unit carry notes, the last one in the table stays.
      if (a.unit_name == name && !a.note.empty()) unit.note = utf8_text(a.note);
    }
    units.push_back(std::move(unit));
  }
  format.write_units(out, units, shared_names_note(tables, category));
}

}  // namespace tarvo
