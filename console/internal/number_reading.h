#pragma once
// Internals of number reading: what a reader makes of a text before any
// scaling, the two readers that make it, and what the typed-amount and the
// stored-number rules make of it. parse_number.h is the interface; this header
// is for the checks that hold the two readers equal.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/single.h"
#include "number_tables.h"

namespace tarvo {

// The digits of a number text, before any scaling.
//
// Digits are gathered into one exact whole number while it stays below about
// 1.8E18 (a digit is taken while the number so far is at most
// kMostBeforeDigit). A digit that no longer fits is not added: before the
// point it raises the power of ten by one, after the point it changes
// nothing. Such later digits still count towards rounding: when any of them
// is not 0 the true value lies strictly between `digits` and `digits + 1`
// (in units of the last digit gathered), and the scaling uses
// `digits + 1/2` (one extra binary place, 2 * digits + 1) for it. That can
// break a tie or move an exact result off its grid, and it never moves the
// result by more than one unit of the 56-bit rounding.
//
// `power` is the power of ten of the last digit gathered, exponent included.
struct DecimalReading {
  bool negative = false;
  bool any_digit = false;    // at least one digit before the exponent
  bool more = false;         // a later digit that did not fit was not 0
  std::uint64_t digits = 0;  // the digits gathered, as a whole number
  long long power = 0;
  bool is_whole = false;  // an &H / &O number, held in `whole`
  int whole = 0;          // its value, -32768 to 32767
  std::size_t end = 0;    // where the reading stopped (after blanks it skipped)

  friend bool operator==(const DecimalReading&, const DecimalReading&) = default;
};

// The reader of every text: blanks anywhere, &H and &O, signs, one point,
// type marks, E and D exponents, whatever follows the number. Raises
// Overflow (6) for an &H or &O number of more than 16 bits.
DecimalReading read_number_in_full(std::string_view text);

// The one-pass reader of the common shape: an optional sign, at most 18
// digits with at most one point, an optional E or D (either case) with an
// optional sign and at most 4 digits, and nothing else, not even a blank.
// For such a text it fills `reading` exactly as read_number_in_full would and
// returns true; for any other text it returns false.
bool read_common_number(std::string_view text, DecimalReading& reading);

// What the readers use: the one-pass reading where the text has the common
// shape, the full reading otherwise.
DecimalReading read_number(std::string_view text);

// A reading as parse_number takes it: scaled in the 56-bit double (a whole
// number below 2^24 with a power up to 10 in single precision, which gives
// the same single), then rounded to single.
Single typed_amount(const DecimalReading& reading);

// The powers of ten a reading may have: above the highest it overflows (even
// with no digits but zeros), below the lowest it is 0.
inline constexpr int kHighestDecimalPower = 38;
inline constexpr int kLowestDecimalPower = -55;

// Whether a reading reaches the scaling: not an &H or &O number, a digit
// that is not 0, and its power within the two above.
constexpr bool reaches_scaling(const DecimalReading& r) {
  return !r.is_whole && r.any_digit && r.digits != 0 && r.power >= kLowestDecimalPower &&
         r.power <= kHighestDecimalPower;
}

// Where host double can scale a reading exactly: no digit left over, the
// digits below 2^53 and the power within the exact powers of ten of a double
// (though near a midpoint of singles it still leaves the reading to the
// 56-bit path).
inline constexpr std::uint64_t kExactDoubleWhole = std::uint64_t{1} << 53;
constexpr bool within_host_double_scaling(const DecimalReading& r) {
  return !r.more && r.digits < kExactDoubleWhole && r.power >= -kExactDoublePowerMax &&
         r.power <= kExactDoublePowerMax;
}

// The two ways typed_amount scales a reading that reaches the scaling: in
// host double where that provably gives the same single (false where it may
// not), and the 56-bit path of the number rules, which decides the rest.
bool typed_amount_in_host_double(const DecimalReading& reading, Single& amount);
Single typed_amount_in_double56(const DecimalReading& reading);

// A reading as parse_stored_number takes it: a whole number below 2^24 with
// a power up to 38 scaled by one single-precision operation.
Single stored_number(const DecimalReading& reading);

}  // namespace tarvo
