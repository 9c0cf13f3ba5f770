#pragma once
// tarvo convert's amounts: each read as the amount prompt reads it, checked
// as its category checks it, converted by the unit core, and written in the
// format chosen, or refused with the message that says why.

#include <string>
#include <string_view>

#include "command_error.h"
#include "conversion_plan.h"
#include "output_format.h"
#include "output_sink.h"

namespace tarvo {

class AmountConverter {
 public:
  AmountConverter(OutputSink& sink, OutputFormat& format) : sink_(sink), format_(format) {}

  // Converts one amount text with a plan and writes what it shows:
  // exit_normal when it was converted, exit_failure when it was refused or
  // overflowed. `line` is its input line (0 for an argument) and `input`
  // that line as read.
  int convert(const ConversionPlan& plan, std::string_view text, long line, std::string_view input);

  // An amount or input line that gives no results: its message and, for an
  // input line, what the format writes for it (`values`: how many values it
  // asked for).
  void refuse(long line, std::string_view input, const Refusal& refusal, std::size_t values = 1);

 private:
  OutputSink& sink_;
  OutputFormat& format_;
};

}  // namespace tarvo
