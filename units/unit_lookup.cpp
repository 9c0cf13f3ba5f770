// Unit and category names as users type them: UTF-8 decoded into the code
// page of the tables, compared without regard to letter case, with the
// degree sign also spelt "deg" or "o".

#include "units/unit_lookup.h"

#include <cstdint>
#include <optional>

#include "pc/cp437.h"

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

std::vector<UnitRef> find_units(const UnitTables& tables, std::string_view typed, int category_number) {
  const std::optional<std::string> name = cp437_from_utf8(typed);
  if (!name || name->empty()) return {};
  std::vector<UnitRef> exact, prefix;
  for (int number = 1; number <= 16; ++number) {
    if (category_number != 0 && number != category_number) continue;
    for (const UnitRef& u : units_of(tables, number)) {
      switch (match_name(*name, unit_name(tables, u))) {
        case Match::exact:
          exact.push_back(u);
          break;
        case Match::prefix:
          prefix.push_back(u);
          break;
        case Match::none:
          break;
      }
    }
  }
  return best(std::move(exact), std::move(prefix));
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
