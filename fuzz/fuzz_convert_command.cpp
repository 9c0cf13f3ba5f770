// Arbitrary bytes through the convert command: amounts on standard input, or
// as the AMOUNT and UNIT arguments. It must never crash or hang, must end
// with status 0, 1 or 2, and must write no control byte but line ends (and
// tabs in tsv): nothing it read may reach a terminal as a control sequence.
//
// Input bytes: the first picks the output format and the unit from a short
// list; the second says what the rest is: standard input (even), the AMOUNT
// and UNIT arguments split at the first NUL byte (1 modulo 4), or the whole
// argument list (3 modulo 4: the arguments split at every NUL byte, up to a
// byte 0xFF after which the rest is standard input; the first byte unused).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "command/convert_command.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// No control byte but the line end, and the tab where allowed.
void check_printable(const std::string& text, bool tabs) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    check(b >= 0x20 || b == '\n' || (tabs && b == '\t'));
    check(b != 0x7F);
  }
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
const char* const kUnits[] = {"atm", "psi (gauge)", "Centigrade", "Fahrenheit",
                              "sec", "kcal",        "quart",      "ft water"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const char* format = kFormats[data[0] % 3];
  const char* unit = kUnits[(data[0] / 3) % 8];
  const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);

  std::vector<std::string> args = {"--format", format};
  if (std::string(unit) == "quart") args.insert(args.end(), {"--category", "liquid"});
  std::istringstream in;
  if (data[1] % 4 == 3) {
    const std::size_t end = rest.find('\xFF');
    args = split_at_nul(rest.substr(0, end));
    if (end != std::string::npos) in.str(rest.substr(end + 1));
  } else if (data[1] % 2 == 0) {
    args.push_back("-");
    args.push_back(unit);
    in.str(rest);
  } else {
    const std::size_t nul = rest.find('\0');
    args.push_back(rest.substr(0, nul));
    args.push_back(nul == std::string::npos ? unit : rest.substr(nul + 1));
  }
  std::ostringstream out, err;
  const int status = tarvo::convert_command(args, in, out, err);
  check(status == 0 || status == 1 || status == 2);
  check_printable(out.str(), true);
  check_printable(err.str(), false);
  return 0;
}
