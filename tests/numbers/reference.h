#pragma once
// Slow, exact references for the tests of the numbers library, built on the
// test's own big integers, and a readable printer for singles.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "console/single.h"
#include "tests/numbers/big_int.h"

namespace tarvo {

// Shows a single in failing test messages as its exact value and bits.
inline void PrintTo(Single v, std::ostream* os) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g (%a)", v.to_double(), v.to_double());
  *os << buf;
}

}  // namespace tarvo

namespace tarvo::testing {

// The single M * 2^exponent, for a 24-bit M and an exponent in range.
inline Single make_single(std::uint32_t m, int exponent, bool negative = false) {
  const double x = std::ldexp(static_cast<double>(m), exponent);
  return Single::from_double(negative ? -x : x);
}

// The single-precision value of a rounded magnitude: empty when it is too
// large for single precision, 0 when below 2^-128.
inline std::optional<Single> single_of(const Rounded& r, bool negative) {
  const int top = r.exponent + r.significand.bit_length() - 1;
  if (top > 126) return std::nullopt;
  if (top < -128) return Single();
  return make_single(static_cast<std::uint32_t>(r.significand.to_u64()), r.exponent, negative);
}

// The single nearest to digits * 10^power (ties to even): empty when that
// overflows.
inline std::optional<Single> nearest_single(const BigInt& digits, int power, bool negative = false) {
  if (digits.is_zero()) return Single();
  BigInt num = digits;
  BigInt den(1);
  if (power >= 0)
    num = num * BigInt::power(10, power);
  else
    den = BigInt::power(10, -power);
  return single_of(round_ratio(num, den, 24), negative);
}

// Splits a decimal text of the form digits[.digits][e[-]digits] into its
// whole digits and the power of ten of the last one.
inline void split_decimal(const std::string& text, BigInt* digits, int* power) {
  *digits = BigInt();
  *power = 0;
  bool point = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits->mul_small(10).add_small(static_cast<std::uint32_t>(c - '0'));
      if (point) --*power;
    } else {
      break;
    }
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) *power += std::stoi(text.substr(i + 1));
}

// Whether 2^p * 10^k is at least 2^24, compared as whole numbers: the test
// that picks the decimal scale k of the number format for a binary power p.
inline bool scale_reaches_2pow24(int p, int k) {
  BigInt left = k >= 0 ? BigInt::power(10, k) : BigInt(1);
  BigInt right = k >= 0 ? BigInt(1) : BigInt::power(10, -k);
  right.shift_left(24);
  if (p >= 0)
    left.shift_left(p);
  else
    right.shift_left(-p);
  return compare(left, right) >= 0;
}

}  // namespace tarvo::testing
