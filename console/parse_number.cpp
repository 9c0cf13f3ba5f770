// Number reading: typed amounts (parse_number), number texts of the unit
// tables and number fields of files (parse_stored_number), and decimal
// constants read into the 56-bit double. Every text is read by the one-pass
// reader when it has the common shape and by the full reader otherwise; both
// make the same reading, which the rules then scale.

#include "console/parse_number.h"

#include <bit>
#include <cstdint>
#include <string_view>

#include "console/failure.h"
#include "console/number_grammar.h"
#include "console/single.h"
#include "internal/number_kernel.h"
#include "internal/number_reading.h"
#include "internal/number_tables.h"
#include "pc/ascii_case.h"

namespace tarvo {

namespace {

constexpr std::uint64_t kMostBeforeDigit = UINT64_MAX / 100;  // 184467440737095516
constexpr long long kExponentCap = 1000000;                   // larger exponents read as this

using number_grammar::digit_value;
using number_grammar::is_exponent_letter;
using number_grammar::is_sign;
using number_grammar::is_skipped_blank;
using number_grammar::is_type_mark;
using number_grammar::kHexLetter;
using number_grammar::kOctalLetter;
using number_grammar::kPoint;
using number_grammar::kRadixMark;
using number_grammar::upper;

// Walks a text, skipping blanks wherever they stand, and reading letters as
// upper case.
class Cursor {
 public:
  explicit Cursor(std::string_view text)
      : start_(text.data()), at_(text.data()), end_(text.data() + text.size()) {}

  // The next character that is not a blank, in upper case; 0 at the end.
  char peek() {
    while (at_ != end_ && is_skipped_blank(*at_)) ++at_;
    if (at_ == end_) return 0;
    return upper(*at_);
  }

  // Steps past the character peek() returned.
  void take() { ++at_; }

  // How many characters of the text lie behind the cursor.
  std::size_t offset() const { return static_cast<std::size_t>(at_ - start_); }

