// Unit and category names as people type them: UTF-8 decoded into the code
// page of the tables and matched as unit_names/internal/name_match.h says;
// the look-up order, the names two categories share, the suggestions and
// the spellings completion offers.

#include "unit_names/unit_lookup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "internal/name_match.h"
#include "pc/ascii_case.h"
#include "pc/cp437.h"

namespace tarvo {

namespace {

// The sub-label of the category a shared name stands for by default, and
// how many suggestions there are at most, each within how many edits.
constexpr std::string_view kPreferredSubLabel = "U. S. liquid";
constexpr std::size_t kMostSuggestions = 3;
constexpr std::size_t kMostEdits = 2;

// The units in look-up order, each once.
std::vector<UnitRef> sorted_once(std::vector<UnitRef> units) {
  std::sort(units.begin(), units.end());
  units.erase(std::unique(units.begin(), units.end()), units.end());
  return units;
}

// Calls take(unit) for each unit of a category, or of all with 0, in
// look-up order.
template <typename Take>
void each_unit(const UnitTables& tables, int category_number, Take&& take) {
  const int first = category_number == 0 ? 1 : category_number;
  const int last = category_number == 0 ? tables.category_count() : category_number;
  for (int number = first; number <= last; ++number) {
    const UnitTable& units = tables.categories[static_cast<std::size_t>(number)].units;
    for (int row = 1; row <= units.grid_rows; ++row) {
      for (int col = 1; col <= units.grid_cols; ++col) {
        if (!units.is_blank(row, col)) take(UnitRef{number, row, col});
      }
    }
  }
}

// The units whose name is `name` as the tables hold it.
std::vector<UnitRef> units_named(const UnitTables& tables, std::string_view name, int category_number) {
  std::vector<UnitRef> out;
  each_unit(tables, category_number, [&](const UnitRef& u) {
    if (unit_name(tables, u) == name) out.push_back(u);
  });
  return out;
}

bool in_category(const UnitRef& u, int category_number) {
  return category_number == 0 || u.category == category_number;
}

std::size_t words_in(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) n += text[i] != ' ' && (i == 0 || text[i - 1] == ' ');
  return n;
}

// The plural of a word alias, "" for none; the texts are made once and kept.
std::string_view alias_plural(const UnitAlias& alias) {
  static const std::vector<std::string> plurals = [] {
    std::vector<std::string> out;
    for (const UnitAlias& a : unit_aliases())
      out.push_back(a.kind == NameKind::word ? plural_of(a.alias) : "");
    return out;
  }();
  return plurals[static_cast<std::size_t>(&alias - unit_aliases().data())];
}

// Every spelling of a set of tables, listed once: the units' own names in
// look-up order; each alias with the units of its name, then a word's
// plural; each foreign name, then a word's plural. Each with its folded
// form, as suggestions compare it.
struct SpellingList {
  struct Name {
    std::string_view text;  // the tables'
    std::string folded;
    UnitRef unit;
  };
  struct Alias {
    const UnitAlias* entry;
    std::string text;
    std::string folded;
    std::vector<UnitRef> units;
    bool plural;  // the plural of a word, which the entry before it matches too
  };
  struct Foreign {
    const ForeignName* entry;
    std::string text;
    std::string folded;
    bool plural;
  };
  std::vector<Name> names;
  std::vector<Alias> aliases;
  std::vector<Foreign> foreign;
  std::size_t most_words = 0;  // in any of them

  // Where a typed name can be found, by its first byte in lower case: the
  // places in the lists above of the spellings it can meet (a spelling that
  // begins with a degree sign also under "d" and "o", as it may be typed).
  using Index = std::array<std::vector<std::uint16_t>, 256>;
  Index names_from, aliases_from, foreign_from;
};

// The bytes a spelling may be typed beginning with, in lower case.
std::vector<std::uint8_t> first_bytes(std::string_view spelling) {
  const auto first = static_cast<std::uint8_t>(ascii_lower(spelling.front()));
  if (first == 248) return {first, 'd', 'o'};
  return {first};
}

template <typename Spelling>
void index_by_first_byte(const std::vector<Spelling>& list, SpellingList::Index& index) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    for (const std::uint8_t b : first_bytes(list[i].text)) index[b].push_back(static_cast<std::uint16_t>(i));
  }
}

