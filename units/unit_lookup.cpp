// Unit and category names as users type them: UTF-8 decoded into the code
// page of the tables, compared without regard to letter case, with the
// degree sign also spelt "deg" or "o"; the aliases after the names.

#include "units/unit_lookup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "pc/cp437.h"
#include "units/unit_aliases.h"

namespace tarvo {

namespace {

constexpr std::uint8_t kDegreeSign = 248;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Decodes UTF-8 into code page 437; nothing for bytes that are not UTF-8
// or for a character the code page lacks.
std::optional<std::string> cp437_from_utf8(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::optional<Utf8Char> c = read_utf8(text);
    if (!c) return std::nullopt;
    const std::optional<std::uint8_t> code = cp437_code(c->ch);
    if (!code) return std::nullopt;
    out += static_cast<char>(*code);
    text.remove_prefix(c->length);
  }
  return out;
}

// The text in lower case (ASCII letters only).
std::string lower_text(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

enum class Match { none, prefix, exact };

// How a typed name (code page 437) meets a name of the tables: all of it,
// the beginning of it, or not at all. Letter case does not matter; at a
// degree sign the typed name may have the sign, "deg" or "o" (or only the
// beginning of "deg" at its end).
Match match_name(std::string_view typed, std::string_view name) {
  std::size_t i = 0, j = 0;
  while (i < typed.size() && j < name.size()) {
    if (static_cast<std::uint8_t>(name[j]) == kDegreeSign) {
      const std::string rest = lower_text(typed.substr(i, 3));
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
    if (lower(typed[i]) != lower(name[j])) return Match::none;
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
// Only the cells within `limit` of the table's diagonal are worked out: a
// path through any other costs more than the limit.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t n = a.size(), m = b.size();
  const std::size_t over = limit + 1;
  if ((n > m ? n - m : m - n) > limit) return over;
  // Three rows of the table, two back, one back and this one, in one buffer;
  // a cell never worked out holds `over`.
  std::vector<std::size_t> rows(3 * (m + 1), over);
  std::size_t* before = rows.data();
  std::size_t* previous = before + (m + 1);
  std::size_t* current = previous + (m + 1);
  for (std::size_t j = 0; j <= std::min(m, limit); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    const std::size_t from = i > limit ? i - limit : 1;
    const std::size_t to = std::min(m, i + limit);
    current[0] = std::min(i, over);
    current[from - 1] = from == 1 ? current[0] : over;  // left of the band: the row three back's
    std::size_t row_best = current[from - 1];
    for (std::size_t j = from; j <= to; ++j) {
      const bool same = lower(a[i - 1]) == lower(b[j - 1]);
      std::size_t d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1])) {
        d = std::min(d, before[j - 2] + 1);
      }
      current[j] = d;
      row_best = std::min(row_best, d);
    }
    if (row_best > limit) return over;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return std::min(previous[m], over);
}

}  // namespace

// A category's menu name.
static const std::string& menu_name(const UnitTables& tables, const ConversionCategory& c) {
  return tables.category_names[static_cast<std::size_t>(c.menu_row)][static_cast<std::size_t>(c.menu_col)];
}

std::string category_label(const UnitTables& tables, int category_number) {
  const ConversionCategory& c = tables.categories[static_cast<std::size_t>(category_number)];
  std::string label = menu_name(tables, c);
  if (c.sub_label != 0) label += " (" + tables.sub_labels[static_cast<std::size_t>(c.sub_label)] + ")";
  return label;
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
  const std::string needle = lower_text(*name);
  std::vector<UnitRef> out;
  for (int number = 1; number <= 16; ++number) {
    if (category_number != 0 && number != category_number) continue;
    for (const UnitRef& u : units_of(tables, number)) {
      if (lower_text(unit_name(tables, u)).find(needle) != std::string::npos) out.push_back(u);
    }
  }
  return out;
}

namespace {

// Every spelling of a set of tables in the order each_spelling visits them:
// the units' names, category by category in grid order; then each alias of
// the alias table with the units of the name it stands for, in that order.
struct Spellings {
  struct Name {
    std::string_view text;
    UnitRef unit;
  };
  struct Alias {
    std::string_view text;
    std::vector<UnitRef> units;
  };
  std::vector<Name> names;
  std::vector<Alias> aliases;
  std::size_t most_words = 0;  // in any of them
  // For each byte a typed name (code page 437, in lower case) begins with:
  // the places in names and in aliases of those it can match, in order
  // (match_name meets no other: a first letter in any case, or for a degree
  // sign the sign itself, "o" or "deg").
  std::array<std::vector<std::size_t>, 256> names_from, aliases_from;
};

// The bytes a typed name can begin with to match a text beginning with c, in lower case.
std::vector<std::uint8_t> first_bytes_meeting(char c) {
  if (static_cast<std::uint8_t>(c) == kDegreeSign) return {kDegreeSign, 'o', 'd'};
  return {static_cast<std::uint8_t>(lower(c))};
}

// The number of words (runs of non-blanks) in a text.
std::size_t words_in(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) n += text[i] != ' ' && (i == 0 || text[i - 1] == ' ');
  return n;
}

Spellings list_spellings(const UnitTables& tables) {
  Spellings list;
  for (int number = 1; number <= 16; ++number) {
    for (const UnitRef& u : units_of(tables, number)) list.names.push_back({unit_name(tables, u), u});
  }
  for (const UnitAlias& a : unit_aliases()) {
    Spellings::Alias& alias = list.aliases.emplace_back(Spellings::Alias{a.alias, {}});
    for (const Spellings::Name& n : list.names) {
      if (n.text == a.unit_name) alias.units.push_back(n.unit);
    }
  }
  for (std::size_t i = 0; i < list.names.size(); ++i) {
    for (const std::uint8_t b : first_bytes_meeting(list.names[i].text[0])) list.names_from[b].push_back(i);
  }
  for (std::size_t i = 0; i < list.aliases.size(); ++i) {
    for (const std::uint8_t b : first_bytes_meeting(list.aliases[i].text[0]))
      list.aliases_from[b].push_back(i);
  }
  for (const Spellings::Name& n : list.names) list.most_words = std::max(list.most_words, words_in(n.text));
  for (const Spellings::Alias& a : list.aliases)
    list.most_words = std::max(list.most_words, words_in(a.text));
  return list;
}

// The spellings of a set of tables: those of the program's own tables, which
// never change, listed once; those of any other listed into `own`.
const Spellings& spellings_of(const UnitTables& tables, std::optional<Spellings>& own) {
  static const Spellings shipped = list_spellings(unit_tables());
  if (&tables == &unit_tables()) return shipped;
  own = list_spellings(tables);
  return *own;
}

}  // namespace

