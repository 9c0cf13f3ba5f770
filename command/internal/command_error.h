#pragma once
// What tarvo convert refuses, in one shape: the message (one or more lines,
// each without "tarvo: "), a fixed word for its kind, and for a name the
// units it could have meant. A usage error, or a name that cannot be
// resolved, is thrown as a CommandError: the command writes its message and
// ends with the usage status; an input line's refusal is written and the
// command goes on.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvo {

// What kind of refusal it is, as JSON records name it.
enum class RefusalKind {
  usage,           // an option or operand the command cannot take (never in a record)
  not_a_number,    // an amount that does not read as a number
  overflow,        // an amount, or a conversion of it, beyond a single
  refused_amount,  // an amount its category does not convert (0, or 0 or less)
  unknown_unit,    // a name that stands for no unit
  ambiguous_unit,  // a name that stands for several
  foreign_unit,    // a known name of a unit the tables do not have
  wrong_category,  // a unit of another category than UNIT's (or --category's)
  too_long,        // an amount or a line longer than the command reads
};

// The word for a kind: "not-a-number", "unknown-unit" ...
std::string_view refusal_word(RefusalKind kind);

// Whether a record of the kind always carries its candidates (a name's).
bool has_candidates(RefusalKind kind);

// A unit a refused name could have meant, as JSON records name it (UTF-8).
struct Candidate {
  std::string unit;
  std::string category;
};

struct Refusal {
  std::string message;
  RefusalKind kind = RefusalKind::usage;
  std::vector<Candidate> candidates;
};

struct CommandError : std::runtime_error {
  explicit CommandError(const std::string& message, bool with_help = false)
      : std::runtime_error(message), suggest_help(with_help) {}
  CommandError(const std::string& message, RefusalKind refusal_kind, std::vector<Candidate> units)
      : std::runtime_error(message), suggest_help(false), kind(refusal_kind), candidates(std::move(units)) {}

  bool suggest_help;  // the message ends with the pointer to --help
  RefusalKind kind = RefusalKind::usage;
  std::vector<Candidate> candidates;

  Refusal refusal() const { return {what(), kind, candidates}; }
};

}  // namespace tarvo
