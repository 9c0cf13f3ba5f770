#include "internal/name_match.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pc/ascii_case.h"

namespace tarvo {

namespace {

constexpr std::uint8_t kDegreeSign = 248;

bool is_degree(char c) { return static_cast<std::uint8_t>(c) == kDegreeSign; }

bool same_letter(char a, char b) { return ascii_lower(a) == ascii_lower(b); }
bool same_byte(char a, char b) { return a == b; }

// Runs a typed name along a spelling from their beginnings, letters compared
// by `same`; at a degree sign of the spelling the typed name may have the
// sign, "o" or "deg" in any case. Match::whole when all of the spelling was
// met, by typed[0, taken) (the typed name may go on); Match::beginning when
// the typed name ended first (inside the spelling, or inside "deg");
// Match::none when they differ.
template <typename Same>
Match run_along(std::string_view typed, std::string_view spelling, Same&& same, std::size_t& taken) {
  std::size_t i = 0, j = 0;
  while (i < typed.size() && j < spelling.size()) {
    if (is_degree(spelling[j])) {
      const char c = ascii_lower(typed[i]);
      if (is_degree(c) || c == 'o') {
        i += 1;
      } else {
        const std::string rest = ascii_lower(typed.substr(i, 3));
        if (rest == "deg") {
          i += 3;
        } else if (i + rest.size() == typed.size() && std::string_view("deg").starts_with(rest)) {
          return Match::beginning;
        } else {
          return Match::none;
        }
      }
      ++j;
      continue;
    }
    if (!same(typed[i], spelling[j])) return Match::none;
    ++i;
    ++j;
  }
  taken = i;
  return j == spelling.size() ? Match::whole : i == typed.size() ? Match::beginning : Match::none;
}

// The ending a word's plural adds: "es" after ch, sh, x and z, else "s";
// none for a word that ends in "s", which is a plural already ("lbs",
// "days") or has none ("celsius").
std::string_view plural_ending(std::string_view word) {
  const std::string end = ascii_lower(word.substr(word.size() < 2 ? 0 : word.size() - 2));
  if (end.ends_with('s')) return {};
  const bool sibilant = end.ends_with('x') || end.ends_with('z') || end == "ch" || end == "sh";
  return sibilant ? "es" : "s";
}

// Whether the typed name is the spelling whole, letters compared by `same`,
// or (for a word) the spelling followed by its plural's ending in any case.
template <typename Same>
bool whole(std::string_view typed, std::string_view spelling, NameKind kind, Same&& same) {
  std::size_t taken = 0;
  if (run_along(typed, spelling, same, taken) != Match::whole) return false;
  if (taken == typed.size()) return true;
  const std::string_view ending = plural_ending(spelling);
  return kind == NameKind::word && !ending.empty() && equal_ignoring_ascii_case(typed.substr(taken), ending);
}

}  // namespace

Match match_name(std::string_view typed, std::string_view name) {
  std::size_t taken = 0;
  const Match m = run_along(typed, name, same_letter, taken);
  return m == Match::whole && taken < typed.size() ? Match::none : m;
}

std::string plural_of(std::string_view word) {
  const std::string_view ending = plural_ending(word);
  return ending.empty() ? std::string() : std::string(word) + std::string(ending);
}

bool matches(std::string_view typed, std::string_view spelling, NameKind kind) {
  return kind == NameKind::symbol ? whole(typed, spelling, kind, same_byte)
                                  : whole(typed, spelling, kind, same_letter);  // abbreviations and words
}

bool matches_in_any_case(std::string_view typed, std::string_view spelling, NameKind kind) {
  return whole(typed, spelling, kind, same_letter);  // a word's plural too
}

std::string folded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == ' ' || c == '.' || c == '(' || c == ')' || c == '[' || c == ']') continue;
    out += ascii_lower(c);
  }
  return out;
}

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
      std::size_t d =
          std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d = std::min(d, before[j - 2] + 1);
      current[j] = d;
      row_best = std::min(row_best, d);
    }
    if (row_best > limit) return limit + 1;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return std::min(previous[m], limit + 1);
}

}  // namespace tarvo
