/*
 * Turns the arguments of tarvo convert into a ConvertRequest and supplies the help, option table
 * and format names that go with it. read_request parses against kOptions, lets help or version end
 * the reading early, then settles the output format, and last takes over the operands and works
 * out what --list shows; what it refuses leaves as a CommandError. The help, the format lookup and
 * convert_formats share the table behind output_formats(), whose first entry is the default and is
 * recognised by its address.
 */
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
    "with - and no UNIT, one query a line: AMOUNT UNIT [TARGET]... Blank lines\n"
    "and lines whose first non-blank is # are left out.\n"
    "\n"
    "  -c, --category=NAME   the category of UNIT (dry, liquid, PRESSURE ...)\n"
    "  -f, --format=FORMAT";
// Begins at the start of a line: convert_help_text ends the formats' paragraph with a line feed
// before it appends this.
constexpr std::string_view kHelpAfterFormats =
    "  -t, --terse           print the values alone, one a line (a refused input\n"
    "                        line an empty line for each value it asked for)\n"
    "  -l, --list            list the categories, or the units of CATEGORY and\n"
    "                        their aliases\n"
    "  -h, --help            display this help and exit\n"
    "  -V, --version         output version information and exit\n"
    "\n"
    "AMOUNT is read as the amount prompt reads it: 1e3, 2.5D-3, &H1F, -40, blanks\n"
    "anywhere; a comma needs the whole amount in double quotes. Unlike the\n"
    "screen, the command refuses a text without digits or with more after the\n"
    "number. An amount may stand together with its unit: 2atm, 100degF.\n"
    "\n"
    "A UNIT or TARGET name is, in this order of looking: a unit's name as the\n"
    "screens write it, in any letter case, deg or o standing for the degree\n"
    "sign (\"psi (gauge)\", \"in Hg (32degF)\"); an alias: a symbol as spelled (J,\n"
    "kPa, L, mL, m, s, h, t), an abbreviation in any case (psi, mph, kWh, inHg,\n"
    "nmi, degF), a word in any case and plural (metre, gallons, lbs, kilograms);\n"
    "a known name of a unit the tables lack (Pa, torr, mil, at, knot, cup ...),\n"
    "refused with the nearest units the tables have; a unique beginning of a\n"
    "unit's name (\"ft water\", \"mi (int\"), never of an alias. Words that\n"
    "together form a name are one: 1 fl oz mL. Each TARGET is a unit of UNIT's\n"
    "category. A name both VOLUME categories have (quart, liter, m3 ...) is the\n"
    "U. S. liquid unit, unless --category dry, or a unit that only U. S. dry\n"
    "has (peck, bushel), says dry. Output is UTF-8.\n"
    "\n"
    "Exit status: 0 when every amount was converted, 1 when an amount was refused\n"
    "or overflowed, 2 for a usage error, a name that is unknown, ambiguous, not\n"
    "in the tables or of another category, or a standard input that cannot be\n"
    "read.\n";

// An option's description starts in this column (from 0) and ends by this one.
constexpr std::size_t kDescriptionColumn = 24;
// Counted in bytes. A line runs past this only when a single word is longer than 74 - 24 = 50,
// since a word that starts a line is written without a check.
constexpr std::size_t kHelpWidth = 74;

}  // namespace

const std::string& convert_help_text() {
  // Built on the first call and kept, so later calls return a reference to the same string.
  static const std::string text = [] {
    std::string formats;
    for (const FormatEntry& f : output_formats()) {
      if (!formats.empty()) formats += "; ";
      // The first entry is told by its address, so the mark follows the table's order.
      formats += std::string(f.name) + (&f == &output_formats().front() ? " (the default): " : ": ");
      formats += f.summary;
    }
    std::string help(kHelpBeforeFormats);
    // The bytes after the last line feed. The text so far ends with the option itself, 21
    // characters, so the first word gets 3 blanks to reach column 24.
    std::size_t column = help.size() - help.rfind('\n') - 1;
    std::size_t at = 0;
    while (at < formats.size()) {
      // The last word has no blank after it: find gives npos, min cuts that to the size, and end +
      // 1 then ends the loop.
      const std::size_t end = std::min(formats.find(' ', at), formats.size());
      const std::string_view word = std::string_view(formats).substr(at, end - at);
      // True for the first word alone; after it the column is 24 or more.
      if (column < kDescriptionColumn) {
        help.append(kDescriptionColumn - column, ' ');
      } else if (column + 1 + word.size() > kHelpWidth) {
        // At column 70 a word of 4 would reach 70 + 1 + 4 = 75, past 74, so it moves to a new line
        // and the indent replaces its blank.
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

// read_request asks for these options by name, so a name changed here must be changed there too.
// The two marked true are those whose values it reads.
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
  // A reference into the table, not a copy: read_request compares its address with the first
  // entry's.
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
  // Whichever of help and version was given first wins, before the format's name or the operands
  // are checked: --help still works beside an unknown format. Only an error from the parser comes
  // earlier.
  for (const GivenOption& option : parsed.options) {
    if (option.name == "help" || option.name == "version") {
      (option.name == "help" ? request.help : request.version) = true;
      return request;
    }
  }
  const std::optional<std::string> format_name = parsed.value("format");
  const FormatEntry& format = format_name ? resolve_format(*format_name) : output_formats().front();
  const bool terse = parsed.has("terse");
  // Naming the default format beside --terse is accepted. Any other format can only come from a
  // typed name, so format_name holds a value here.
  if (terse && &format != &output_formats().front()) {
    throw CommandError{"--terse writes the values as text: it takes no --format " + *format_name, true};
  }
  request.format = terse ? make_terse_format() : format.make();
  request.category = parsed.value("category");
  // parsed.operands is spent after this; the list check below reads request.operands instead.
  request.operands = std::move(parsed.operands);
  request.list = parsed.has("list");
  if (request.list) {
    // An operand and --category would both name the category to list, so one rules out the other:
    // --list dry and --list -c dry pass, --list -c dry liquid is refused. With neither, listed is
    // left without a value.
    if (request.operands.size() > 1 || (request.operands.size() == 1 && request.category)) {
      throw CommandError{"--list takes one category at most", true};
    }
    request.listed = request.operands.empty() ? request.category : request.operands[0];
  }
  return request;
}

std::span<const CommandOption> convert_options() { return kOptions; }

// The views refer to the names held by the table, in its order, so the default comes first.
std::vector<std::string_view> convert_formats() {
  std::vector<std::string_view> names;
  for (const FormatEntry& f : output_formats()) names.push_back(f.name);
  return names;
}

}  // namespace tarvo
