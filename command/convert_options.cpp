#include "internal/convert_options.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "command/command_line.h"
#include "command/convert_command.h"
#include "internal/command_error.h"
#include "pc/shown_text.h"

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
    "  -V, --version         output version information and exit\n"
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

}  // namespace

const std::string& convert_help_text() {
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

namespace {

constexpr CommandOption kOptions[] = {
    {"category", 'c', true, "the category of UNIT"},
    {"format", 'f', true, "the output format"},
    {"terse", 't', false, "print the values alone, one a line"},
    {"list", 'l', false, "list the categories, or the units of one"},
    {"help", 'h', false, "display the help and exit"},
    {"version", 'V', false, "output version information and exit"},
};

// The format a --format value names.
const FormatEntry& resolve_format(const std::string& typed) {
  const FormatEntry* found = find_format(typed);
  if (found == nullptr)
    throw CommandError{"unknown format " + quoted(typed) + " (" + format_names() + ")", true};
  return *found;
}

}  // namespace

ConvertRequest read_request(std::span<const std::string> args) {
  ParsedArguments parsed;
  try {
    parsed = parse_arguments(args, kOptions);
  } catch (const UsageError& e) {
    throw CommandError{shown(e.what()), true};  // the parser repeats what it was given
  }
  ConvertRequest request;
  for (const GivenOption& option : parsed.options) {
    if (option.name == "help" || option.name == "version") {
      (option.name == "help" ? request.help : request.version) = true;
      return request;
    }
  }
  const std::optional<std::string> format_name = parsed.value("format");
  const FormatEntry& format = format_name ? resolve_format(*format_name) : output_formats().front();
  const bool terse = parsed.has("terse");
  if (terse && &format != &output_formats().front()) {
    throw CommandError{"--terse writes the values as text: it takes no --format " + *format_name, true};
  }
  request.format = terse ? make_terse_format() : format.make();
  request.category = parsed.value("category");
  request.operands = std::move(parsed.operands);
  request.list = parsed.has("list");
  if (request.list) {
    if (request.operands.size() > 1 || (request.operands.size() == 1 && request.category)) {
      throw CommandError{"--list takes one category at most", true};
    }
    request.listed = request.operands.empty() ? request.category : request.operands[0];
  }
  return request;
}

std::span<const CommandOption> convert_options() { return kOptions; }

std::vector<std::string_view> convert_formats() {
  std::vector<std::string_view> names;
  for (const FormatEntry& f : output_formats()) names.push_back(f.name);
  return names;
}

}  // namespace tarvo
