#pragma once
// A small unsigned big integer for the tests of the numbers library: enough to
// form powers of ten and two exactly, multiply, shift, divide by small numbers
// and round, so that tables and results can be recomputed from first
// principles. Slow and simple on purpose.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::testing {

class BigInt {
 public:
  BigInt() = default;
  explicit BigInt(std::uint64_t v) {
    while (v != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }

  // base^n.
  static BigInt power(std::uint32_t base, int n) {
    BigInt r(1);
    for (int i = 0; i < n; ++i) r.mul_small(base);
    return r;
  }

  // 2^n.
  static BigInt power_of_two(int n) { return BigInt(1).shift_left(n); }

  bool is_zero() const { return limbs_.empty(); }

  // Number of bits up to and including the leading 1 (0 for zero).
  int bit_length() const {
    if (limbs_.empty()) return 0;
    int top = 32;
    while (((limbs_.back() >> (top - 1)) & 1) == 0) --top;
    return static_cast<int>(limbs_.size() - 1) * 32 + top;
  }

  bool bit(int i) const {
    const std::size_t limb = static_cast<std::size_t>(i) / 32;
    return limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1) != 0;
  }

  // The low 64 bits.
  std::uint64_t low64() const {
    std::uint64_t v = 0;
    if (limbs_.size() > 0) v |= limbs_[0];
    if (limbs_.size() > 1) v |= std::uint64_t{limbs_[1]} << 32;
    return v;
  }

  // The value, which must fit in 64 bits.
  std::uint64_t to_u64() const { return low64(); }

  BigInt& mul_small(std::uint32_t m) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t x = std::uint64_t{limb} * m + carry;
      limb = static_cast<std::uint32_t>(x);
      carry = x >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
    return *this;
  }

  BigInt& add_small(std::uint32_t a) {
    std::uint64_t carry = a;
    for (std::size_t i = 0; carry != 0; ++i) {
      if (i == limbs_.size()) limbs_.push_back(0);
      const std::uint64_t x = std::uint64_t{limbs_[i]} + carry;
      limbs_[i] = static_cast<std::uint32_t>(x);
      carry = x >> 32;
    }
    return *this;
  }

  // Divides by d; returns the remainder.
  std::uint32_t div_small(std::uint32_t d) {
    std::uint64_t rem = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t x = (rem << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(x / d);
      rem = x % d;
    }
    trim();
    return static_cast<std::uint32_t>(rem);
  }

  BigInt& shift_left(int n) {
    if (limbs_.empty() || n == 0) return *this;
    const int words = n / 32, bits = n % 32;
    std::vector<std::uint32_t> out(limbs_.size() + words + 1, 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t x = std::uint64_t{limbs_[i]} << bits;
      out[i + words] |= static_cast<std::uint32_t>(x);
      out[i + words + 1] |= static_cast<std::uint32_t>(x >> 32);
    }
    limbs_ = std::move(out);
    trim();
    return *this;
  }

  // Shifts right by n bits; returns true when a 1 bit was shifted out.
  bool shift_right(int n) {
    bool lost = false;
    for (int i = 0; i < n && i < bit_length(); ++i) lost = lost || bit(i);
    const std::size_t words = static_cast<std::size_t>(n) / 32;
    const int bits = n % 32;
    if (words >= limbs_.size()) {
      limbs_.clear();
      return lost;
    }
    std::vector<std::uint32_t> out(limbs_.size() - words, 0);
    for (std::size_t i = 0; i < out.size(); ++i) {
      std::uint64_t x = limbs_[i + words];
      if (i + words + 1 < limbs_.size()) x |= std::uint64_t{limbs_[i + words + 1]} << 32;
      out[i] = static_cast<std::uint32_t>(x >> bits);
    }
    limbs_ = std::move(out);
    trim();
    return lost;
  }

  friend BigInt operator*(const BigInt& a, const BigInt& b) {
    BigInt r;
    if (a.is_zero() || b.is_zero()) return r;
    r.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
        const std::uint64_t x = std::uint64_t{a.limbs_[i]} * b.limbs_[j] + r.limbs_[i + j] + carry;
        r.limbs_[i + j] = static_cast<std::uint32_t>(x);
        carry = x >> 32;
      }
      r.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    r.trim();
    return r;
  }

  friend BigInt operator+(const BigInt& a, const BigInt& b) {
    BigInt r;
    const std::size_t n = std::max(a.limbs_.size(), b.limbs_.size());
    r.limbs_.assign(n + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t x = std::uint64_t{i < a.limbs_.size() ? a.limbs_[i] : 0} +
                              (i < b.limbs_.size() ? b.limbs_[i] : 0) + carry;
      r.limbs_[i] = static_cast<std::uint32_t>(x);
      carry = x >> 32;
    }
    r.limbs_[n] = static_cast<std::uint32_t>(carry);
    r.trim();
    return r;
  }

  // a - b, for a >= b.
  friend BigInt operator-(const BigInt& a, const BigInt& b) {
    BigInt r = a;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < r.limbs_.size(); ++i) {
      std::int64_t x = std::int64_t{r.limbs_[i]} - borrow - (i < b.limbs_.size() ? b.limbs_[i] : 0);
      borrow = x < 0 ? 1 : 0;
      if (x < 0) x += std::int64_t{1} << 32;
      r.limbs_[i] = static_cast<std::uint32_t>(x);
    }
    r.trim();
    return r;
  }

  friend int compare(const BigInt& a, const BigInt& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }
  friend bool operator==(const BigInt& a, const BigInt& b) { return compare(a, b) == 0; }

  // Decimal digits.
  std::string to_string() const {
    if (is_zero()) return "0";
    BigInt x = *this;
    std::string s;
    while (!x.is_zero()) s.push_back(static_cast<char>('0' + x.div_small(10)));
    std::reverse(s.begin(), s.end());
    return s;
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;  // least significant first
};

