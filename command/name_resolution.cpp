#include "internal/name_resolution.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/amount_text.h"
#include "internal/command_error.h"
#include "pc/cp437.h"
#include "pc/shown_text.h"
#include "unit_names/unit_lookup.h"

namespace tarvo {

namespace {

constexpr std::size_t kMostCandidates = 16;  // more are left to --list

// Candidate lines, one a unit: the name (or an alias with its unit's
// name), then the category.
std::string candidate_lines(const UnitTables& tables, const std::vector<NearName>& names) {
  struct Left {
    std::string text;     // UTF-8
    std::size_t columns;  // as the code page counts them
  };
  std::vector<Left> left;
  std::size_t width = 0;
  for (const NearName& n : names) {
    Left l{utf8_text(n.spelling), n.spelling.size()};
    if (n.alias) {
      const std::string& name = unit_name(tables, n.unit);
      l.text += " (" + utf8_text(name) + ")";
      l.columns += name.size() + 3;
    }
    width = std::max(width, l.columns);
    left.push_back(std::move(l));
  }
  std::string lines;
  for (std::size_t i = 0; i < names.size(); ++i) {
    lines += "\n  " + left[i].text + std::string(width - left[i].columns + 2, ' ') +
             category_label(tables, names[i].unit.category);
  }
  return lines;
}

std::string candidate_lines(const UnitTables& tables, const std::vector<UnitRef>& units) {
  std::vector<NearName> names;
  names.reserve(units.size());
  for (const UnitRef& u : units) names.push_back({unit_name(tables, u), u, false});
  return candidate_lines(tables, names);
}

std::string within(const UnitTables& tables, int category) {
  return category != 0 ? " in " + category_label(tables, category) : "";
}

// A name that stands for several units: the candidates and how to choose.
[[noreturn]] void refuse_ambiguous(const UnitTables& tables, std::string_view typed, int category,
                                   const std::vector<UnitRef>& found) {
  bool same_name = true, several_categories = false;
  for (const UnitRef& u : found) {
    same_name = same_name && unit_name(tables, u) == unit_name(tables, found[0]);
    several_categories = several_categories || u.category != found[0].category;
  }
  const std::string hint = same_name            ? "--category chooses one"
                           : several_categories ? "give more of the name, or --category"
                                                : "give more of the name";
  throw CommandError{"ambiguous unit " + quoted(typed) + within(tables, category) + " (" + hint +
                     "); it could be:" + candidate_lines(tables, found)};
}

// A name that stands for no unit: the names that hold it, else the names
// and aliases within two edits of it, else the units of the category.
[[noreturn]] void refuse_unknown(const UnitTables& tables, std::string_view typed, int category) {
  std::string message = "unknown unit " + quoted(typed) + within(tables, category);
  if (reads_as_amount(typed)) {
    throw CommandError{message + " (the amount comes first: tarvo convert AMOUNT UNIT)", true};
  }
  const std::vector<UnitRef> like = units_named_like(tables, typed, category);
  if (!like.empty() && like.size() <= kMostCandidates) {
    throw CommandError{message + "; did you mean:" + candidate_lines(tables, like)};
  }
  const std::vector<NearName> near = near_names(tables, typed, category);
  if (!near.empty()) throw CommandError{message + "; did you mean:" + candidate_lines(tables, near)};
  if (category != 0)
    throw CommandError{message + "; did you mean:" + candidate_lines(tables, units_of(tables, category))};
  throw CommandError{
      message +
      " ('tarvo convert --list' lists the categories, 'tarvo convert --list CATEGORY' their units)"};
}

// The one unit a UNIT name stands for, of the units it was found to stand
// for (within a category if one is given).
UnitRef resolve_unit(const UnitTables& tables, std::string_view typed, int category,
                     const std::vector<UnitRef>& found) {
  if (found.size() == 1) return found.front();
  if (!found.empty()) refuse_ambiguous(tables, typed, category, found);
  refuse_unknown(tables, typed, category);
}

// The one unit of UNIT's category a TARGET name stands for, from what it
// was found to stand for there and anywhere.
UnitRef resolve_target(const UnitTables& tables, std::string_view typed, UnitRef unit,
                       const FoundUnits& in_category, const FoundUnits& anywhere) {
  const std::vector<UnitRef>& found = in_category.units;
  const bool closer_elsewhere = !anywhere.units.empty() && anywhere.how < in_category.how;
  if (!closer_elsewhere && found.size() == 1) return found.front();
  if (!closer_elsewhere && !found.empty()) refuse_ambiguous(tables, typed, unit.category, found);
  const std::vector<UnitRef>& elsewhere = anywhere.units;
  if (!elsewhere.empty()) {
    std::vector<int> categories;
    for (const UnitRef& u : elsewhere) {
      if (std::find(categories.begin(), categories.end(), u.category) == categories.end()) {
        categories.push_back(u.category);
      }
    }
    std::string names;
    for (std::size_t i = 0; i < categories.size(); ++i) {
      if (i > 0) names += i + 1 == categories.size() ? " and " : ", ";
      names += category_label(tables, categories[i]);
    }
    std::string begins;  // what the name begins in UNIT's category, for the user who meant that
    if (!found.empty())
      begins =
          "; in " + category_label(tables, unit.category) + " it begins:" + candidate_lines(tables, found);
    throw CommandError{quoted(typed) + " is a unit of " + names + ", not of " +
                       category_label(tables, unit.category) + ", the category of " +
                       quoted(utf8_text(unit_name(tables, unit))) + begins};
  }
  refuse_unknown(tables, typed, unit.category);
}

// The look-ups of the TARGET names, each in one category (or in all, 0),
// each made once.
class TargetLookups {
 public:
  TargetLookups(const UnitTables& tables, const std::vector<std::string>& names)
      : tables_(tables), names_(names) {}

