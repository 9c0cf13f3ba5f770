#pragma once
// Single-precision numbers: a 24-bit significand (the leading 1 included),
// magnitudes from 2^-128 to (1 - 2^-24) * 2^127, one zero, no infinities, no
// not-a-number, no gradual underflow. Every operation rounds once to nearest,
// ties to even, through one rounding kernel.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvo {

// A single-precision value. Host float arithmetic never touches it: results
// are computed in host double and rounded by the kernel, or by the host's
// conversion to float only where that is provably the same rounding
// (console/internal/number_kernel.h).
class Single {
 public:
  // Zero.
  constexpr Single() = default;

  // The whole number n exactly (|n| below 2^24), or n rounded to 24 bits.
  static Single from_int(std::int64_t n);

  // The host double x rounded to nearest single, ties to even; a result above
  // (1 - 2^-24) * 2^127 raises Overflow (6), one below 2^-128 gives 0.
  static Single from_double(double x);

  // The exact value as a host double (every Single is one exactly).
  double to_double() const { return value_; }

  bool is_zero() const { return value_ == 0; }
  bool is_negative() const { return value_ < 0; }

  // Sum, difference, product, quotient: rounded once; Overflow (6) when too
  // large; 0 when below 2^-128; a zero divisor raises Division by zero (11).
  friend Single operator+(Single a, Single b);
  friend Single operator-(Single a, Single b);
  friend Single operator*(Single a, Single b);
  friend Single operator/(Single a, Single b);
  // Negation is exact; the negation of zero is zero (there is no minus zero).
  friend Single operator-(Single a) {
    Single r;
    r.value_ = a.value_ == 0 ? 0.0 : -a.value_;
    return r;
  }

  // Exact comparisons.
  friend bool operator==(Single a, Single b) { return a.value_ == b.value_; }
  friend std::partial_ordering operator<=>(Single a, Single b) { return a.value_ <=> b.value_; }

 private:
  // The rounding kernel (console/internal/number_kernel.h) builds singles from their bits.
  friend struct SingleBits;

  double value_ = 0;  // always a value of the single-precision set
};

// A double-precision value with a 56-bit significand and the single range;
// used inside number reading and for one comparison of the catalog menu.
class Double56 {
 public:
  constexpr Double56() = default;
  // The exact value of a single.
  static Double56 from_single(Single s);
  // The nearest 56-bit value to a decimal constant such as "9.100001".
  static Double56 from_decimal(std::string_view text);

  // Exact comparisons, also against singles.
  friend bool operator==(const Double56& a, const Double56& b);
  friend std::strong_ordering operator<=>(const Double56& a, const Double56& b);
  friend bool operator==(const Double56& a, Single b) { return a == from_single(b); }
  friend std::strong_ordering operator<=>(const Double56& a, Single b) { return a <=> from_single(b); }

  // Sign, 56-bit significand (2^55 to 2^56 - 1, or 0 for zero) and binary
  // exponent: the value is significand * 2^exponent.
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

}  // namespace tarvo
