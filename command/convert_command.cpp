// "tarvo convert AMOUNT UNIT [TARGET]...": an amount, amounts a line, or
// queries a line, each converted and written in the format chosen; --list;
// --help. The rooms it goes through: the options (convert_options), names
// to units (name_resolution), amounts (amount_converter, amount_text),
// queries (convert_query, query_plans), the formats (output_format and one
// file each) and the output sink.

#include "command/convert_command.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "command/convert_query.h"
#include "command/input_lines.h"
#include "console/exit_status.h"
#include "console/line_editor.h"
#include "internal/amount_converter.h"
#include "internal/amount_text.h"
#include "internal/command_error.h"
#include "internal/conversion_plan.h"
#include "internal/convert_options.h"
#include "internal/name_resolution.h"
#include "internal/output_sink.h"
#include "internal/query_plans.h"
#include "internal/unit_listing.h"
#include "pc/shown_text.h"
#include "units/unit_tables.h"

namespace tarvo {

namespace {

// Reads the lines of standard input, each handed to `take` (line, number,
// cut), writing the output before the input could make the command wait.
// Returns false when the input could not be read, after saying so.
template <typename Take>
bool read_lines(ByteInput& in, OutputSink& sink, Take&& take) {
  InputLines lines(in, [&sink] { sink.flush(); });
  std::string_view line;
  bool cut = false;
  for (;;) {
    sink.flush_if_full();
    if (sink.failed()) return true;
    switch (lines.next(line, cut)) {
      case InputLines::Next::line:
        take(line, lines.number(), cut);
        break;
      case InputLines::Next::end:
        return true;
      case InputLines::Next::error:
        sink.message("cannot read standard input" + (in.error().empty() ? "" : ": " + in.error()));
        return false;
    }
  }
}

// Whether an input line is left out: blank, or a comment (its first
// non-blank is '#', which no amount begins with).
bool skipped(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

Refusal refusal(std::string message, RefusalKind kind) { return {std::move(message), kind, {}}; }

// What each way of converting works with.
struct Conversions {
  Conversions(const UnitTables& t, int c, OutputFormat& f, OutputSink& s)
      : tables(t), category(c), format(f), sink(s), converter(s, f), plans(t, c, f) {}

  const UnitTables& tables;
  int category;  // --category's, or 0
  const OutputFormat& format;
  OutputSink& sink;
  AmountConverter converter;
  QueryPlans plans;
};

// Queries, a line each: AMOUNT UNIT [TARGET]... The exit status: the worst of the lines'.
int convert_queries(ByteInput& in, Conversions& c) {
  AmountConverter& converter = c.converter;
  QueryPlans& plans = c.plans;
  int status = exit_normal;
  const bool read = read_lines(in, c.sink, [&](std::string_view line, long number, bool cut) {
    if (skipped(line)) return;
    plans.trim();
    if (cut) {
      converter.refuse(number, line,
                       refusal("line longer than " + std::to_string(InputLines::longest) + " bytes",
                               RefusalKind::too_long));
      status = std::max(status, exit_failure);
      return;
    }
    const Query q = plans.split(line);
    if (q.names == nullptr) {
      // One word.
      converter.refuse(number, line,
                       reads_as_amount(line)
                           ? Refusal{"no unit after the amount", RefusalKind::unknown_unit, {}}
                           : refusal("no unit in " + quoted(line), RefusalKind::not_a_number));
      status = std::max(status, exit_usage);
      return;
    }
    const RestPlan& planned = plans.plan_of(q.rest);
    if (!planned.plan) {
      converter.refuse(number, line, planned.refusal, planned.values);
      status = std::max(status, exit_usage);
      return;
    }
    status = std::max(status, converter.convert(*planned.plan, q.amount, number, line));
  });
  return read ? status : exit_usage;
}

// AMOUNT UNIT [TARGET]..., or 'AMOUNT UNIT' [TARGET]... as one operand;
// with AMOUNT -, amounts a line. The exit status: the worst of the amounts'.
int convert_operands(const std::vector<std::string>& operands, ByteInput& in, Conversions& c) {
  // The names after the amount: UNIT, then the TARGETs.
  std::vector<std::string> names(operands.begin() + 1, operands.end());
  std::string_view amount = operands[0];
  if (amount != "-" && !(operands.size() >= 2 && reads_as_amount(amount))) {
    // One operand that holds the amount and the unit: '2 atm', 2atm.
    const Query q = split_query(operands[0], c.plans);
    if (q.names != nullptr &&
        (q.names->all_name_units || reads_as_amount(q.amount) || operands.size() == 1)) {
      amount = q.amount;
      names.insert(names.begin(), q.names->names.begin(), q.names->names.end());
    } else if (operands.size() == 1) {
      throw CommandError{reads_as_amount(amount) ? "missing UNIT after the amount" : "missing AMOUNT or UNIT",
                         true};
    }
  }
  // Operands that together form a name are one: 1 fl oz mL.
  names = c.plans.join(names).names;
  const ConversionPlan plan(c.tables, choose_units(c.tables, names, c.category), c.format);
  if (amount != "-") return c.converter.convert(plan, amount, 0, amount);
  int status = exit_normal;
  const bool read = read_lines(in, c.sink, [&](std::string_view line, long number, bool cut) {
    if (skipped(line)) return;
    if (cut) {
      c.converter.refuse(number, line,
                         refusal("amount longer than " + std::to_string(max_entry_length) + " characters",
                                 RefusalKind::too_long),
                         plan.shown().size());
      status = std::max(status, exit_failure);
      return;
    }
    status = std::max(status, c.converter.convert(plan, line, number, line));
  });
  return read ? status : exit_usage;
}

int run(std::span<const std::string> args, ByteInput& in, OutputSink& sink, const UnitTables& tables,
        std::string_view version) {
  const ConvertRequest request = read_request(args);
  if (request.help) {
    sink.buffer() += convert_help_text();
    return exit_normal;
  }
  if (request.version) {
    sink.buffer() += version.empty() ? "tarvo convert\n" : version;
    return exit_normal;
  }
  if (request.list) {
    write_list(tables, request.listed ? resolve_category(tables, *request.listed) : 0, *request.format,
               sink.buffer());
    return exit_normal;
  }
  const std::vector<std::string>& operands = request.operands;
  if (operands.empty()) throw CommandError{"missing AMOUNT and UNIT", true};
  const int category = request.category ? resolve_category(tables, *request.category) : 0;
  Conversions conversions(tables, category, *request.format, sink);
  if (operands.size() == 1 && operands[0] == "-") return convert_queries(in, conversions);
  return convert_operands(operands, in, conversions);
}

}  // namespace

int convert_command(std::span<const std::string> args, ByteInput& in, ByteOutput& out, ByteOutput& err,
                    const UnitTables& tables, std::string_view version) {
  OutputSink sink(out, err);
  try {
    return sink.finish(run(args, in, sink, tables, version));
  } catch (const CommandError& e) {
    std::string message = e.what();
    if (e.suggest_help) message += "\nTry 'tarvo convert --help' for more information.";
    sink.message(message);
    return exit_usage;
  }
}

int convert_command(std::span<const std::string> args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
  StreamInput input(in);
  StreamOutput output(out), errors(err);
  return convert_command(args, input, output, errors);
}

}  // namespace tarvo
