// Arbitrary bytes through the convert command: amounts or whole queries on
// standard input, or as arguments (an amount and a unit, or one operand and
// targets). It must never crash or hang and must end with status 0, 1 or 2.
// What it writes must hold what the command promises: standard output and
// every message are UTF-8 with no control byte but the line end (and the tab
// in TSV), so nothing it read may reach a terminal as a control sequence;
// each message goes out in one write as one or more whole lines; in JSON
// every line of output is one JSON value, and every query line read that is
// not blank or a comment gives exactly one. The format, --help and --version
// are known from the arguments as the command's own parser reads them.
//
// Input bytes (at most kMostBytes; the rest is left out, and the fuzzer makes
// no longer inputs): the first picks the output format and the unit from a
// short list; the second the form: amounts on standard input, an amount and a
// unit as arguments, query lines on standard input, or arguments split at
// each NUL byte (the first one operand, the rest targets); and, for text,
// whether it is terse. With the second byte's bit 8 set the rest is the
// whole argument list instead (NUL between the arguments, up to a byte 0xFF
// after which the rest is standard input), so options, --list, --category
// and usage errors are fuzzed too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command/byte_streams.h"
#include "command/command_line.h"
#include "command/convert_command.h"
#include "fuzz/fuzz_support.h"
#include "tools/output_checks.h"

namespace {

using fuzz::check;

// The longest input taken: room for an amount over the 255 characters the
// command takes, with its unit, and for a few query lines of many words;
// longer ones reach no code that these do not.
constexpr std::size_t kMostBytes = 512;

// The most lines of standard input taken: enough for a line to meet the
// unit part of one before it, the same or another; further lines repeat
// what these do (and each costs as much as a whole input).
constexpr std::size_t kMostLines = 4;

// The first kMostLines lines of a text, with their line ends.
std::string first_lines(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t lines = 0; lines < kMostLines && end < text.size(); ++lines) {
    const std::size_t line_end = text.find('\n', end);
    end = line_end == std::string_view::npos ? text.size() : line_end + 1;
  }
  return std::string(text.substr(0, end));
}

// No control byte but the line end, and the tab where allowed.
void check_printable(std::string_view text, bool tabs) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    check(b >= 0x20 || b == '\n' || (tabs && b == '\t'));
    check(b != 0x7F);
  }
}

using tarvo::checks::Writes;

// The lines a reader of the input finds: ended by LF, the last one perhaps not.
std::size_t line_count(std::string_view text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// The lines of an input that the command answers: those that are not blank
// and whose first non-blank is not '#' (read as the command reads lines:
// ended by LF, a CR before it dropped, a byte-order mark before the first).
std::size_t answered_lines(std::string_view text) {
  std::size_t answered = 0;
  for (std::size_t at = 0, number = 0; at < text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (number == 0 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    const std::size_t first = line.find_first_not_of(" \t");
    answered += first != std::string_view::npos && line[first] != '#' ? 1 : 0;
  }
  return answered;
}

// The arguments of a list that separates them with NUL bytes; none for an empty list.
std::vector<std::string> split_at_nul(const std::string& list) {
  std::vector<std::string> args;
  if (list.empty()) return args;
  for (std::size_t at = 0;;) {
    const std::size_t nul = list.find('\0', at);
    args.push_back(list.substr(at, nul - at));
    if (nul == std::string::npos) return args;
    at = nul + 1;
  }
}

// What the command is asked to write, as its own parser reads the arguments:
// nothing for arguments it cannot parse or a format it does not know (a
// usage error, which writes no output), the help or the version (the first
// of them decides), or the output of a format.
struct Asked {
  bool help = false;
  std::optional<std::string_view> format;
};

std::optional<Asked> asked_by(const std::vector<std::string>& args) {
  tarvo::ParsedArguments parsed;
  try {
    parsed = tarvo::parse_arguments(args, tarvo::convert_options());
  } catch (const tarvo::UsageError&) {
    return std::nullopt;
  }
  for (const tarvo::GivenOption& option : parsed.options) {
    if (option.name == "help" || option.name == "version") return Asked{true, std::nullopt};
  }
  const std::string typed = parsed.value("format").value_or("text");
  std::optional<std::string_view> beginning;
  int beginnings = 0;
  for (const std::string_view f : tarvo::convert_formats()) {
    if (f == typed) return Asked{false, f};
    if (!typed.empty() && f.starts_with(typed) && ++beginnings == 1) beginning = f;
  }
  if (beginnings != 1) return std::nullopt;
  return Asked{false, beginning};
}

const char* const kFormats[] = {"text", "tsv", "json"};
const char* const kUnits[] = {"atm", "psi (gauge)", "Centigrade", "degF", "sec", "kcal", "quart", "ft water"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::bound_inputs(argc, argv, kMostBytes);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  size = std::min(size, kMostBytes);
  const std::string format = kFormats[data[0] % 3];
  const char* unit = kUnits[(data[0] / 3) % 8];
  const bool whole_list = (data[1] & 8) != 0;
  const int form = data[1] % 4;
  const bool terse = format == "text" && (data[1] & 4) != 0;
  const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);

  std::vector<std::string> args = {"--format", format};
  if (terse) args = {"--terse"};
  if (std::string_view(unit) == "quart") args.insert(args.end(), {"--category", "liquid"});
  std::string input;
  if (whole_list) {
    const std::size_t end = rest.find('\xFF');
    args = split_at_nul(rest.substr(0, end));
    if (end != std::string::npos) input = first_lines(std::string_view(rest).substr(end + 1));
  } else {
    switch (form) {
      case 0:  // amounts on standard input
        args.insert(args.end(), {"-", unit});
        input = first_lines(rest);
        break;
      case 1: {  // AMOUNT UNIT
        const std::size_t nul = rest.find('\0');
        args.push_back(rest.substr(0, nul));
        args.push_back(nul == std::string::npos ? unit : rest.substr(nul + 1));
        break;
      }
      case 2:  // AMOUNT UNIT [TARGET]... lines on standard input
        args.emplace_back("-");
        input = first_lines(rest);
        break;
      default: {  // 'AMOUNT UNIT' [TARGET]...
        std::size_t from = 0;
        for (std::size_t nul; (nul = rest.find('\0', from)) != std::string::npos; from = nul + 1) {
          args.push_back(rest.substr(from, nul - from));
        }
        args.push_back(rest.substr(from));
        break;
      }
    }
  }
  std::istringstream in(input);
  tarvo::StreamInput stdin_bytes(in);
  Writes out, err;
  const int status = tarvo::convert_command(args, stdin_bytes, out, err);
  check(status == 0 || status == 1 || status == 2);

  const std::optional<Asked> asked = asked_by(args);
  const std::string output = out.all();
  check(tarvo::checks::is_utf8(output));
  check_printable(output, asked && asked->format == "tsv");
  if (!asked) check(output.empty());
  if (asked && asked->format == "json") {
    for (std::size_t from = 0; from < output.size();) {
      const std::size_t end = output.find('\n', from);
      check(end != std::string::npos);  // every line ends
      check(tarvo::checks::is_json(std::string_view(output).substr(from, end - from)));
      from = end + 1;
    }
    // A record for every query line that is not left out.
    if (!whole_list && form == 2) check(line_count(output) == answered_lines(input));
  }
  for (const std::string& message : err.writes) {
    check(message.starts_with("tarvo: ") && message.ends_with("\n"));
    check(tarvo::checks::is_utf8(message));
    check_printable(message, false);
  }
  return 0;
}