std::size_t most_name_words(const UnitTables& tables) {
  std::optional<Spellings> own;
  return spellings_of(tables, own).most_words;
}

// Calls visit(text, unit, alias, score) for every name of the category's
// units (or of all) that `score` gives a score, then for every alias it
// gives one, once for each unit of the name the alias stands for, in the
// order of the alias table. A score is an optional: nothing passes over.
// With a first byte (of a typed name, in lower case) only the names and
// aliases that match_name can meet from it are scored.
template <typename Score, typename Visit>
static void each_spelling(const UnitTables& tables, int category_number, std::optional<std::uint8_t> first,
                          Score&& score, Visit&& visit) {
  std::optional<Spellings> own;
  const Spellings& spellings = spellings_of(tables, own);
  const auto in_category = [&](const UnitRef& u) {
    return category_number == 0 || u.category == category_number;
  };
  const auto name = [&](const Spellings::Name& n) {
    if (!in_category(n.unit)) return;
    if (const auto s = score(n.text, false)) visit(n.text, n.unit, false, *s);
  };
  const auto alias = [&](const Spellings::Alias& a) {
    if (std::none_of(a.units.begin(), a.units.end(), in_category)) return;
    const auto s = score(a.text, true);
    if (!s) return;
    for (const UnitRef& u : a.units) {
      if (in_category(u)) visit(a.text, u, true, *s);
    }
  };
  if (first) {
    for (const std::size_t i : spellings.names_from[*first]) name(spellings.names[i]);
    for (const std::size_t i : spellings.aliases_from[*first]) alias(spellings.aliases[i]);
  } else {
    for (const Spellings::Name& n : spellings.names) name(n);
    for (const Spellings::Alias& a : spellings.aliases) alias(a);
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
      tables, category_number, static_cast<std::uint8_t>(lower((*name)[0])),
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
      tables, category_number, std::nullopt,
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
  for (int number = 1; number <= 16; ++number) {
    const ConversionCategory& c = tables.categories[static_cast<std::size_t>(number)];
    std::vector<std::string> spellings = {category_label(tables, number), menu_name(tables, c)};
    if (c.sub_label != 0) {
      const std::string& sub = tables.sub_labels[static_cast<std::size_t>(c.sub_label)];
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
