#include "internal/query_plans.h"

#include "internal/command_error.h"
#include "internal/name_resolution.h"
#include "unit_names/unit_lookup.h"

namespace tarvo {

QueryPlans::QueryPlans(const UnitTables& tables, int category, const OutputFormat& format)
    : tables_(tables), category_(category), format_(format), most_words_(most_name_words(tables)) {}

// A known foreign name counts as a name: "2 torr psia" is an amount and two
// names, the first of which is refused for what it is.
bool QueryPlans::names_unit(std::string_view name, bool first) {
  return look_up_unit(tables_, name, first ? category_ : 0).found();
}

void QueryPlans::plan(Entry& e) {
  e.planned = true;
  RestPlan& planned = e.planned_rest;
  try {
    planned.plan.emplace(tables_, choose_units(tables_, e.names.names, category_), format_);
    planned.values = planned.plan->shown().size();
  } catch (const CommandError& error) {
    planned.refusal = error.refusal();
    planned.values = e.names.names.size() > 1 ? e.names.names.size() - 1 : 1;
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