SpellingList list_spellings(const UnitTables& tables) {
  SpellingList list;
  each_unit(tables, 0, [&](const UnitRef& u) {
    const std::string& name = unit_name(tables, u);
    list.names.push_back({name, folded(name), u});
    list.most_words = std::max(list.most_words, words_in(name));
  });
  for (const UnitAlias& a : unit_aliases()) {
    std::vector<UnitRef> units;
    for (const SpellingList::Name& n : list.names) {
      if (n.text == a.unit_name) units.push_back(n.unit);
    }
    list.aliases.push_back({&a, std::string(a.alias), folded(a.alias), units, false});
    const std::string_view plural = alias_plural(a);
    if (!plural.empty()) list.aliases.push_back({&a, std::string(plural), folded(plural), units, true});
    list.most_words = std::max(list.most_words, words_in(a.alias));
  }
  for (const ForeignName& f : foreign_names()) {
    list.foreign.push_back({&f, std::string(f.spelling), folded(f.spelling), false});
    const std::string plural = f.kind == NameKind::word ? plural_of(f.spelling) : std::string();
    if (!plural.empty()) list.foreign.push_back({&f, plural, folded(plural), true});
    list.most_words = std::max(list.most_words, words_in(f.spelling));
  }
  index_by_first_byte(list.names, list.names_from);
  index_by_first_byte(list.aliases, list.aliases_from);
  index_by_first_byte(list.foreign, list.foreign_from);
  return list;
}

// The spellings of a set of tables: those of the program's own tables, which
// never change, listed once; those of any other listed into `own`.
const SpellingList& spellings_of(const UnitTables& tables, std::optional<SpellingList>& own) {
  static const SpellingList shipped = list_spellings(unit_tables());
  if (&tables == &unit_tables()) return shipped;
  own = list_spellings(tables);
  return *own;
}

}  // namespace

std::string category_label(const UnitTables& tables, int category_number) {
  const ConversionCategory& c = tables.categories[static_cast<std::size_t>(category_number)];
  std::string label = c.menu_name;
  if (!c.sub_label_text.empty()) label += " (" + c.sub_label_text + ")";
  return label;
}

UnitLookup look_up_unit(const UnitTables& tables, std::string_view typed, int category_number) {
  const std::optional<std::string> name = cp437_from_utf8(typed);
  if (!name || name->empty()) return {};
  std::optional<SpellingList> own;
  const SpellingList& list = spellings_of(tables, own);
  // Only the spellings a name with its first byte can meet.
  const auto first = static_cast<std::uint8_t>(ascii_lower(name->front()));
  std::vector<UnitRef> whole, beginnings;
  for (const std::uint16_t i : list.names_from[first]) {
    const SpellingList::Name& n = list.names[i];
    if (!in_category(n.unit, category_number)) continue;
    const Match m = match_name(*name, n.text);
    if (m == Match::whole) whole.push_back(n.unit);
    if (m == Match::beginning) beginnings.push_back(n.unit);
  }
  if (!whole.empty()) return {std::move(whole), NameMatch::name, nullptr};
  std::vector<UnitRef> aliased;
  for (const std::uint16_t i : list.aliases_from[first]) {
    const SpellingList::Alias& a = list.aliases[i];
    if (a.plural || !matches(*name, a.text, a.entry->kind)) continue;  // matches() takes the plural
    for (const UnitRef& u : a.units) {
      if (in_category(u, category_number)) aliased.push_back(u);
    }
  }
  if (!aliased.empty()) return {sorted_once(std::move(aliased)), NameMatch::alias, nullptr};
  // As spelled first ("kn" is the knot, "kN" the kilonewton), then in any case.
  for (const std::uint16_t i : list.foreign_from[first]) {
    const SpellingList::Foreign& f = list.foreign[i];
    if (!f.plural && matches(*name, f.text, f.entry->kind)) return {{}, NameMatch::foreign, f.entry};
  }
  for (const std::uint16_t i : list.foreign_from[first]) {
    const SpellingList::Foreign& f = list.foreign[i];
    if (!f.plural && matches_in_any_case(*name, f.text, f.entry->kind))
      return {{}, NameMatch::foreign, f.entry};
  }
  return {std::move(beginnings), NameMatch::beginning, nullptr};
}

