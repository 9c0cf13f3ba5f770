// Unit and category names as users type them: UTF-8 decoded into the code
// page of the tables, compared without regard to letter case, with the
// degree sign also spelt "deg" or "o"; the aliases after the names.

#include "unit_names/unit_lookup.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "pc/ascii_case.h"
#include "pc/cp437.h"
#include "unit_names/unit_aliases.h"

namespace tarvo {

namespace {

constexpr std::uint8_t kDegreeSign = 248;

enum class Match { none, prefix, exact };

// How a typed name (code page 437) meets a name of the tables: all of it,
// the beginning of it, or not at all. Letter case does not matter; at a
// degree sign the typed name may have the sign, "deg" or "o" (or only the
// beginning of "deg" at its end).
Match match_name(std::string_view typed, std::string_view name) {
  std::size_t i = 0, j = 0;
  while (i < typed.size() && j < name.size()) {
    if (static_cast<std::uint8_t>(name[j]) == kDegreeSign) {
      const std::string rest = ascii_lower(typed.substr(i, 3));
      if (static_cast<std::uint8_t>(rest[0]) == kDegreeSign || rest[0] == 'o') {
        i += 1;
      } else if (rest == "deg") {
        i += 3;
      } else if (i + rest.size() == typed.size() && std::string_view("deg").starts_with(rest)) {
        return Match::prefix;  // the typed name ends inside "deg"
      } else {
        return Match::none;
      }
      ++j;
      continue;
    }
    if (ascii_lower(typed[i]) != ascii_lower(name[j])) return Match::none;
    ++i;
    ++j;
  }
  if (i < typed.size()) return Match::none;
  return j == name.size() ? Match::exact : Match::prefix;
}

// Keeps the exact matches if there are any, else the beginnings.
template <typename T>
std::vector<T> best(std::vector<T> exact, std::vector<T> prefix) {
  return exact.empty() ? prefix : exact;
}

// How a typed name meets an alias: a one-letter alias only exactly as
// written, a longer one as names are met.
Match match_alias(std::string_view typed, std::string_view alias) {
  if (alias.size() == 1) return typed == alias ? Match::exact : Match::none;
  return match_name(typed, alias);
}

bool unit_order(const UnitRef& a, const UnitRef& b) {
  if (a.category != b.category) return a.category < b.category;
  return a.row != b.row ? a.row < b.row : a.col < b.col;
}

// The units in find_units order, each once.
std::vector<UnitRef> sorted_once(std::vector<UnitRef> units) {
  std::sort(units.begin(), units.end(), unit_order);
  units.erase(std::unique(units.begin(), units.end()), units.end());
  return units;
}

// The optimal string alignment distance of two texts, without regard to
// letter case: insertions, deletions, changes and swaps of two neighbouring
// characters count one each. Anything beyond `limit` counts as limit + 1.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t n = a.size(), m = b.size();
  if ((n > m ? n - m : m - n) > limit) return limit + 1;
  // Three rows of the table: two back, one back, this one.
  std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
  for (std::size_t j = 0; j <= m; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    current[0] = i;
    std::size_t row_best = current[0];
    for (std::size_t j = 1; j <= m; ++j) {
      const bool same = ascii_lower(a[i - 1]) == ascii_lower(b[j - 1]);
      std::size_t d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && ascii_lower(a[i - 1]) == ascii_lower(b[j - 2]) &&
          ascii_lower(a[i - 2]) == ascii_lower(b[j - 1])) {
        d = std::min(d, before[j - 2] + 1);
      }
      current[j] = d;
      row_best = std::min(row_best, d);
    }
    if (row_best > limit) return limit + 1;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return std::min(previous[m], limit + 1);
}

}  // namespace

std::string category_label(const UnitTables& tables, int category_number) {
  const ConversionCategory& c = tables.categories[static_cast<std::size_t>(category_number)];
  std::string label = c.menu_name;
  if (!c.sub_label_text.empty()) label += " (" + c.sub_label_text + ")";
  return label;
}

std::size_t most_name_words(const UnitTables& tables) {
  auto words = [](std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) n += text[i] != ' ' && (i == 0 || text[i - 1] == ' ');
    return n;
  };
  std::size_t most = 0;
  for (int number = 1; number <= tables.category_count(); ++number) {
    for (const UnitRef& u : units_of(tables, number)) most = std::max(most, words(unit_name(tables, u)));
  }
  for (const UnitAlias& a : unit_aliases()) most = std::max(most, words(a.alias));
  return most;
}

std::vector<UnitRef> units_of(const UnitTables& tables, int category_number) {
  std::vector<UnitRef> out;
  const UnitTable& units = tables.categories[static_cast<std::size_t>(category_number)].units;
  for (int row = 1; row <= units.grid_rows; ++row) {
    for (int col = 1; col <= units.grid_cols; ++col) {
      if (!units.is_blank(row, col)) out.push_back({category_number, row, col});
    }
  }
  return out;
}

const std::string& unit_name(const UnitTables& tables, UnitRef unit) {
  return tables.categories[static_cast<std::size_t>(unit.category)].units.unit_names[unit.row][unit.col];
}

std::vector<UnitRef> units_named_like(const UnitTables& tables, std::string_view typed, int category_number) {
  const std::optional<std::string> name = cp437_from_utf8(typed);
  if (!name || name->empty()) return {};
  const std::string needle = ascii_lower(*name);
  std::vector<UnitRef> out;
  for (int number = 1; number <= tables.category_count(); ++number) {
    if (category_number != 0 && number != category_number) continue;
    for (const UnitRef& u : units_of(tables, number)) {
      if (ascii_lower(unit_name(tables, u)).find(needle) != std::string::npos) out.push_back(u);
    }
  }
  return out;
}

