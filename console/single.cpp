#include "console/single.h"

#include <bit>
#include <cfloat>
#include <cstdlib>
#include <limits>
#include <optional>

#include "console/failure.h"
#include "internal/number_kernel.h"

// Single precision is held in a host double: every value of the set (24-bit
// significand, magnitude 2^-128 to (1 - 2^-24) * 2^127) is exactly a double.
// A sum, difference, product or quotient of two singles is first computed by
// the host in double (53 bits, rounded once) and then rounded to 24 bits.
// Rounding twice gives the same result as rounding the exact value once,
// because 53 >= 2 * 24 + 2 (the double-rounding bound for the four basic
// operations); and no such result can leave the double range, so the host's
// rounding is the plain 53-bit one.
//
// The second rounding is the host's conversion to float wherever that is the
// kernel's rounding (round_in_hardware, console/internal/number_kernel.h), the kernel
// itself everywhere else. Both need IEEE doubles and floats, expressions
// evaluated in their own type (not in a wider one) and round-to-nearest,
// which the program never changes; no build may relax them.
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559,
              "single precision needs IEEE doubles and floats");
static_assert(FLT_EVAL_METHOD == 0, "double expressions must be rounded to double, not to a wider type");
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__)
#error "the numbers are exact only without -ffast-math and its relatives"
#endif

namespace tarvo {

namespace {

constexpr int kSingleBits = 24;
constexpr int kDoubleBits = 56;
constexpr int kLowestPower = -128;  // 2^-128 is the smallest magnitude
constexpr int kHighestPower = 126;  // magnitudes stay below 2^127

// Packs a 24-bit significand (2^23 to 2^24 - 1) with power = floor(log2 |v|)
// into the host double of that single.
double pack_single(bool negative, std::uint64_t significand, int power) {
  const std::uint64_t bits = (static_cast<std::uint64_t>(negative) << 63) |
                             (static_cast<std::uint64_t>(power + 1023) << 52) |
                             ((significand & 0x7FFFFF) << 29);
  return copy_bits<double>(bits);
}

// The kernel: the magnitude significand * 2^exponent (plus a little, when
// `more`) rounded to 24 bits; no value where the result is too large.
std::optional<Single> round_significand(bool negative, std::uint64_t significand, int exponent, bool more) {
  if (significand == 0) return Single();
  // Normalise: the leading 1 to bit 63.
  const int shift = std::countl_zero(significand);
  significand <<= shift;
  exponent -= shift;
  constexpr int kDrop = 64 - kSingleBits;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDrop - 1);
  std::uint64_t kept = significand >> kDrop;
  const std::uint64_t rest = significand & ((std::uint64_t{1} << kDrop) - 1);
  if (rest > kHalf || (rest == kHalf && (more || (kept & 1) != 0))) ++kept;
  exponent += kDrop;
  if (kept >> kSingleBits) {  // rounded up to the next power of two
    kept >>= 1;
    ++exponent;
  }
  const int power = exponent + kSingleBits - 1;
  if (power < kLowestPower) return Single();
  if (power > kHighestPower) return std::nullopt;
  return SingleBits::make(pack_single(negative, kept, power));
}

// A sum, difference, product or quotient computed in host double, rounded
// to single: by the host where it may, by the kernel otherwise.
[[gnu::always_inline]] inline Single round_result(double x) {
  Single s;
  if (round_in_hardware(x, s)) return s;
  return round_double_to_single(x);
}

}  // namespace

Single round_to_single(bool negative, std::uint64_t significand, int exponent, bool more) {
  const std::optional<Single> s = round_significand(negative, significand, exponent, more);
  if (!s) raise_failure(ErrorCode::overflow);
  return *s;
}

std::optional<Single> try_round_double_to_single(double x) {
  const std::uint64_t bits = copy_bits<std::uint64_t>(x);
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  if (field == 0x7FF) return std::nullopt;
  // Zero, and host subnormals (far below 2^-128), give 0.
  if (field == 0) return Single();
  // Already a member of the set: nothing to round.
  if ((bits & 0x1FFFFFFF) == 0 && field - 1023 >= kLowestPower && field - 1023 <= kHighestPower) {
    return SingleBits::make(x);
  }
  const std::uint64_t significand = (bits & 0xFFFFFFFFFFFFF) | (std::uint64_t{1} << 52);
  return round_significand((bits >> 63) != 0, significand, field - 1075, false);
}