std::vector<UnitRef> find_units(const UnitTables& tables, std::string_view typed, int category_number) {
  return look_up_unit(tables, typed, category_number).units;
}

std::size_t most_name_words(const UnitTables& tables) {
  std::optional<SpellingList> own;
  return spellings_of(tables, own).most_words;
}

bool shares_its_name(const UnitTables& tables, UnitRef unit) {
  const std::string& menu_name = tables.categories[static_cast<std::size_t>(unit.category)].menu_name;
  for (const UnitRef& u : units_named(tables, unit_name(tables, unit), 0)) {
    if (u.category != unit.category &&
        tables.categories[static_cast<std::size_t>(u.category)].menu_name == menu_name) {
      return true;
    }
  }
  return false;
}

std::optional<UnitRef> shared_name_default(const UnitTables& tables, const std::vector<UnitRef>& units) {
  if (units.size() < 2) return std::nullopt;
  const ConversionCategory& first = tables.categories[static_cast<std::size_t>(units[0].category)];
  std::optional<UnitRef> preferred;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const ConversionCategory& c = tables.categories[static_cast<std::size_t>(units[i].category)];
    if (unit_name(tables, units[i]) != unit_name(tables, units[0]) || c.menu_name != first.menu_name ||
        (i > 0 && units[i].category == units[i - 1].category)) {
      return std::nullopt;
    }
    if (c.sub_label_text == kPreferredSubLabel) preferred = units[i];
  }
  return preferred;
}

std::vector<UnitRef> nearest_units(const UnitTables& tables, const ForeignName& foreign) {
  std::vector<UnitRef> out;
  for (const std::string_view name : foreign.nearest) {
    if (name.empty()) continue;
    const std::vector<UnitRef> named = units_named(tables, name, 0);
    if (named.size() == 1) out.push_back(named[0]);
    if (named.size() > 1) {
      if (const std::optional<UnitRef> u = shared_name_default(tables, named)) out.push_back(*u);
    }
  }
  return out;
}

std::vector<std::string_view> aliases_of(const UnitTables& tables, UnitRef unit) {
  std::vector<std::string_view> out;
  for (const UnitAlias& a : unit_aliases()) {
    if (a.unit_name != unit_name(tables, unit)) continue;
    out.push_back(a.alias);
    if (!alias_plural(a).empty()) out.push_back(alias_plural(a));
  }
  return out;
}

std::vector<UnitRef> units_of(const UnitTables& tables, int category_number) {
  std::vector<UnitRef> out;
  each_unit(tables, category_number, [&](const UnitRef& u) { out.push_back(u); });
  return out;
}

const std::string& unit_name(const UnitTables& tables, UnitRef unit) {
  return tables.categories[static_cast<std::size_t>(unit.category)].units.unit_names[unit.row][unit.col];
}

