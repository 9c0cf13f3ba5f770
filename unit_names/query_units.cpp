#include "unit_names/query_units.h"

#include <algorithm>

#include "unit_names/unit_lookup.h"

namespace tarvo {

namespace {

// The refusal of a name looked up in a category (`here`; 0 for all) and,
// for a category, anywhere, if it is refused: a name found more closely
// elsewhere, a foreign name, a name that finds nothing. Nothing when `here`
// has units to choose from.
std::optional<NameRefusal> refusal_of(const UnitTables& tables, std::string_view typed, std::size_t index,
                                      int category_number, const UnitLookup& here,
                                      const UnitLookup* anywhere) {
  NameRefusal r;
  r.index = index;
  r.category = category_number;
  if (anywhere != nullptr && anywhere->found() && (!here.found() || anywhere->how < here.how)) {
    if (anywhere->foreign != nullptr) {
      r.fault = NameFault::foreign;
      r.foreign = anywhere->foreign;
      r.candidates = nearest_units(tables, *anywhere->foreign);
    } else {
      r.fault = NameFault::wrong_category;
      r.candidates = anywhere->units;
      if (here.how == NameMatch::beginning) r.begun_in_category = here.units;
    }
    return r;
  }
  if (here.foreign != nullptr) {
    r.fault = NameFault::foreign;
    r.foreign = here.foreign;
    r.candidates = nearest_units(tables, *here.foreign);
    return r;
  }
  if (here.units.empty()) {
    Suggestions s = suggest_units(tables, typed, category_number);
    r.fault = NameFault::unknown;
    r.candidates = std::move(s.units);
    r.list_category = s.category;
    return r;
  }
  return std::nullopt;
}

NameRefusal ambiguous(std::size_t index, int category_number, std::vector<UnitRef> units) {
  NameRefusal r;
  r.fault = NameFault::ambiguous;
  r.index = index;
  r.category = category_number;
  r.candidates = std::move(units);
  return r;
}

// For UNIT's units, one name that categories share: the category the
// TARGETs settle, the default's unless a TARGET names units of one of the
// other categories alone.
UnitRef settle_shared(const std::vector<UnitRef>& units, UnitRef by_default,
                      const std::vector<UnitLookup>& targets) {
  for (const UnitLookup& t : targets) {
    if (t.units.empty()) continue;
    const int only = t.units.front().category;
    const bool alone =
        std::all_of(t.units.begin(), t.units.end(), [&](const UnitRef& u) { return u.category == only; });
    if (!alone || only == by_default.category) continue;
    const auto there =
        std::find_if(units.begin(), units.end(), [&](const UnitRef& u) { return u.category == only; });
    if (there != units.end()) return *there;
  }
  return by_default;
}

}  // namespace

QueryUnits query_units(const UnitTables& tables, std::span<const std::string> names, int category_number) {
  QueryUnits out;
  if (names.empty()) {
    out.refusal = NameRefusal{};
    return out;
  }
  // UNIT.
  const UnitLookup here = look_up_unit(tables, names[0], category_number);
  std::optional<UnitLookup> anywhere;
  if (category_number != 0) anywhere = look_up_unit(tables, names[0], 0);
  out.refusal = refusal_of(tables, names[0], 0, category_number, here, anywhere ? &*anywhere : nullptr);
  if (out.refusal) return out;

  // The TARGETs anywhere: for the volume rule and for their own refusals.
  std::vector<UnitLookup> targets_anywhere;
  targets_anywhere.reserve(names.size() - 1);
  for (std::size_t i = 1; i < names.size(); ++i)
    targets_anywhere.push_back(look_up_unit(tables, names[i], 0));

  if (here.units.size() == 1) {
    out.unit = here.units.front();
  } else if (const std::optional<UnitRef> by_default = shared_name_default(tables, here.units)) {
    out.unit = settle_shared(here.units, *by_default, targets_anywhere);
  } else {
    out.refusal = ambiguous(0, category_number, here.units);
    return out;
  }

  for (std::size_t i = 1; i < names.size(); ++i) {
    const UnitLookup target = look_up_unit(tables, names[i], out.unit.category);
    out.refusal = refusal_of(tables, names[i], i, out.unit.category, target, &targets_anywhere[i - 1]);
    if (out.refusal) return out;
    if (target.units.size() > 1) {
      out.refusal = ambiguous(i, out.unit.category, target.units);
      return out;
    }
    out.targets.push_back(target.units.front());
  }
  return out;
}

}  // namespace tarvo