// x / 2^n rounded to nearest, ties to even (a left shift when n < 0).
inline BigInt round_shift_right(BigInt x, int n) {
  if (n <= 0) return x.shift_left(-n);
  const bool half = x.bit(n - 1);
  BigInt below = x;
  const bool rest = below.shift_right(n - 1);  // the bits under the half bit
  x.shift_right(n);
  if (half && (rest || x.bit(0))) x.add_small(1);
  return x;
}

// x / 10^n: the quotient, rounded down; *inexact says whether anything was
// left over.
inline BigInt divide_by_power_of_ten(BigInt x, int n, bool* inexact) {
  bool lost = false;
  for (int i = 0; i < n; ++i) lost = x.div_small(10) != 0 || lost;
  if (inexact != nullptr) *inexact = lost;
  return x;
}

// a / b rounded down (b not zero), by shifting and subtracting; *inexact
// says whether the remainder is non-zero.
inline BigInt divide(const BigInt& a, const BigInt& b, bool* inexact) {
  BigInt quotient;
  BigInt remainder;
  for (int i = a.bit_length() - 1; i >= 0; --i) {
    remainder.shift_left(1);
    if (a.bit(i)) remainder.add_small(1);
    quotient.shift_left(1);
    if (compare(remainder, b) >= 0) {
      remainder = remainder - b;
      quotient.add_small(1);
    }
  }
  if (inexact != nullptr) *inexact = !remainder.is_zero();
  return quotient;
}

// A magnitude significand * 2^exponent.
struct Rounded {
  BigInt significand;
  int exponent;
};

// num / den (both non-zero) rounded to `bits` significant bits, to nearest,
// ties to even.
inline Rounded round_ratio(const BigInt& num, const BigInt& den, int bits) {
  // Find s with floor(num * 2^s / den) of exactly bits + 2 bits: the kept
  // bits, a half bit and a round bit, with the remainder as a sticky bit.
  int s = bits + 2 - (num.bit_length() - den.bit_length());
  for (;;) {
    BigInt n = num, d = den;
    if (s >= 0)
      n.shift_left(s);
    else
      d.shift_left(-s);
    bool sticky = false;
    BigInt q = divide(n, d, &sticky);
    const int length = q.bit_length();
    if (length != bits + 2) {
      s += length > bits + 2 ? -1 : 1;
      continue;
    }
    const bool half = q.bit(1);
    const bool rest = q.bit(0) || sticky;
    q.shift_right(2);
    int exponent = 2 - s;
    if (half && (rest || q.bit(0))) q.add_small(1);
    if (q.bit_length() > bits) {
      q.shift_right(1);
      ++exponent;
    }
    return {q, exponent};
  }
}

}  // namespace tarvo::testing
