#include "internal/amount_text.h"

#include <algorithm>
#include <optional>

#include "console/failure.h"
#include "console/line_editor.h"
#include "console/parse_number.h"

namespace tarvo {

bool plain_decimal(std::string_view text) {
  if (text.empty() || text.size() > 30) return false;
  std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  bool digit = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

namespace {

// The one reading of an amount text. A number's value is worked out when
// `scale` is set; without, a text that reads whole as a number counts as
// one (is_amount takes it, whether it is too large or not), and only an &H
// or &O number too large, found by the reading itself, counts as overflow.
// (Made part of both callers, so that the one that asks only whether the
// text is an amount keeps nothing else of the reading.)
[[gnu::always_inline]] inline AmountText read(std::string_view text, bool scale) {
  AmountText a;
  if (plain_decimal(text)) {
    a.reading = AmountText::Reading::number;
    if (scale) a.value = parse_number(text);
    return a;
  }
  if (text.size() > max_entry_length) {
    a.reading = AmountText::Reading::too_long;
    return a;
  }
  a.stray = !std::all_of(text.begin(), text.end(), amount_character);
  std::optional<std::string> item = take_item(text);
  if (!item) {
    a.reading = AmountText::Reading::several_items;
    return a;
  }
  a.item = std::move(*item);
  try {
    const NumberExtent extent = number_extent(a.item);
    if (!extent.has_digits || extent.length != a.item.size()) return a;  // not_a_number
    if (scale) a.value = parse_number(a.item);
    a.reading = AmountText::Reading::number;
  } catch (const Failure&) {
    a.reading = AmountText::Reading::overflow;
  }
  return a;
}

}  // namespace

AmountText read_amount_text(std::string_view text) { return read(text, true); }

bool reads_as_amount(std::string_view text) { return read(text, false).is_amount(); }

}  // namespace tarvo