 private:
  const char* start_;
  const char* at_;
  const char* end_;
};

// &H (base 16), &O or & and a digit (base 8): a 16-bit two's-complement
// whole number. More than 16 bits raises Overflow (6).
int read_radix_number(Cursor& in, bool& any_digit) {
  int base = 8;
  const char letter = in.peek();
  if (letter == kHexLetter) {
    base = 16;
    in.take();
  } else if (letter == kOctalLetter) {
    in.take();
  }
  std::uint32_t value = 0;
  for (int d = digit_value(in.peek(), base); d >= 0; d = digit_value(in.peek(), base)) {
    in.take();
    any_digit = true;
    value = value * base + d;
    if (value > 0xFFFF) raise_failure(ErrorCode::overflow);
  }
  return value >= 0x8000 ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
}

}  // namespace

// Reads the number the text begins with, up to the first character that does
// not fit: sign, digits with at most one point, then a type mark (% ! #) or an
// E / D exponent with an optional sign.
DecimalReading read_number_in_full(std::string_view text) {
  DecimalReading r;
  Cursor in(text);
  char c = in.peek();
  if (c == kRadixMark) {
    in.take();
    r.is_whole = true;
    r.whole = read_radix_number(in, r.any_digit);
    r.end = in.offset();
    return r;
  }
  if (is_sign(c)) {
    r.negative = c == '-';
    in.take();
    c = in.peek();
  }
  bool point = false;
  for (;; c = in.peek()) {
    if (c == kPoint && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      r.any_digit = true;
      const unsigned d = static_cast<unsigned>(c - '0');
      if (r.digits <= kMostBeforeDigit) {
        r.digits = r.digits * 10 + d;
        if (point) --r.power;
      } else {
        if (d != 0) r.more = true;
        if (!point) ++r.power;
      }
    } else {
      break;
    }
    in.take();
  }
  if (is_type_mark(c)) {
    in.take();
    r.end = in.offset();
    return r;
  }
  if (is_exponent_letter(c)) {
    in.take();
    c = in.peek();
    bool negative_exponent = false;
    if (is_sign(c)) {
      negative_exponent = c == '-';
      in.take();
      c = in.peek();
    }
    long long exponent = 0;
    for (; c >= '0' && c <= '9'; c = in.peek()) {
      in.take();
      exponent = exponent * 10 + (c - '0');
      if (exponent > kExponentCap) exponent = kExponentCap;
    }
    r.power += negative_exponent ? -exponent : exponent;
  }
  in.peek();
  r.end = in.offset();
  return r;
}

namespace {

// The common shape's limits: 18 digits always fit the gathered whole number
// (below 10^18, never past kMostBeforeDigit), so no digit is left out and
// `more` stays false; 4 exponent digits never reach kExponentCap.
constexpr int kCommonDigits = 18;
constexpr std::ptrdiff_t kCommonExponentDigits = 4;

// The value of c as a decimal digit, or 10 or more.
unsigned decimal_digit(char c) {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'};
}

// The one-pass reader. The full reader on a text of the common shape skips
// no blank, reads no type mark, gathers every digit and stops at the text's
// end, so one pass over the characters gathers the same digits, power and
// sign. (Made part of parse_number, so that the reading stays in registers.)
[[gnu::always_inline]] inline bool read_common(std::string_view text, DecimalReading& reading) {
  const char* at = text.data();
  const char* const end = at + text.size();
  DecimalReading r;
  if (at != end && (*at == '+' || *at == '-')) {
    r.negative = *at == '-';
    ++at;
  }
  std::uint64_t digits = 0;
  int count = 0;
  long long after_point = 0;
  bool point = false;
  for (; at != end; ++at) {
    const unsigned d = decimal_digit(*at);
    if (d < 10) {
      digits = digits * 10 + d;  // wraps harmlessly past 18 digits: the text is refused below
      ++count;
      after_point += point ? 1 : 0;
    } else if (*at == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (count > kCommonDigits) return false;
  r.power = -after_point;
  if (at != end) {
    // E, e, D or d.
    const char letter = ascii_lower(*at);
    if (letter != 'e' && letter != 'd') return false;
    ++at;
    bool negative_exponent = false;
    if (at != end && (*at == '+' || *at == '-')) {
      negative_exponent = *at == '-';
      ++at;
    }
    if (end - at > kCommonExponentDigits) return false;
    long long exponent = 0;
    for (; at != end; ++at) {
      const unsigned d = decimal_digit(*at);
      if (d >= 10) return false;
      exponent = exponent * 10 + d;
    }
    r.power += negative_exponent ? -exponent : exponent;
  }
  r.any_digit = count > 0;
  r.digits = digits;
  r.end = text.size();
  reading = r;
  return true;
}

}  // namespace

bool read_common_number(std::string_view text, DecimalReading& reading) { return read_common(text, reading); }

DecimalReading read_number(std::string_view text) {
  DecimalReading r;
  if (read_common(text, r)) return r;
  return read_number_in_full(text);
}

namespace {

// The range rules shared by every reading: a power of ten above 38 raises
// Overflow (6), even for zero digits. Returns false when the value is 0
// (no digits, only zeros, or a power below -55).
bool check_range(const DecimalReading& r) {
  if (!r.any_digit) return false;
  if (r.power > kHighestDecimalPower) raise_failure(ErrorCode::overflow);
  return r.digits != 0 && r.power >= kLowestDecimalPower;
}

// Scales the digits in the 56-bit double: one multiplication or division by
// 10^|power| rounded to 56 bits, the result rounded once to 56 bits.
Double56 scale_in_double56(const DecimalReading& r) {
  // digits, or digits + 1/2 when later digits that did not fit were not 0.
  std::uint64_t whole = r.digits;
  int exponent = 0;
  if (r.more) {
    whole = (whole << 1) | 1;
    exponent = -1;
  }
  const int power = static_cast<int>(r.power);
  if (power >= 0) {
    const PowerOfTen56& ten = power_of_ten_56(power);
    const UInt128 product = UInt128{whole} * ten.significand;
    return round_to_double56(r.negative, product, exponent + ten.exponent - 55);
  }
  const PowerOfTen56& ten = power_of_ten_56(-power);
  // Leading 1 of the dividend to bit 127, so that the quotient has 72 bits
  // or more; a non-zero remainder counts as a little more.
  const int shift = std::countl_zero(whole) + 64;
  const UInt128 dividend = UInt128{whole} << shift;
  const UInt128 quotient = dividend / ten.significand;
  const bool remainder = quotient * ten.significand != dividend;
  return round_to_double56(r.negative, quotient, exponent - shift - (ten.exponent - 55), remainder);
}

// Whole numbers below 2^24 with powers of ten up to 10^10 are scaled in host
// double: both operands are exact 24-bit values, so rounding the quotient or
// product to 53 bits and then to 24 gives the same single as rounding to 56
// bits and then to 24 (both equal the exact value rounded once to 24 bits).
constexpr std::uint64_t kSingleWhole = 16777216;  // 2^24
constexpr int kExactSinglePower = 10;

bool fits_single_scaling(const DecimalReading& r, int most_power) {
  return !r.more && r.digits < kSingleWhole && r.power >= -most_power && r.power <= most_power;
}

// One single-precision multiplication or division of the digits by
// 10^|power| rounded to single.
Single scale_in_single(const DecimalReading& r) {
  const Single whole = SingleBits::make(static_cast<double>(r.digits));
  const int power = static_cast<int>(r.power);
  const Single ten = SingleBits::make(kSinglePowersOfTen[power >= 0 ? power : -power]);
  const Single magnitude = power >= 0 ? whole * ten : whole / ten;
  return r.negative ? -magnitude : magnitude;
}

// A typed amount scaled in host double, where that provably gives the single
// that the 56-bit double gives; false where it may not.
//
// A whole number below 2^53 and 10^|power| up to 10^22 are exact doubles, so
// q, their product or quotient in host double, is the exact value x rounded
// once to 53 bits; the 56-bit double of the number rules is x rounded once to
// 56 bits (10^|power| is exact there too). Measured in units of q's last bit,
// x lies within 1/2 of q and the 56-bit value within 1/2 + 1/16. Rounding to
// 24 bits changes its result only at the midpoints between neighbouring
// singles, so when q lies two units or more from every midpoint (the 29 bits
// that rounding to 24 drops are not within 1 of the half, 2^28), q, x and the
// 56-bit value all round to the same single. (Next to a power of two the
// nearest midpoint is 2^28 units away.) The values lie from 1E-22 to
// 2^53 * 10^22 (9E+37), far inside the single range: no overflow, no 0. Near
// a midpoint the 56-bit path decides.
constexpr std::uint64_t kDroppedBits = 0x1FFFFFFF;  // below a single's 24 bits in a double
constexpr std::uint64_t kDroppedHalf = 0x10000000;

[[gnu::always_inline]] inline bool scale_in_host_double(const DecimalReading& r, Single& out) {
  if (!within_host_double_scaling(r)) return false;
  const double whole = static_cast<double>(r.digits);
  const double ten = kExactDoublePowersOfTen[static_cast<std::size_t>(r.power < 0 ? -r.power : r.power)];
  const double q = r.power < 0 ? whole / ten : whole * ten;
  const std::uint64_t bits = copy_bits<std::uint64_t>(q);
  // Unsigned: the dropped bits from 2^28 - 1 to 2^28 + 1 alone give 0 to 2.
  if ((bits & kDroppedBits) - (kDroppedHalf - 1) <= 2) return false;
  // Not a tie: adding the half and cutting rounds to nearest; a carry out of
  // the significand moves into the exponent, as it should.
  const std::uint64_t rounded = (bits + kDroppedHalf) & ~kDroppedBits;
  out = SingleBits::make(copy_bits<double>(rounded | (static_cast<std::uint64_t>(r.negative) << 63)));
  return true;
}

[[gnu::always_inline]] inline Single typed(const DecimalReading& r) {
  if (r.is_whole) return Single::from_int(r.whole);
  if (!check_range(r)) return Single();
  Single fast;
  if (scale_in_host_double(r, fast)) return fast;
  return typed_amount_in_double56(r);
}

}  // namespace

bool typed_amount_in_host_double(const DecimalReading& r, Single& amount) {
  return scale_in_host_double(r, amount);
}

// The rules themselves: whole numbers below 2^24 with powers up to 10 in
// single precision (which gives the single the 56-bit double gives), the
// rest in the 56-bit double.
Single typed_amount_in_double56(const DecimalReading& r) {
  if (fits_single_scaling(r, kExactSinglePower)) return scale_in_single(r);
  return double56_to_single(scale_in_double56(r));
}

Single typed_amount(const DecimalReading& r) { return typed(r); }

Single stored_number(const DecimalReading& r) {
  if (r.is_whole) return Single::from_int(r.whole);
  if (!check_range(r)) return Single();
  if (fits_single_scaling(r, kSinglePowerMax)) return scale_in_single(r);
  return double56_to_single(scale_in_double56(r));
}

Single parse_number(std::string_view text) {
  DecimalReading r;
  if (!read_common(text, r)) r = read_number_in_full(text);
  return typed(r);
}

Single parse_stored_number(std::string_view text) { return stored_number(read_number(text)); }

NumberExtent number_extent(std::string_view text) {
  const DecimalReading r = read_number(text);
  return {r.end, r.any_digit};
}

// Read as parse_number reads, stopping at the 56-bit double. For up to 16
// digits and powers of ten up to 10^24 this is the nearest 56-bit value.
Double56 Double56::from_decimal(std::string_view text) {
  const DecimalReading r = read_number(text);
  if (r.is_whole) return from_single(Single::from_int(r.whole));
  if (!check_range(r)) return Double56();
  return scale_in_double56(r);
}

}  // namespace tarvo