// Calls visit(text, unit, alias, score) for every name of the category's
// units (or of all) that `score` gives a score, then for every alias it
// gives one, once for each unit of the name the alias stands for, in the
// order of the alias table. A score is an optional: nothing passes over.
template <typename Score, typename Visit>
static void each_spelling(const UnitTables& tables, int category_number, Score&& score, Visit&& visit) {
  auto each_unit = [&](auto&& take) {
    for (int number = 1; number <= tables.category_count(); ++number) {
      if (category_number != 0 && number != category_number) continue;
      const UnitTable& units = tables.categories[static_cast<std::size_t>(number)].units;
      for (int row = 1; row <= units.grid_rows; ++row) {
        for (int col = 1; col <= units.grid_cols; ++col) {
          if (!units.is_blank(row, col)) take(UnitRef{number, row, col});
        }
      }
    }
  };
  each_unit([&](const UnitRef& u) {
    const std::string& name = unit_name(tables, u);
    if (const auto s = score(name, false)) visit(std::string_view(name), u, false, *s);
  });
  for (const UnitAlias& a : unit_aliases()) {
    const auto s = score(a.alias, true);
    if (!s) continue;
    each_unit([&](const UnitRef& u) {
      if (unit_name(tables, u) == a.unit_name) visit(a.alias, u, true, *s);
    });
  }
}

std::vector<UnitRef> find_units(const UnitTables& tables, std::string_view typed, int category_number) {
  return find_units_matched(tables, typed, category_number).units;
}

FoundUnits find_units_matched(const UnitTables& tables, std::string_view typed, int category_number) {
  const std::optional<std::string> name = cp437_from_utf8(typed);
  if (!name || name->empty()) return {};
  std::vector<UnitRef> exact_names, exact_aliases, beginnings;
  each_spelling(
      tables, category_number,
      [&](std::string_view text, bool alias) -> std::optional<Match> {
        const Match m = alias ? match_alias(*name, text) : match_name(*name, text);
        if (m == Match::none) return std::nullopt;
        return m;
      },
      [&](std::string_view, const UnitRef& u, bool alias, Match m) {
        if (m == Match::prefix) {
          beginnings.push_back(u);
        } else {
          (alias ? exact_aliases : exact_names).push_back(u);
        }
      });
  if (!exact_names.empty()) return {sorted_once(std::move(exact_names)), NameMatch::name};
  if (!exact_aliases.empty()) return {sorted_once(std::move(exact_aliases)), NameMatch::alias};
  return {sorted_once(std::move(beginnings)), NameMatch::beginning};
}

std::vector<std::string_view> aliases_of(const UnitTables& tables, UnitRef unit) {
  std::vector<std::string_view> out;
  for (const UnitAlias& a : unit_aliases()) {
    if (a.unit_name == unit_name(tables, unit)) out.push_back(a.alias);
  }
  return out;
}

std::vector<NearName> near_names(const UnitTables& tables, std::string_view typed, int category_number,
                                 std::size_t most) {
  constexpr std::size_t kMostEdits = 2;
  const std::optional<std::string> name = cp437_from_utf8(typed);
  if (!name || name->empty()) return {};
  struct Near {
    std::size_t edits;
    NearName name;
  };
  std::vector<Near> near;
  each_spelling(
      tables, category_number,
      [&](std::string_view text, bool) -> std::optional<std::size_t> {
        const std::size_t edits = edit_distance(*name, text, kMostEdits);
        if (edits > kMostEdits || edits >= std::min(name->size(), text.size())) return std::nullopt;
        return edits;
      },
      [&](std::string_view text, const UnitRef& u, bool alias, std::size_t edits) {
        // One entry per unit: its closest spelling, names before aliases.
        auto same_unit =
            std::find_if(near.begin(), near.end(), [&](const Near& n) { return n.name.unit == u; });
        if (same_unit == near.end()) {
          near.push_back({edits, {std::string(text), u, alias}});
        } else if (edits < same_unit->edits) {
          *same_unit = {edits, {std::string(text), u, alias}};
        }
      });
  std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
    if (a.edits != b.edits) return a.edits < b.edits;
    return unit_order(a.name.unit, b.name.unit);
  });
  std::vector<NearName> out;
  for (const Near& n : near) {
    if (out.size() == most || n.edits > near.front().edits) break;
    out.push_back(n.name);
  }
  return out;
}

std::vector<int> find_categories(const UnitTables& tables, std::string_view typed) {
  const std::optional<std::string> name = cp437_from_utf8(typed);
  if (!name || name->empty()) return {};
  std::vector<int> exact, prefix;
  for (int number = 1; number <= tables.category_count(); ++number) {
    const ConversionCategory& c = tables.categories[static_cast<std::size_t>(number)];
    std::vector<std::string> spellings = {category_label(tables, number), c.menu_name};
    if (!c.sub_label_text.empty()) {
      const std::string& sub = c.sub_label_text;
      spellings.push_back(sub);
      spellings.push_back(sub.substr(sub.rfind(' ') + 1));
    }
    Match found = Match::none;
    for (const std::string& s : spellings) {
      const Match m = match_name(*name, s);
      if (m > found) found = m;
    }
    if (found == Match::exact) exact.push_back(number);
    if (found == Match::prefix) prefix.push_back(number);
  }
  return best(std::move(exact), std::move(prefix));
}

}  // namespace tarvo
