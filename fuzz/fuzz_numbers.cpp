// Any text through both number readers: typed amounts (parse_number) and
// stored numbers (parse_stored_number, the unit tables and file fields).
// Reading fails with nothing but Overflow (6). A value read by either reader
// is printed with number_text, the printed text is typed back in (read by
// parse_number, as a user copies it from the screen) and printed again, and
// so on: each round gives the same text, or one that differs by one unit in
// its seventh digit. (Printing is no exact fixed point of reading: the digit
// recipe rounds some values whose eighth and ninth digits lie near a rounding
// boundary upward, and near 1E+35 the singles lie so close to the 7-digit
// texts that " 9.999787E+34" reads back as the single that prints
// " 9.999788E+34", which reads back as " 9.999789E+34".) Only the largest
// singles, which print above the largest single, overflow when read back.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/failure.h"
#include "console/number_text.h"
#include "console/parse_number.h"
#include "console/single.h"
#include "fuzz/fuzz_support.h"

namespace {

using fuzz::check;
using tarvo::Single;

// The value of a printed number, for comparing texts.
double value_of(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// One unit in the seventh significant digit of a value.
double seventh_digit_unit(double x) { return std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 6); }

void check_printing_settles(Single (*read)(std::string_view), std::string_view text) {
  Single v;
  try {
    v = read(text);
  } catch (const tarvo::Failure& f) {
    check(f.code == tarvo::ErrorCode::overflow);
    return;
  }
  std::string printed = tarvo::number_text(v);
  for (int round = 0; round < 3; ++round) {
    check(!printed.empty() && printed.size() <= 14);
    Single back;
    try {
      back = tarvo::parse_number(printed);
    } catch (const tarvo::Failure& f) {
      check(f.code == tarvo::ErrorCode::overflow && std::fabs(value_of(printed)) > 1.7e38);
      return;
    }
    const std::string again = tarvo::number_text(back);
    if (again == printed) return;
    const double a = value_of(printed), b = value_of(again);
    check(std::fabs(b - a) <= 1.0001 * seventh_digit_unit(a));
    printed = again;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_printing_settles(&tarvo::parse_number, text);
  check_printing_settles(&tarvo::parse_stored_number, text);
  return 0;
}
