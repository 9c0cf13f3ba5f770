/*
 * Gives each kind of refusal its fixed word and tells which kinds concern the choice of a unit or
 * category.
 */
#include "internal/command_error.h"

namespace tarvo {

std::string_view refusal_word(RefusalKind kind) {
  switch (kind) {
    case RefusalKind::usage:
      return "usage";
    case RefusalKind::not_a_number:
      return "not-a-number";
    case RefusalKind::overflow:
      return "overflow";
    case RefusalKind::refused_amount:
      return "refused-amount";
    case RefusalKind::unknown_unit:
      return "unknown-unit";
    case RefusalKind::ambiguous_unit:
      return "ambiguous-unit";
    case RefusalKind::foreign_unit:
      return "foreign-unit";
    case RefusalKind::wrong_category:
      return "wrong-category";
    case RefusalKind::too_long:
      return "too-long";
  }
  // Reached only by a value outside the cases above; without a default, compilers can warn when a
  // new kind lacks its word.
  return "usage";
}

bool has_candidates(RefusalKind kind) {
  return kind == RefusalKind::unknown_unit || kind == RefusalKind::ambiguous_unit ||
         kind == RefusalKind::foreign_unit || kind == RefusalKind::wrong_category;
}

}  // namespace tarvo