Single round_double_to_single(double x) {
  const std::optional<Single> s = try_round_double_to_single(x);
  if (!s) raise_failure(ErrorCode::overflow);
  return *s;
}

Double56 round_to_double56(bool negative, UInt128 significand, int exponent, bool more) {
  if (significand == 0) return Double56();
  const std::uint64_t high = static_cast<std::uint64_t>(significand >> 64);
  const int shift =
      high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(significand));
  significand <<= shift;
  exponent -= shift;
  constexpr int kDrop = 128 - kDoubleBits;
  const UInt128 half = UInt128{1} << (kDrop - 1);
  std::uint64_t kept = static_cast<std::uint64_t>(significand >> kDrop);
  const UInt128 rest = significand & ((UInt128{1} << kDrop) - 1);
  if (rest > half || (rest == half && (more || (kept & 1) != 0))) ++kept;
  exponent += kDrop;
  if (kept >> kDoubleBits) {
    kept >>= 1;
    ++exponent;
  }
  const int power = exponent + kDoubleBits - 1;
  if (power < kLowestPower) return Double56();
  if (power > kHighestPower) raise_failure(ErrorCode::overflow);
  Double56 d;
  d.negative = negative;
  d.significand = kept;
  d.exponent = exponent;
  return d;
}

Single double56_to_single(const Double56& d) {
  return round_to_single(d.negative, d.significand, d.exponent);
}

Single Single::from_int(std::int64_t n) {
  const bool negative = n < 0;
  // The magnitude in unsigned arithmetic, so that the lowest int64 is fine.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  return round_to_single(negative, magnitude, 0);
}

Single Single::from_double(double x) { return round_double_to_single(x); }

Single operator+(Single a, Single b) { return round_result(a.value_ + b.value_); }

Single operator-(Single a, Single b) { return round_result(a.value_ - b.value_); }

Single operator*(Single a, Single b) { return round_result(a.value_ * b.value_); }

Single operator/(Single a, Single b) {
  // Before anything else: a zero divisor would give the host an infinity or NaN.
  if (b.value_ == 0) raise_failure(ErrorCode::division_by_zero);
  return round_result(a.value_ / b.value_);
}

Double56 Double56::from_single(Single s) {
  if (s.is_zero()) return Double56();
  const SingleParts parts = split_single(s);
  Double56 d;
  d.negative = parts.negative;
  d.significand = std::uint64_t{parts.significand} << (kDoubleBits - kSingleBits);
  d.exponent = parts.power - (kDoubleBits - 1);
  return d;
}

namespace {

// -1, 0 or 1 as the value is negative, zero or positive.
int sign_of(const Double56& d) {
  if (d.significand == 0) return 0;
  return d.negative ? -1 : 1;
}

// Compares the magnitudes of two non-zero values, whether or not their
// significands are normalised.
std::strong_ordering compare_magnitudes(const Double56& a, const Double56& b) {
  const int shift_a = std::countl_zero(a.significand);
  const int shift_b = std::countl_zero(b.significand);
  const long top_a = static_cast<long>(a.exponent) + 63 - shift_a;
  const long top_b = static_cast<long>(b.exponent) + 63 - shift_b;
  if (top_a != top_b) return top_a <=> top_b;
  return (a.significand << shift_a) <=> (b.significand << shift_b);
}

}  // namespace

bool operator==(const Double56& a, const Double56& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const Double56& a, const Double56& b) {
  const int sa = sign_of(a);
  const int sb = sign_of(b);
  if (sa != sb || sa == 0) return sa <=> sb;
  const std::strong_ordering magnitude = compare_magnitudes(a, b);
  return sa > 0 ? magnitude : 0 <=> magnitude;
}

}  // namespace tarvo