namespace {

// Calls visit(text, folded, unit, alias) for every name of the category's
// units (or of all), then for every spelling of an alias once for each unit
// of the name it stands for, in the order of the alias table.
template <typename Visit>
void each_spelling(const SpellingList& list, int category_number, Visit&& visit) {
  for (const SpellingList::Name& n : list.names) {
    if (in_category(n.unit, category_number)) visit(n.text, n.folded, n.unit, false);
  }
  for (const SpellingList::Alias& a : list.aliases) {
    for (const UnitRef& u : a.units) {
      if (in_category(u, category_number)) visit(a.text, a.folded, u, true);
    }
  }
}

// Whether two folded texts are one spelling, the degree sign read as
// match_name reads it.
bool same_folded(std::string_view typed, std::string_view spelling) {
  return match_name(typed, spelling) == Match::whole;
}

}  // namespace

namespace {

// A spelling near a typed name, and by how many edits.
struct Near {
  std::size_t edits;
  NearName name;
};

// The edits from a folded typed name to a folded spelling, if they are few
// enough to call it near: two at most, and fewer than the shorter has
// characters.
std::optional<std::size_t> near_edits(std::string_view typed_folded, std::string_view spelling_folded) {
  const std::size_t edits = edit_distance(typed_folded, spelling_folded, kMostEdits);
  if (edits > kMostEdits || edits >= std::min(typed_folded.size(), spelling_folded.size()))
    return std::nullopt;
  return edits;
}

// Every unit with a near spelling, once under its closest, fewest edits first.
std::vector<Near> near_list(const SpellingList& list, std::string_view typed_folded, int category_number) {
  std::vector<Near> near;
  each_spelling(list, category_number,
                [&](std::string_view text, const std::string& spelling_folded, const UnitRef& u, bool alias) {
                  const std::optional<std::size_t> edits = near_edits(typed_folded, spelling_folded);
                  if (!edits) return;
                  // One entry per unit: its closest spelling, names before aliases.
                  auto same_unit =
                      std::find_if(near.begin(), near.end(), [&](const Near& n) { return n.name.unit == u; });
                  if (same_unit == near.end()) {
                    near.push_back({*edits, {std::string(text), u, alias}});
                  } else if (*edits < same_unit->edits) {
                    *same_unit = {*edits, {std::string(text), u, alias}};
                  }
                });
  std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
    if (a.edits != b.edits) return a.edits < b.edits;
    return a.name.unit < b.name.unit;
  });
  return near;
}

}  // namespace

std::vector<NearName> near_names(const UnitTables& tables, std::string_view typed, int category_number,
                                 std::size_t most) {
  const std::optional<std::string> name = cp437_from_utf8(typed);
  if (!name || name->empty()) return {};
  std::optional<SpellingList> own;
  const std::vector<Near> near = near_list(spellings_of(tables, own), folded(*name), category_number);
  std::vector<NearName> out;
  for (const Near& n : near) {
    if (out.size() == most || n.edits > near.front().edits) break;
    out.push_back(n.name);
  }
  return out;
}

