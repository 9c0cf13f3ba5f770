#pragma once
// Internals of the numbers library: the one rounding kernel under every
// single-precision operation and conversion, the host's rounding where it is
// provably the kernel's, the rounding of the 56-bit double of number reading,
// and the splitting of a single into significand and power.

#include <cmath>
#include <cstdint>
#include <optional>

#include "console/single.h"

namespace tarvo {

// 128-bit unsigned arithmetic for the exact products and quotients.
__extension__ using UInt128 = unsigned __int128;

// The bits of a value as another type of the same size (what std::bit_cast
// does; not every C++ library the program is built with has it yet).
template <class To, class From>
constexpr To copy_bits(const From& from) {
  static_assert(sizeof(To) == sizeof(From), "copy_bits needs types of one size");
  return __builtin_bit_cast(To, from);
}

// Builds singles from values already in the single-precision set.
struct SingleBits {
  // The single whose exact value is x; x must be 0 or a member of the set.
  static Single make(double x) {
    Single s;
    s.value_ = x;
    return s;
  }
  // The exact value of s.
  static double value(Single s) { return s.value_; }
};

// The rounding kernel. Takes the exact magnitude significand * 2^exponent
// (significand may be any width; `more` says the true magnitude is a little
// larger, by less than one unit of the significand's last bit) and a sign.
// Rounds the magnitude to 24 bits, to nearest, ties to even; a rounded result
// below 2^-128 gives 0; one above (1 - 2^-24) * 2^127 raises Overflow (6).
Single round_to_single(bool negative, std::uint64_t significand, int exponent, bool more = false);

// The same kernel for a host double: x rounded to 24 bits as above. Every
// finite double is accepted; an infinity or NaN raises Overflow (6).
Single round_double_to_single(double x);

// The same, with no failure raised: no value where round_double_to_single
// raises Overflow (6).
std::optional<Single> try_round_double_to_single(double x);

// The host's own rounding of a double to float, where it is the kernel's.
// Between 2^-126 and 2^126 both take a double to the nearest value with a
// 24-bit significand, ties to even: 2^-126 is the smallest normal float, so
// the host keeps all 24 bits there (below it, it would keep fewer: the set
// keeps 24 bits down to 2^-128, and 0 below that); and a result rounded up
// from below 2^126 is at most 2^126, a member of the set with no overflow
// (the set ends below 2^127, the host's floats near 2^128). So for
// 2^-126 <= |x| < 2^126 the host's float is the kernel's single, bit for bit,
// as long as the host rounds to nearest (the default mode, which the program
// never changes). Zero, the values near and outside either end, infinities
// and NaNs fail the test and are left to the kernel. Returns whether it
// rounded; `out` is untouched when not.
constexpr double kHardwareRoundingLow = 0x1p-126;
constexpr double kHardwareRoundingHigh = 0x1p126;

[[gnu::always_inline]] inline bool round_in_hardware(double x, Single& out) {
  const double magnitude = std::fabs(x);
  if (!(magnitude >= kHardwareRoundingLow && magnitude < kHardwareRoundingHigh)) return false;
  out = SingleBits::make(static_cast<double>(static_cast<float>(x)));
  return true;
}

// Rounds significand * 2^exponent (plus a little, when `more`) to the 56-bit
// double: to nearest, ties to even; a rounded magnitude below 2^-128 gives 0,
// one of 2^127 or more raises Overflow (6).
Double56 round_to_double56(bool negative, UInt128 significand, int exponent, bool more = false);

// A 56-bit double rounded to single precision by the kernel.
Single double56_to_single(const Double56& d);

// A non-zero single as |v| = significand * 2^(power - 23), with the
// significand from 2^23 to 2^24 - 1 and power = floor(log2 |v|).
struct SingleParts {
  bool negative;
  std::uint32_t significand;
  int power;
};

// Splits a non-zero single into sign, 24-bit significand and power of two.
inline SingleParts split_single(Single v) {
  const std::uint64_t bits = copy_bits<std::uint64_t>(SingleBits::value(v));
  SingleParts parts;
  parts.negative = (bits >> 63) != 0;
  parts.significand = static_cast<std::uint32_t>(((bits >> 29) & 0x7FFFFF) | 0x800000);
  parts.power = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  return parts;
}

}  // namespace tarvo