  // What TARGET name `k` (names[k], k >= 1) stands for in a category.
  const FoundUnits& in(std::size_t k, int category) {
    const auto key = std::make_pair(k, category);
    auto it = found_.find(key);
    if (it == found_.end()) it = found_.emplace(key, find_units_matched(tables_, names_[k], category)).first;
    return it->second;
  }

 private:
  const UnitTables& tables_;
  const std::vector<std::string>& names_;
  std::map<std::pair<std::size_t, int>, FoundUnits> found_;
};

}  // namespace

UnitChoice choose_units(const UnitTables& tables, const std::vector<std::string>& names, int category) {
  const std::vector<UnitRef> found = find_units(tables, names[0], category);
  TargetLookups targets(tables, names);
  std::optional<UnitRef> unit;
  if (found.size() > 1 && names.size() > 1) {
    const bool same_name = std::all_of(found.begin(), found.end(), [&](const UnitRef& u) {
      return unit_name(tables, u) == unit_name(tables, found[0]);
    });
    std::vector<UnitRef> fits;
    for (const UnitRef& u : found) {
      bool all_fit = true;
      for (std::size_t k = 1; k < names.size() && all_fit; ++k)
        all_fit = !targets.in(k, u.category).units.empty();
      if (all_fit) fits.push_back(u);
    }
    if (same_name && fits.size() == 1) unit = fits.front();
  }
  if (!unit) unit = resolve_unit(tables, names[0], category, found);
  std::vector<UnitRef> shown;
  if (names.size() == 1) {
    shown = units_of(tables, unit->category);
  } else {
    for (std::size_t k = 1; k < names.size(); ++k) {
      shown.push_back(
          resolve_target(tables, names[k], *unit, targets.in(k, unit->category), targets.in(k, 0)));
    }
  }
  return {*unit, shown};
}

int resolve_category(const UnitTables& tables, const std::string& typed) {
  const std::vector<int> found = find_categories(tables, typed);
  if (found.size() == 1) return found.front();
  std::string message = (found.empty() ? "unknown category " : "ambiguous category ") + quoted(typed) +
                        (found.empty() ? "; the categories are:" : "; it could be:");
  std::vector<int> listed = found;
  if (listed.empty()) {
    for (int n = 1; n <= tables.category_count(); ++n) listed.push_back(n);
  }
  for (const int n : listed) message += "\n  " + category_label(tables, n);
  throw CommandError{message};
}

}  // namespace tarvo
