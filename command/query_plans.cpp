#include "internal/query_plans.h"

#include "internal/command_error.h"
#include "internal/name_resolution.h"
#include "unit_names/unit_lookup.h"

namespace tarvo {

QueryPlans::QueryPlans(const UnitTables& tables, int category, const OutputFormat& format)
    : tables_(tables), category_(category), format_(format), most_words_(most_name_words(tables)) {}

bool QueryPlans::names_unit(std::string_view name, bool first) {
  return !find_units(tables_, name, first ? category_ : 0).empty();
}

void QueryPlans::plan(Entry& e) {
  e.planned = true;
  try {
    e.planned_rest.plan.emplace(tables_, choose_units(tables_, e.names.names, category_), format_);
  } catch (const CommandError& error) {
    e.planned_rest.problem = error.what();
  }
}

void QueryPlans::forget() {
  entries_.clear();
  last_ = chosen_ = entries_.end();
}

QueryPlans::Entries::iterator QueryPlans::find_other_entry(std::string_view rest) {
  const auto it = entries_.find(rest);
  if (it != entries_.end()) last_ = it;
  return it;
}

QueryPlans::Entry& QueryPlans::new_entry(std::string_view rest) {
  last_ = entries_.emplace(std::string(rest), Entry{read_names(rest), false, {}}).first;
  return last_->second;
}

}  // namespace tarvo
