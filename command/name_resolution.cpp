/*
 * Turns typed names into units or a category, and turns each failure into a thrown CommandError.
 * choose_units hands the names to query_units, which does the choosing; if that reports a refusal,
 * refuse words it by its fault, drawing on the small helpers for candidate lines, category names
 * and --list hints. resolve_category does the same for a lone category name by counting what
 * find_categories returns. Nothing is kept between calls: the tables are only read, and a category
 * of 0 means none was given.
 */
#include "internal/name_resolution.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/amount_text.h"
#include "internal/command_error.h"
#include "pc/cp437.h"
#include "pc/shown_text.h"
#include "unit_names/foreign_names.h"
#include "unit_names/query_units.h"
#include "unit_names/unit_lookup.h"

namespace tarvo {

namespace {

constexpr std::size_t kMostListed = 3;  // a whole category's units are left to --list beyond this

// The leading blank belongs to the phrase, so a message can append it unconditionally and stays
// well spaced when there is no category.
std::string within(const UnitTables& tables, int category) {
  return category != 0 ? " in " + category_label(tables, category) : "";
}

// The units as JSON records name them.
std::vector<Candidate> candidates_of(const UnitTables& tables, const std::vector<UnitRef>& units) {
  std::vector<Candidate> out;
  out.reserve(units.size());
  for (const UnitRef& u : units)
    out.push_back({utf8_text(unit_name(tables, u)), category_label(tables, u.category)});
  return out;
}

// Candidate lines, one a unit: "  psia (PRESSURE)".
std::string candidate_lines(const std::vector<Candidate>& candidates) {
  // Each line brings its own newline in front and none behind, so the text follows a heading's
  // colon directly and whoever writes the message ends it.
  std::string lines;
  for (const Candidate& c : candidates) lines += "\n  " + c.unit + " (" + c.category + ")";
  return lines;
}

// The categories of some units, each once, as a sentence names them:
// "VOLUME (U. S. dry) and VOLUME (U. S. liquid)".
std::string categories_of(const UnitTables& tables, const std::vector<UnitRef>& units) {
  // Categories keep the order in which the units first show them. Units of categories 2, 5, 2 give
  // two names joined by " and "; a third category would put ", " between the first two.
  std::vector<int> categories;
  for (const UnitRef& u : units) {
    if (std::find(categories.begin(), categories.end(), u.category) == categories.end()) {
      categories.push_back(u.category);
    }
  }
  std::string names;
  for (std::size_t i = 0; i < categories.size(); ++i) {
    if (i > 0) names += i + 1 == categories.size() ? " and " : ", ";
    names += category_label(tables, categories[i]);
  }
  return names;
}

// How --list takes a category: one word that names it alone ("PRESSURE",
// "dry", "mass"), or its label in quotes.
std::string list_word(const UnitTables& tables, int category) {
  const std::string word = category_word(tables, category);
  return word.empty() ? "\"" + category_label(tables, category) + "\"" : word;
}

std::string list_hint(const UnitTables& tables, int category) {
  return "'tarvo convert --list " + list_word(tables, category) + "' lists the units of " +
         category_label(tables, category);
}

// Whether the units are every unit of their one category.
bool whole_category(const UnitTables& tables, const std::vector<UnitRef>& units) {
  // This test also guards units[0] below against an empty list. Three units are listed one by one
  // even when they are their whole category; four of four give true, four of five do not.
  if (units.size() <= kMostListed) return false;
  return std::all_of(units.begin(), units.end(),
                     [&](const UnitRef& u) { return u.category == units[0].category; }) &&
         units.size() == units_of(tables, units[0].category).size();
}

// The refusal of a name query_units could not choose a unit for.
[[noreturn]] void refuse(const UnitTables& tables, const std::vector<std::string>& names,
                         const QueryUnits& chosen) {
  // Requires chosen.refusal to be set. The index points into names, where 0 is UNIT and higher
  // ones are targets.
  const NameRefusal& r = *chosen.refusal;
  const std::string& typed = names[r.index];
  std::vector<Candidate> candidates = candidates_of(tables, r.candidates);
  switch (r.fault) {
    case NameFault::unknown: {
      std::string message = "unknown unit " + quoted(typed) + within(tables, r.category);
      // An amount where a unit belongs suggests swapped operands, so the message explains the
      // order instead of listing units. The candidates still travel with the error for records.
      if (reads_as_amount(typed)) {
        CommandError e{message + " (the amount comes first: tarvo convert AMOUNT UNIT)",
                       RefusalKind::unknown_unit, std::move(candidates)};
        // The constructor that takes a kind sets suggest_help to false, so it has to be turned on
        // afterwards.
        e.suggest_help = true;
        throw e;
      }
      if (!candidates.empty()) {
        message += "; did you mean:" + candidate_lines(candidates);
      } else if (r.list_category != 0 || r.category != 0) {
        // The refusal's own list_category wins over the category the name was looked up in; with
        // both 0 there is no single category to point to, and the general hint follows.
        message += " (" + list_hint(tables, r.list_category != 0 ? r.list_category : r.category) + ")";
      } else {
        message +=
            " ('tarvo convert --list' lists the categories, 'tarvo convert --list CATEGORY' their units)";
      }
      throw CommandError{message, RefusalKind::unknown_unit, std::move(candidates)};
    }
    case NameFault::ambiguous: {
      // When all candidates share one name, typing more of it cannot separate them and only
      // --category can. Otherwise a longer name helps, and --category is offered as well only if
      // the candidates span several categories.
      bool same_name = true, several_categories = false;
      for (const UnitRef& u : r.candidates) {
        same_name = same_name && unit_name(tables, u) == unit_name(tables, r.candidates[0]);
        several_categories = several_categories || u.category != r.candidates[0].category;
      }
      const std::string hint = same_name            ? "--category chooses one"
                               : several_categories ? "give more of the name, or --category"
                                                    : "give more of the name";
      std::string message =
          "ambiguous unit " + quoted(typed) + within(tables, r.category) + " (" + hint + ")";
      message += whole_category(tables, r.candidates)
                     ? "; it begins every unit of " + category_label(tables, r.candidates[0].category) +
                           " (" + list_hint(tables, r.candidates[0].category) + ")"
                     : "; it could be:" + candidate_lines(candidates);
      // The candidates are moved only here, after the message has been built from them.
      throw CommandError{message, RefusalKind::ambiguous_unit, std::move(candidates)};
    }
    case NameFault::foreign: {
      std::string message =
          quoted(typed) + " is not a unit of the tables (" + std::string(r.foreign->what) + ")";
      if (!candidates.empty()) message += "; the nearest:" + candidate_lines(candidates);
      throw CommandError{message, RefusalKind::foreign_unit, std::move(candidates)};
    }
    case NameFault::wrong_category: {
      std::string message = quoted(typed) + " is a unit of " + categories_of(tables, r.candidates) +
                            ", not of " + category_label(tables, r.category);
      // UNIT can only clash with the category the caller gave. A target clashes with the category
      // of the unit already chosen, so chosen.unit is read here although the query was refused.
      if (r.index == 0) {
        message += ", the category given";
      } else {
        message += ", the category of " + quoted(utf8_text(unit_name(tables, chosen.unit)));
      }
      // These units go into the message only; the error's candidates remain the units found in the
      // other category.
      if (!r.begun_in_category.empty()) {
        // What the name begins in the category, for the user who meant that.
        message += "; in " + category_label(tables, r.category) +
                   " it begins:" + candidate_lines(candidates_of(tables, r.begun_in_category));
      }
      throw CommandError{message, RefusalKind::wrong_category, std::move(candidates)};
    }
  }
  // Every case above throws. This covers a fault value outside the enumerators, since a
  // [[noreturn]] function must not run off its end.
  throw CommandError{"unknown unit " + quoted(typed), RefusalKind::unknown_unit, {}};
}

}  // namespace

UnitChoice choose_units(const UnitTables& tables, const std::vector<std::string>& names, int category) {
  const QueryUnits chosen = query_units(tables, names, category);
  if (chosen.refusal) refuse(tables, names, chosen);
  // Without targets the whole category is shown, the chosen unit included.
  return {chosen.unit, chosen.targets.empty() ? units_of(tables, chosen.unit.category) : chosen.targets};
}

int resolve_category(const UnitTables& tables, const std::string& typed) {
  const std::vector<int> found = find_categories(tables, typed);
  if (found.size() == 1) return found.front();
  std::string message = (found.empty() ? "unknown category " : "ambiguous category ") + quoted(typed) +
                        (found.empty() ? "; the categories are:" : "; it could be:");
  // With several matches only those are listed; with none, every category is, numbered from 1
  // because 0 stands for no category. The error has the default usage kind and no candidates.
  std::vector<int> listed = found;
  if (listed.empty()) {
    for (int n = 1; n <= tables.category_count(); ++n) listed.push_back(n);
  }
  for (const int n : listed) message += "\n  " + category_label(tables, n);
  throw CommandError{message};
}

}  // namespace tarvo