Suggestions suggest_units(const UnitTables& tables, std::string_view typed, int category_number) {
  const std::optional<std::string> name = cp437_from_utf8(typed);
  if (!name) return {};
  const std::string t = folded(*name);
  if (t.empty()) return {};
  std::optional<SpellingList> own;
  const SpellingList& list = spellings_of(tables, own);
  Suggestions out;
  // Takes the units a way finds: one to three are the suggestions; more are
  // none, but name their category if they have one. False when it finds none.
  auto take = [&](std::vector<UnitRef> units) {
    units = sorted_once(std::move(units));
    if (units.empty()) return false;
    if (units.size() <= kMostSuggestions) {
      out.units = std::move(units);
    } else if (units.front().category == units.back().category) {
      out.category = units.front().category;
    }
    return true;
  };
  // The nearest units of a foreign name, within the category.
  auto nearest_of = [&](const ForeignName& f) {
    std::vector<UnitRef> units;
    for (const UnitRef& u : nearest_units(tables, f)) {
      if (in_category(u, category_number)) units.push_back(u);
    }
    return units;
  };

  for (const SpellingList::Foreign& f : list.foreign) {
    if (same_folded(t, f.folded) && take(nearest_of(*f.entry))) return out;
  }
  // Whether the typed name is a word of a name ("ton" of "short ton").
  auto a_word_of = [&](std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
      const std::size_t end = std::min(text.find(' ', begin), text.size());
      if (end > begin && match_name(t, folded(text.substr(begin, end - begin))) == Match::whole) return true;
      begin = end + 1;
    }
    return false;
  };
  std::vector<UnitRef> same, begun, holding;
  each_spelling(list, category_number,
                [&](std::string_view text, const std::string& spelling, const UnitRef& u, bool alias) {
                  const Match m = match_name(t, spelling);
                  if (m == Match::whole) same.push_back(u);
                  if (m == Match::beginning || (!alias && a_word_of(text))) begun.push_back(u);
                  if (!alias && spelling.find(t) != std::string::npos) holding.push_back(u);
                });
  if (take(std::move(same)) || take(std::move(begun)) || take(std::move(holding))) return out;

  // Near misses: of the names and aliases, and of the foreign names, whose
  // nearest units stand for them; the fewest edits win, both on a tie.
  const std::vector<Near> names = near_list(list, t, category_number);
  std::size_t fewest = names.empty() ? kMostEdits + 1 : names.front().edits;
  std::vector<const ForeignName*> foreign;
  for (const SpellingList::Foreign& f : list.foreign) {
    const std::optional<std::size_t> edits = near_edits(t, f.folded);
    if (!edits || *edits > fewest || nearest_of(*f.entry).empty()) continue;
    if (*edits < fewest) foreign.clear();
    fewest = *edits;
    if (std::find(foreign.begin(), foreign.end(), f.entry) == foreign.end()) foreign.push_back(f.entry);
  }
  std::vector<UnitRef> near;
  for (const Near& n : names) {
    if (n.edits == fewest) near.push_back(n.name.unit);
  }
  for (const ForeignName* f : foreign) {
    const std::vector<UnitRef> units = nearest_of(*f);
    near.insert(near.end(), units.begin(), units.end());
  }
  near = sorted_once(std::move(near));
  if (near.size() > kMostSuggestions) near.resize(kMostSuggestions);
  take(std::move(near));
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
    for (const std::string& s : spellings) found = std::max(found, match_name(*name, s));
    if (found == Match::whole) exact.push_back(number);
    if (found == Match::beginning) prefix.push_back(number);
  }
  return exact.empty() ? prefix : exact;
}

std::string category_word(const UnitTables& tables, int category_number) {
  const ConversionCategory& c = tables.categories[static_cast<std::size_t>(category_number)];
  std::vector<std::string> words = {c.menu_name};
  if (!c.sub_label_text.empty()) words.push_back(c.sub_label_text.substr(c.sub_label_text.rfind(' ') + 1));
  for (const std::string& w : words) {
    if (w.find(' ') == std::string::npos && find_categories(tables, w) == std::vector<int>{category_number}) {
      return w;
    }
  }
  return {};
}

std::vector<UnitSpelling> unit_spellings(const UnitTables& tables, int category_number) {
  std::vector<UnitSpelling> out;
  std::optional<SpellingList> own;
  const SpellingList& list = spellings_of(tables, own);
  const std::vector<UnitRef> units = units_of(tables, category_number);
  out.reserve(units.size());
  for (const UnitRef& u : units) out.push_back({unit_name(tables, u), u, false, NameKind::word});
  for (const UnitRef& u : units) {
    for (const SpellingList::Alias& a : list.aliases) {
      if (std::find(a.units.begin(), a.units.end(), u) == a.units.end()) continue;
      out.push_back({a.text, u, true, a.entry->kind});
      const std::size_t degree = a.text.find('\xF8');
      if (degree != std::string::npos) {
        std::string spelt = a.text;
        spelt.replace(degree, 1, "deg");
        out.push_back({spelt, u, true, a.entry->kind});
      }
    }
  }
  return out;
}

}  // namespace tarvo
