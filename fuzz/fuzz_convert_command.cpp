// Arbitrary bytes through the convert command: amounts or whole queries on
// standard input, or as arguments (an amount and a unit, or one operand and
// targets). It must never crash or hang, must end with status 0, 1 or 2,
// must write no control byte but line ends (and tabs in tsv): nothing it
// read may reach a terminal as a control sequence; each message goes out in
// one write as one or more whole lines, and in JSON every query line read
// gives exactly one line of output.
//
// Input bytes: the first picks the output format and the unit from a short
// list; the second the form: amounts on standard input, an amount and a
// unit as arguments, query lines on standard input, or arguments split at
// each NUL byte (the first one operand, the rest targets); and, for text,
// whether it is terse. With the second byte's bit 8 set the rest is the
// whole argument list instead (NUL between the arguments, up to a byte 0xFF
// after which the rest is standard input), so options, --list, --category
// and usage errors are fuzzed too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command/byte_streams.h"
#include "command/convert_command.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// No control byte but the line end, and the tab where allowed.
void check_printable(std::string_view text, bool tabs) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    check(b >= 0x20 || b == '\n' || (tabs && b == '\t'));
    check(b != 0x7F);
  }
}

// Keeps every write as it was made.
class Writes : public tarvo::ByteOutput {
 public:
  std::vector<std::string> writes;
  bool write(std::string_view bytes) override {
    writes.emplace_back(bytes);
    return true;
  }
  std::string all() const {
    std::string text;
    for (const std::string& w : writes) text += w;
    return text;
  }
};

// The lines a reader of the input finds: ended by LF, the last one perhaps not.
std::size_t line_count(std::string_view text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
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

const char* const kFormats[] = {"text", "tsv", "json"};
const char* const kUnits[] = {"atm", "psi (gauge)", "Centigrade", "degF", "sec", "kcal", "quart", "ft water"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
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
    if (end != std::string::npos) input = rest.substr(end + 1);
  } else {
    switch (form) {
      case 0:  // amounts on standard input
        args.insert(args.end(), {"-", unit});
        input = rest;
        break;
      case 1: {  // AMOUNT UNIT
        const std::size_t nul = rest.find('\0');
        args.push_back(rest.substr(0, nul));
        args.push_back(nul == std::string::npos ? unit : rest.substr(nul + 1));
        break;
      }
      case 2:  // AMOUNT UNIT [TARGET]... lines on standard input
        args.emplace_back("-");
        input = rest;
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
  const std::string output = out.all();
  // Any argument from the input may be an option that asks for TSV itself.
  const bool may_be_tsv =
      format == "tsv" || std::any_of(args.begin() + (whole_list ? 0 : 2), args.end(),
                                     [](const std::string& a) { return a.starts_with("-"); });
  check_printable(output, may_be_tsv);
  for (const std::string& message : err.writes) {
    check(message.starts_with("tarvo: ") && message.ends_with("\n"));
    check_printable(message, false);
  }
  if (!whole_list && format == "json" && form == 2) check(line_count(output) == line_count(input));
  return 0;
}
