/*
 * Turns one amount text into a written conversion or a refusal. convert() reads the text, applies
 * the category's amount check, computes the cells and has the format append the result to the
 * sink's buffer. Its failures go through refuse() and come back as exit_failure rather than as an
 * exception, so a caller reading many lines can go on and keep the worst status.
 */
#include "internal/amount_converter.h"

#include "console/exit_status.h"
#include "console/failure.h"
#include "console/line_editor.h"
#include "internal/amount_text.h"
#include "pc/shown_text.h"
#include "units/conversion_arithmetic.h"

namespace tarvo {

namespace {

std::string value_text(Single v) {
  std::string text;
  append_value(text, v, false);
  return text;
}

// Why an amount text gives no conversion: it does not read as a number, or
// its category refuses the number.
Refusal refusal(const ConversionPlan& plan, std::string_view text, const AmountText& a) {
  switch (a.reading) {
    // A text that read as a number gets here only because the category's check refused its value;
    // the message for that is built after the switch.
    case AmountText::Reading::number:
      break;
    case AmountText::Reading::too_long:
      return {"amount longer than " + std::to_string(max_entry_length) + " characters",
              RefusalKind::too_long,
              {}};
    case AmountText::Reading::several_items:
      return {
          "?Redo from start: " + quoted(text) + " holds more than one item (quote an amount with a comma)",
          RefusalKind::not_a_number,
          {}};
    case AmountText::Reading::not_a_number:
      return {"not a number: " + quoted(a.item), RefusalKind::not_a_number, {}};
    case AmountText::Reading::overflow:
      return {std::string(error_log_message(ErrorCode::overflow)) + " reading the amount " + quoted(a.item) +
                  " (line " + std::to_string(plan.category().statements.amount) + ")",
              RefusalKind::overflow,
              {}};
  }
  const bool positive_only = plan.category().amount_check == AmountCheck::reject_not_positive;
  return {"refused amount " + value_text(a.value) + " " + plan.unit_name() + ": " + plan.label() +
              (positive_only ? " converts amounts above 0 only" : " converts any amount but 0"),
          RefusalKind::refused_amount,
          {}};
}

// Why a conversion stopped: the failure of one of its operations (an
// overflow: the conversions divide by no 0).
Refusal conversion_failure(const ConversionPlan& plan, Single amount, const Failure& failure) {
  // The statement quoted is that of the operation that failed, not the category's amount statement
  // that refusal() quotes for an amount too large to read.
  return {std::string(error_log_message(failure.code)) + " converting " + value_text(amount) + " " +
              plan.unit_name() + " (line " + std::to_string(failure.statement) + ")",
          RefusalKind::overflow,
          {}};
}

}  // namespace

int AmountConverter::convert(const ConversionPlan& plan, std::string_view text, long line,
                             std::string_view input) {
  const AmountText a = read_amount_text(text);
  // The order matters: a.value is worked out only for a text that reads as a number, so the
  // reading is tested before the category's check looks at the value.
  if (a.reading != AmountText::Reading::number || amount_refused(plan.category().amount_check, a.value)) {
    refuse(line, input, refusal(plan, text, a), plan.shown().size());
    return exit_failure;
  }
  // With targets only their cells are computed; the refusals and overflows
  // are those of the whole row.
  const ConversionResults results =
      plan.wanted().empty()
          ? convert_amount(plan.category(), plan.unit().row, plan.unit().col, a.value)
          : convert_cells(plan.category(), plan.unit().row, plan.unit().col, a.value, plan.wanted());
  // One failed operation refuses the whole amount: nothing of the row has reached the buffer yet,
  // so no partial result is written.
  if (results.failure) {
    refuse(line, input, conversion_failure(plan, a.value, *results.failure), plan.shown().size());
    return exit_failure;
  }
  format_.write_conversion(sink_.buffer(), plan, a.value, results, line);
  return exit_normal;
}

void AmountConverter::refuse(long line, std::string_view input, const Refusal& refusal, std::size_t values) {
  if (line > 0) format_.write_refused(sink_.buffer(), line, input, refusal, values);
  sink_.message(line > 0 ? "input line " + std::to_string(line) + ": " + refusal.message : refusal.message);
}

}  // namespace tarvo
