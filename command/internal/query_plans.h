#pragma once
// The unit parts of tarvo convert's queries (what follows the amount), as
// the lines of standard input repeat them: their names and, once asked for,
// their plan or the message that says why there is none, remembered.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "command/convert_query.h"
#include "command_error.h"
#include "conversion_plan.h"
#include "output_format.h"
#include "units/unit_tables.h"

namespace tarvo {

// The plan of a query's unit part, or the refusal that says why there is
// none, and how many values the query asks for (one when that is not known).
struct RestPlan {
  std::optional<ConversionPlan> plan;
  Refusal refusal;
  std::size_t values = 1;
};

class QueryPlans final : public RestNames {
 public:
  // The rests of queries whose UNIT is within `category` (0 for any), with
  // plans for `format`.
  QueryPlans(const UnitTables& tables, int category, const OutputFormat& format);

  // The names of a rest, remembered.
  const Names& names_of(std::string_view rest) override { return entry(rest).names; }
  const Names* known(std::string_view rest) override {
    const auto it = find_entry(rest);
    return it == entries_.end() ? nullptr : &it->second.names;
  }
  bool names_unit(std::string_view name, bool first) override;
  std::size_t most_words() const override { return most_words_; }

  // A query line split as split_query splits it, the quick way when it
  // ends with the unit part of the query before it.
  Query split(std::string_view line) {
    if (chosen_ != entries_.end()) {
      std::optional<Query> q = split_before(line, chosen_->first, chosen_->second.names);
      if (q) return *q;
    }
    return split_query(line, *this);
  }

  // The plan of a rest whose names were asked for.
  const RestPlan& plan_of(std::string_view rest) {
    Entry& e = entry(rest);
    chosen_ = last_;
    if (!e.planned) plan(e);
    return e.planned_rest;
  }

  // Forgets everything when there is much; call only between two queries.
  void trim() {
    if (entries_.size() >= kMostRests) forget();
  }

 private:
  static constexpr std::size_t kMostRests = 4096;  // distinct unit parts remembered while reading lines

  struct Entry {
    Names names;
    bool planned = false;
    RestPlan planned_rest;
  };

  using Entries = std::map<std::string, Entry, std::less<>>;

  // The entry of a rest, remembered as the one asked for last, or the end.
  Entries::iterator find_entry(std::string_view rest) {
    // The rest asked for last is mostly the one asked for next.
    if (last_ != entries_.end() && last_->first == rest) return last_;
    return find_other_entry(rest);
  }
  Entries::iterator find_other_entry(std::string_view rest);
  Entry& entry(std::string_view rest) {
    const auto it = find_entry(rest);
    return it != entries_.end() ? it->second : new_entry(rest);
  }
  Entry& new_entry(std::string_view rest);
  void plan(Entry& e);
  void forget();

  const UnitTables& tables_;
  int category_;
  const OutputFormat& format_;
  std::size_t most_words_;  // in any unit's name or alias
  Entries entries_;
  Entries::iterator last_ = entries_.end();    // asked for last
  Entries::iterator chosen_ = entries_.end();  // planned last
};

}  // namespace tarvo
