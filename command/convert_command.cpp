// "tarvo convert AMOUNT UNIT [TARGET]...": the amount read as the amount
// prompt reads it, converted by the category screen's arithmetic, printed
// as text, TSV, JSON or bare values; amounts or whole queries a line from
// standard input; "tarvo convert --list" names the categories and their
// units.

#include "command/convert_command.h"

#include <algorithm>
#include <cstddef>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command/convert_query.h"
#include "command/input_lines.h"
#include "command/shown_text.h"
#include "console/failure.h"
#include "console/line_editor.h"
#include "console/single.h"
#include "internal/amount_text.h"
#include "internal/command_error.h"
#include "internal/conversion_plan.h"
#include "internal/name_resolution.h"
#include "internal/output_format.h"
#include "internal/output_sink.h"
#include "internal/unit_listing.h"
#include "pc/cp437.h"
#include "pc/json_string.h"
#include "unit_names/unit_lookup.h"
#include "units/conversion_arithmetic.h"
#include "units/unit_tables.h"

namespace tarvo {

namespace {

// The help, around the formats' paragraph, which the table of formats writes.
constexpr std::string_view kHelpBeforeFormats =
    "Usage: tarvo convert [OPTION]... AMOUNT UNIT [TARGET]...\n"
    "  or:  tarvo convert [OPTION]... 'AMOUNT UNIT' [TARGET]...\n"
    "  or:  tarvo convert [OPTION]... - [UNIT [TARGET]...]\n"
    "  or:  tarvo convert --list [CATEGORY]\n"
    "Print AMOUNT of UNIT converted into every unit of UNIT's category, or into\n"
    "the TARGET units alone in the order given, with the digits the category\n"
    "screen shows. With AMOUNT -, read one amount a line from standard input;\n"
    "with - and no UNIT, one query a line: AMOUNT UNIT [TARGET]...\n"
    "\n"
    "  -c, --category=NAME   the category of UNIT; needed for the names both\n"
    "                        VOLUME categories have: dry or liquid\n"
    "  -f, --format=FORMAT";
constexpr std::string_view kHelpAfterFormats =
    "  -t, --terse           print the values alone, one a line\n"
    "  -l, --list            list the categories, or the units of CATEGORY and\n"
    "                        their aliases\n"
    "  -h, --help            display this help and exit\n"
    "\n"
    "AMOUNT is read as the amount prompt reads it: 1e3, 2.5D-3, &H1F, -40, blanks\n"
    "anywhere; a comma needs the whole amount in double quotes. Unlike the\n"
    "screen, the command refuses a text without digits or with more after the\n"
    "number. UNIT, TARGET and NAME are names as the screens write them or\n"
    "aliases (m, feet, mile, pound, psi, hp, degF, celsius, K, mph, kWh, L ...),\n"
    "in any letter case (a one-letter symbol as written), or a unique beginning\n"
    "of one: \"psi (gauge)\", \"ft water\", \"mi (int\"; deg or o may stand for the\n"
    "degree sign. Each TARGET is a unit of UNIT's category. Output is UTF-8.\n"
    "\n"
    "Exit status: 0 when every amount was converted, 1 when an amount was refused\n"
    "or overflowed, 2 for a usage error, a name that is unknown or ambiguous, or\n"
    "a standard input that cannot be read.\n";

// An option's description starts in this column (from 0) and ends by this one.
constexpr std::size_t kDescriptionColumn = 24;
constexpr std::size_t kHelpWidth = 74;

// The help: each format named with what it writes, the default first.
const std::string& help_text() {
  static const std::string text = [] {
    std::string formats;
    for (const FormatEntry& f : output_formats()) {
      if (!formats.empty()) formats += "; ";
      formats += std::string(f.name) + (&f == &output_formats().front() ? " (the default): " : ": ");
      formats += f.summary;
    }
    std::string help(kHelpBeforeFormats);
    std::size_t column = help.size() - help.rfind('\n') - 1;
    std::size_t at = 0;
    while (at < formats.size()) {
      const std::size_t end = std::min(formats.find(' ', at), formats.size());
      const std::string_view word = std::string_view(formats).substr(at, end - at);
      if (column < kDescriptionColumn) {
        help.append(kDescriptionColumn - column, ' ');
      } else if (column + 1 + word.size() > kHelpWidth) {
        help += '\n';
        help.append(kDescriptionColumn, ' ');
      } else {
        help += ' ';
      }
      help += word;
      column = help.size() - help.rfind('\n') - 1;
      at = end + 1;
    }
    help += '\n';
    help += kHelpAfterFormats;
    return help;
  }();
  return text;
}

constexpr CommandOption kOptions[] = {
    {"category", 'c', true, "the category of UNIT"},
    {"format", 'f', true, "the output format"},
    {"terse", 't', false, "print the values alone, one a line"},
    {"list", 'l', false, "list the categories, or the units of one"},
    {"help", 'h', false, "display the help and exit"},
};

constexpr int kConverted = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

constexpr std::size_t kMostRests = 4096;  // distinct unit parts remembered while reading lines

// A message of the error report as part of a sentence: "overflow".
std::string lower_first(std::string_view message) {
  std::string text(message);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

const FormatEntry& resolve_format(const std::string& typed) {
  const FormatEntry* found = find_format(typed);
  if (found == nullptr)
    throw CommandError{"unknown format " + quoted(typed) + " (" + format_names() + ")", true};
  return *found;
}

// Converts amounts and writes what each shows, or why it was refused.
class Converter {
 public:
  Converter(const UnitTables& tables, OutputSink& sink, OutputFormat& format)
      : tables_(tables), sink_(sink), format_(format) {}

  // Converts one amount text with a plan: 0 when it was converted, 1 when it
  // was refused or overflowed. `line` is its input line (0 for an argument)
  // and `input` that line as read.
  int convert(const ConversionPlan& plan, std::string_view text, long line, std::string_view input) {
    std::string problem;
    const std::optional<Single> amount = read_amount(plan, text, problem);
    if (amount) {
      const ConversionResults results =
          convert_amount(plan.category(), plan.unit().row, plan.unit().col, *amount);
      if (!results.failure) {
        format_.write_conversion(sink_.buffer(), plan, *amount, results);
        return kConverted;
      }
      std::string shown_amount;
      append_value(shown_amount, *amount, false);
      problem = lower_first(error_message(results.failure->code)) + " converting " + shown_amount + " " +
                plan.unit_name() + " (line " + std::to_string(results.failure->statement) + ")";
    }
    refuse(line, input, problem);
    return kRefused;
  }

  // An amount or input line that gives no results: its message and, for an
  // input line in JSON, its record.
  void refuse(long line, std::string_view input, const std::string& problem) {
    if (line > 0) format_.write_refused(sink_.buffer(), line, input, problem);
    sink_.message(line > 0 ? "input line " + std::to_string(line) + ": " + problem : problem);
  }

 private:
  // The amount as the amount prompt reads it, or a message saying why not.
  std::optional<Single> read_amount(const ConversionPlan& plan, std::string_view text,
                                    std::string& problem) const {
    const AmountText a = read_amount_text(text);
    switch (a.reading) {
      case AmountText::Reading::number:
        return checked_amount(plan, a.value, problem);
      case AmountText::Reading::too_long:
        problem = "amount longer than " + std::to_string(max_entry_length) + " characters";
        break;
      case AmountText::Reading::several_items:
        problem =
            "?Redo from start: " + quoted(text) + " holds more than one item (quote an amount with a comma)";
        break;
      case AmountText::Reading::not_a_number:
        problem = "not a number: " + quoted(a.item);
        break;
      case AmountText::Reading::overflow:
        problem = lower_first(error_message(ErrorCode::overflow)) + " reading the amount " + quoted(a.item) +
                  " (line " + std::to_string(plan.category().statements.amount) + ")";
        break;
    }
    return std::nullopt;
  }

  // The amount, or nothing when the category refuses it.
  std::optional<Single> checked_amount(const ConversionPlan& plan, Single amount,
                                       std::string& problem) const {
    const ConversionCategory& category = plan.category();
    if (!amount_refused(category.amount_check, amount)) return amount;
    const bool positive_only = category.amount_check == AmountCheck::reject_not_positive;
    std::string shown_amount;
    append_value(shown_amount, amount, false);
    problem = "refused amount " + shown_amount + " " + plan.unit_name() + ": " +
              category_label(tables_, plan.unit().category) +
              (positive_only ? " converts amounts above 0 only" : " converts any amount but 0");
    return std::nullopt;
  }

  const UnitTables& tables_;
  OutputSink& sink_;
  OutputFormat& format_;
};

// The unit parts of queries (what follows the amount) already read: their
// names and, once asked for, their plan or why there is none.
class Rests : public RestNames {
 public:
  Rests(const UnitTables& tables, int category, const OutputFormat& format)
      : tables_(tables), category_(category), format_(format), most_words_(most_name_words(tables)) {}

  // The names of a rest, remembered.
  const Names& names_of(std::string_view rest) override { return entry(rest).names; }

  const Names* known(std::string_view rest) override {
    const auto it = find_entry(rest);
    return it == entries_.end() ? nullptr : &it->second.names;
  }

  bool names_unit(std::string_view name, bool first) override {
    return !find_units(tables_, name, first ? category_ : 0).empty();
  }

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

  // The plan of a rest whose names were asked for, or nothing and the
  // message that says why.
  const ConversionPlan* plan_of(std::string_view rest, std::string& problem) {
    Entry& e = entry(rest);
    chosen_ = last_;
    if (!e.planned) {
      e.planned = true;
      try {
        e.plan.emplace(tables_, choose_units(tables_, e.names.names, category_), format_);
      } catch (const CommandError& error) {
        e.problem = error.message;
      }
    }
    if (!e.plan) problem = e.problem;
    return e.plan ? &*e.plan : nullptr;
  }

  // Forgets everything when there is much; call only between two queries.
  void trim() {
    if (entries_.size() < kMostRests) return;
    entries_.clear();
    last_ = chosen_ = entries_.end();
  }

 private:
  struct Entry {
    Names names;
    bool planned = false;
    std::optional<ConversionPlan> plan;
    std::string problem;
  };

  using Entries = std::map<std::string, Entry, std::less<>>;

  // The entry of a rest, remembered as the one asked for last, or the end.
  Entries::iterator find_entry(std::string_view rest) {
    // The rest asked for last is mostly the one asked for next.
    if (last_ != entries_.end() && last_->first == rest) return last_;
    const auto it = entries_.find(rest);
    if (it != entries_.end()) last_ = it;
    return it;
  }

  Entry& entry(std::string_view rest) {
    auto it = find_entry(rest);
    if (it == entries_.end()) {
      it = entries_.emplace(std::string(rest), Entry{read_names(rest), false, {}, {}}).first;
      last_ = it;
    }
    return it->second;
  }

  const UnitTables& tables_;
  int category_;
  const OutputFormat& format_;
  std::size_t most_words_;  // in any unit's name or alias
  Entries entries_;
  Entries::iterator last_ = entries_.end();    // asked for last
  Entries::iterator chosen_ = entries_.end();  // planned last
};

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

int run(std::span<const std::string> args, ByteInput& in, OutputSink& sink) {
  ParsedArguments parsed;
  try {
    parsed = parse_arguments(args, kOptions);
  } catch (const UsageError& e) {
    throw CommandError{shown(e.what()), true};  // the parser repeats what it was given
  }
  if (parsed.has("help")) {
    sink.buffer() += help_text();
    return sink.finish(kConverted);
  }
  const std::optional<std::string> format_name = parsed.value("format");
  const FormatEntry& format_entry = format_name ? resolve_format(*format_name) : output_formats().front();
  const bool terse = parsed.has("terse");
  if (terse && &format_entry != &output_formats().front()) {
    throw CommandError{"--terse writes the values as text: it takes no --format " + *format_name, true};
  }
  const std::unique_ptr<OutputFormat> format = terse ? make_terse_format() : format_entry.make();
  const UnitTables& tables = unit_tables();

  const std::optional<std::string> category_name = parsed.value("category");
  const std::vector<std::string>& operands = parsed.operands;
  if (parsed.has("list")) {
    if (operands.size() > 1 || (operands.size() == 1 && category_name)) {
      throw CommandError{"--list takes one category at most", true};
    }
    std::optional<std::string> listed = category_name;
    if (operands.size() == 1) listed = operands[0];
    write_list(tables, listed ? resolve_category(tables, *listed) : 0, *format, sink.buffer());
    return sink.finish(kConverted);
  }
  if (operands.empty()) throw CommandError{"missing AMOUNT and UNIT", true};
  const int category = category_name ? resolve_category(tables, *category_name) : 0;
  Converter converter(tables, sink, *format);
  int status = kConverted;

  if (operands[0] == "-" && operands.size() == 1) {
    // Queries, a line each: AMOUNT UNIT [TARGET]...
    Rests rests(tables, category, *format);
    const bool read = read_lines(in, sink, [&](std::string_view line, long number, bool cut) {
      rests.trim();
      if (cut) {
        converter.refuse(number, line, "line longer than " + std::to_string(InputLines::longest) + " bytes");
        status = std::max(status, kRefused);
        return;
      }
      const Query q = rests.split(line);
      if (q.names == nullptr) {
        // One word, or none.
        const bool empty = line.find_first_not_of(" \t") == std::string_view::npos;
        converter.refuse(number, line,
                         empty                   ? "empty line"
                         : reads_as_amount(line) ? "no unit after the amount"
                                                 : "no unit in " + quoted(line));
        status = std::max(status, empty ? kRefused : kUsage);
        return;
      }
      std::string problem;
      const ConversionPlan* plan = rests.plan_of(q.rest, problem);
      if (plan == nullptr) {
        converter.refuse(number, line, problem);
        status = std::max(status, kUsage);
        return;
      }
      status = std::max(status, converter.convert(*plan, q.amount, number, line));
    });
    return sink.finish(read ? status : kUsage);
  }

  // The names after the amount: UNIT, then the TARGETs.
  std::vector<std::string> names(operands.begin() + 1, operands.end());
  std::string_view amount = operands[0];
  Rests rests(tables, category, *format);
  if (amount != "-" && !(operands.size() >= 2 && reads_as_amount(amount))) {
    // One operand that holds the amount and the unit: '2 atm'.
    const Query q = split_query(operands[0], rests);
    if (q.names != nullptr &&
        (q.names->all_name_units || reads_as_amount(q.amount) || operands.size() == 1)) {
      amount = q.amount;
      names.insert(names.begin(), q.names->names.begin(), q.names->names.end());
    } else if (operands.size() == 1) {
      throw CommandError{reads_as_amount(amount) ? "missing UNIT after the amount" : "missing AMOUNT or UNIT",
                         true};
    }
  }
  const ConversionPlan plan(tables, choose_units(tables, names, category), *format);

  if (amount != "-") {
    status = converter.convert(plan, amount, 0, amount);
    return sink.finish(status);
  }
  // Amounts, a line each.
  const bool read = read_lines(in, sink, [&](std::string_view line, long number, bool cut) {
    if (cut) {
      converter.refuse(number, line,
                       "amount longer than " + std::to_string(max_entry_length) + " characters");
      status = std::max(status, kRefused);
      return;
    }
    status = std::max(status, converter.convert(plan, line, number, line));
  });
  return sink.finish(read ? status : kUsage);
}

}  // namespace

int convert_command(std::span<const std::string> args, ByteInput& in, ByteOutput& out, ByteOutput& err) {
  OutputSink sink(out, err);
  try {
    return run(args, in, sink);
  } catch (const CommandError& e) {
    std::string message = e.message;
    if (e.suggest_help) message += "\nTry 'tarvo convert --help' for more information.";
    sink.message(message);
    return kUsage;
  }
}

int convert_command(std::span<const std::string> args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
  StreamInput input(in);
  StreamOutput output(out), errors(err);
  return convert_command(args, input, output, errors);
}

std::span<const CommandOption> convert_options() { return kOptions; }

std::vector<std::string_view> convert_formats() {
  std::vector<std::string_view> names;
  for (const FormatEntry& f : output_formats()) names.push_back(f.name);
  return names;
}

}  // namespace tarvo
