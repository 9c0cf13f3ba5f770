// Property tests of the numbers library over about a million seeded random
// and boundary values: number_text against a slow big-integer reference of
// the digit recipe and against the exact value rounded to seven digits, and
// number reading against an exact reference of its rules.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/failure.h"
#include "console/number_text.h"
#include "console/parse_number.h"
#include "console/single.h"
#include "tests/numbers/big_int.h"
#include "tests/numbers/reference.h"

namespace tarvo {
namespace {

using testing::BigInt;
using testing::make_single;
using testing::Rounded;

// ---- The digit recipe, step by step, in big integers ----

// k, q and Q of one binary power p, found by comparing whole numbers.
struct Scale {
  int k;
  int q;
  BigInt big_q;
};

Scale scale_for(int p) {
  int k = -60;
  while (!testing::scale_reaches_2pow24(p, k)) ++k;
  // q = floor(log2 10^k): the largest q with 2^q <= 10^k.
  const BigInt ten = BigInt::power(10, k >= 0 ? k : -k);
  int q = k >= 0 ? ten.bit_length() - 1 : -ten.bit_length();
  // Q = 10^k * 2^(55 - q) rounded to nearest, ties to even.
  BigInt num = k >= 0 ? ten : BigInt(1);
  BigInt den = k >= 0 ? BigInt(1) : ten;
  if (55 - q >= 0)
    num.shift_left(55 - q);
  else
    den.shift_left(q - 55);
  const Rounded r = testing::round_ratio(num, den, 56);
  BigInt big_q = r.significand;
  big_q.shift_left(r.exponent);
  return {k, q, big_q};
}

// Adds one to a string of decimal digits; returns false on a carry out.
bool increment_digits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return true;
    }
    digits[i] = '0';
  }
  return false;
}

// D (as decimal digits) and e of the recipe for |v| = m * 2^(p - 23).
struct RecipeDigits {
  std::string digits;
  int power;
};

RecipeDigits slow_recipe(std::uint32_t m, int p, const Scale& s) {
  BigInt t_big = s.big_q;
  t_big.shift_right(24);                             // T
  const std::uint64_t t_low = t_big.low64() & 0xFF;  // t
  BigInt a = t_big;
  a.shift_right(8);  // A
  BigInt r1 = a * BigInt(m);
  const bool folded = ((a.low64() & 0xFFFF) * (m & 0xFFFF)) % 65536 != 0;
  r1.shift_right(16);
  if (folded && !r1.bit(0)) r1.add_small(1);  // set the lowest bit
  BigInt second = BigInt(t_low) * BigInt(m >> 16);
  second.shift_right(8);
  BigInt v = r1 + second;      // R
  v.shift_left(p + s.q - 22);  // V
  BigInt n = v;
  const bool above_half = (v.low64() & 0xFF) > 128;
  const bool half = (v.low64() & 0xFF) == 128;
  n.shift_right(8);
  if (above_half || (half && n.bit(0))) n.add_small(1);
  std::string digits = n.to_string();
  int power = -s.k + static_cast<int>(digits.size()) - 7;
  const char eighth = digits[7];
  digits.resize(7);
  if (eighth >= '5' && !increment_digits(digits)) {
    digits = "1000000";
    ++power;
  }
  while (digits.back() == '0') {
    digits.pop_back();
    ++power;
  }
  return {digits, power};
}

// The text of the format, built with string operations.
std::string slow_text(bool negative, const RecipeDigits& d) {
  const std::string sign = negative ? "-" : " ";
  const int n = static_cast<int>(d.digits.size());
  const int e = d.power;
  if (e < -7 || e + n > 7) {
    std::string mantissa = d.digits.substr(0, 1);
    if (n > 1) mantissa += "." + d.digits.substr(1);
    const int x = e + n - 1;
    std::string exponent = std::to_string(x < 0 ? -x : x);
    if (exponent.size() < 2) exponent.insert(0, "0");
    return sign + mantissa + "E" + (x < 0 ? "-" : "+") + exponent;
  }
  if (e >= 0) return sign + d.digits + std::string(static_cast<std::size_t>(e), '0');
  std::string padded = std::string(static_cast<std::size_t>(std::max(0, -e - n)), '0') + d.digits;
  padded.insert(padded.size() - static_cast<std::size_t>(-e), ".");
  return sign + padded;
}

// The exact |v| rounded to 7 significant digits, ties to even: d * 10^j.
struct SevenDigits {
  std::uint64_t d;
  int j;
};

SevenDigits exact_seven_digits(std::uint32_t m, int p) {
  const int shift = p - 23;
  int j = static_cast<int>(std::floor(std::log10(std::ldexp(static_cast<double>(m), shift)))) - 6;
  for (;;) {
    // floor(2 * |v| / 10^j), and whether anything is left over.
    BigInt x(2ull * m);
    bool sticky = false;
    if (j < 0) x = x * BigInt::power(10, -j);
    if (shift >= 0)
      x.shift_left(shift);
    else
      sticky = x.shift_right(-shift);
    if (j > 0) {
      bool lost = false;
      x = testing::divide_by_power_of_ten(x, j, &lost);
      sticky = sticky || lost;
    }
    const bool half = x.bit(0);
    x.shift_right(1);
    std::uint64_t d = x.to_u64();
    if (d >= 10000000) {
      ++j;
      continue;
    }
    if (d < 1000000) {
      --j;
      continue;
    }
    if (half && (sticky || (d & 1) != 0)) ++d;
    if (d == 10000000) {
      d = 1000000;
      ++j;
    }
    return {d, j};
  }
}

// The values to check: boundaries of every binary power, singles around each
// power of ten (where the seventh digit carries), whole numbers, then seeded
// random significands and exponents.
std::vector<std::pair<std::uint32_t, int>> property_values(std::size_t total) {
  std::vector<std::pair<std::uint32_t, int>> values;
  for (int p = -128; p <= 126; ++p) {
    for (std::uint32_t m : {0x800000u, 0x800001u, 0xC00000u, 0xFFFFFEu, 0xFFFFFFu}) values.push_back({m, p});
  }
  for (int j = -38; j <= 38; ++j) {
    for (double factor : {1.0, 0.99999995, 0.9999999, 0.5, 0.99999985}) {
      const double x = std::pow(10.0, j) * factor;
      if (!(x > 2.94e-39 && x < 1.7e38)) continue;
      int exponent = 0;
      const double fraction = std::frexp(x, &exponent);
      const auto m = static_cast<std::int64_t>(std::ldexp(fraction, 24));
      for (std::int64_t step = -40; step <= 40; ++step) {
        const std::int64_t mm = m + step;
        if (mm >= 0x800000 && mm <= 0xFFFFFF)
          values.push_back({static_cast<std::uint32_t>(mm), exponent - 1});
      }
    }
  }
  for (std::uint32_t n = 1; n <= 20000; ++n) {
    int exponent = 0;
    std::frexp(static_cast<double>(n), &exponent);
    values.push_back({n << (24 - exponent), exponent - 1});
  }
  std::mt19937_64 random(0x7A5F0D5EEDull);
  while (values.size() < total) {
    const std::uint32_t m = 0x800000u | static_cast<std::uint32_t>(random() & 0x7FFFFF);
    const int p = -128 + static_cast<int>(random() % 255);
    values.push_back({m, p});
  }
  return values;
}

TEST(NumberTextProperty, MatchesTheSlowRecipeAndTheExactValueWithinOneUnit) {
  std::vector<Scale> scales;
  for (int p = -128; p <= 126; ++p) scales.push_back(scale_for(p));
  const auto values = property_values(1000000);
  std::size_t off_by_one = 0;
  std::size_t failures = 0;
  for (std::size_t i = 0; i < values.size() && failures < 10; ++i) {
    const auto [m, p] = values[i];
    const bool negative = (i % 3) == 1;
    const Single v = make_single(m, p - 23, negative);
    const RecipeDigits recipe = slow_recipe(m, p, scales[static_cast<std::size_t>(p + 128)]);
    const std::string text = number_text(v);
    const std::string expected = slow_text(negative, recipe);
    if (text != expected) {
      ADD_FAILURE() << "M = " << m << ", p = " << p << ": number_text " << text << ", recipe " << expected;
      ++failures;
      continue;
    }
    // Against the exact value rounded to seven digits, in units of the
    // seventh digit.
    const int n = static_cast<int>(recipe.digits.size());
    std::uint64_t d7 = std::stoull(recipe.digits);
    for (int z = n; z < 7; ++z) d7 *= 10;
    const int j7 = recipe.power - (7 - n);
    const SevenDigits exact = exact_seven_digits(m, p);
    long long units;
    if (j7 == exact.j)
      units = static_cast<long long>(d7) - static_cast<long long>(exact.d);
    else if (j7 == exact.j + 1)
      units = static_cast<long long>(d7 * 10) - static_cast<long long>(exact.d);
    else if (exact.j == j7 + 1)
      units = static_cast<long long>(d7) - static_cast<long long>(exact.d * 10);
    else
      units = 1000;
    if (units != 0) ++off_by_one;
    if (units < -1 || units > 1) {
      ADD_FAILURE() << "M = " << m << ", p = " << p << ": " << text << " is " << units
                    << " units from the exact " << exact.d << "E" << exact.j;
      ++failures;
    }
  }
  std::printf(
      "number_text: %zu values; %zu (%.2f%%) differ by one unit in the last digit "
      "from the exact value rounded to 7 digits\n",
      values.size(), off_by_one,
      100.0 * static_cast<double>(off_by_one) / static_cast<double>(values.size()));
}

// ---- Number reading against the rules, exactly ----

constexpr std::uint64_t kGatherLimit = 184467440737095516ull;  // digits are gathered up to here

struct TextParts {
  bool negative = false;
  std::string digits;  // all digits written
  int point = -1;      // digits before the point, or -1 for none
  bool has_exponent = false;
  int exponent = 0;
};

std::string text_of(const TextParts& t, std::mt19937_64& random) {
  std::string s;
  auto maybe_blank = [&] {
    if (random() % 16 == 0) s += (random() % 2) ? " " : "\t";
  };
  maybe_blank();
  if (t.negative)
    s += "-";
  else if (random() % 8 == 0)
    s += "+";
  for (std::size_t i = 0; i <= t.digits.size(); ++i) {
    if (static_cast<int>(i) == t.point) s += ".";
    if (i < t.digits.size()) s += t.digits[i];
    maybe_blank();
  }
  if (t.has_exponent) {
    s += (random() % 2) ? "E" : "d";
    maybe_blank();
    s += t.exponent < 0 ? "-" : (random() % 2 ? "+" : "");
    s += std::to_string(t.exponent < 0 ? -t.exponent : t.exponent);
  }
  return s;
}

// The outcome of reading by the rules: a single, or nullopt for Overflow.
struct Expected {
  std::optional<Single> number;
  std::optional<Single> stored;
  std::optional<Rounded> double56;  // when the 56-bit double is formed
};

// Rounds num / den to the 56-bit double and applies its range; nullopt on
// overflow, a zero significand for 0.
std::optional<Rounded> to_double56(const BigInt& num, const BigInt& den, int exponent) {
  Rounded r = testing::round_ratio(num, den, 56);
  r.exponent += exponent;
  const int top = r.exponent + 55;
  if (top > 126) return std::nullopt;
  if (top < -128) return Rounded{BigInt(), 0};
  return r;
}

std::optional<Single> single_from(const BigInt& num, const BigInt& den, int exponent, bool negative) {
  if (num.is_zero()) return Single();
  Rounded r = testing::round_ratio(num, den, 24);
  r.exponent += exponent;
  return testing::single_of(r, negative);
}

Expected read_by_the_rules(const TextParts& t) {
  BigInt gathered;
  bool more = false;
  long long power = 0;
  for (std::size_t i = 0; i < t.digits.size(); ++i) {
    const bool after_point = t.point >= 0 && static_cast<int>(i) >= t.point;
    const std::uint32_t d = static_cast<std::uint32_t>(t.digits[i] - '0');
    if (compare(gathered, BigInt(kGatherLimit)) <= 0) {
      gathered.mul_small(10).add_small(d);
      if (after_point) --power;
    } else {
      more = more || d != 0;
      if (!after_point) ++power;
    }
  }
  if (t.has_exponent) power += t.exponent;
  Expected e;
  if (t.digits.empty()) {
    e.number = e.stored = Single();
    e.double56 = Rounded{BigInt(), 0};
    return e;
  }
  if (power > 38) return e;  // Overflow
  if (gathered.is_zero() || power < -55) {
    e.number = e.stored = Single();
    e.double56 = Rounded{BigInt(), 0};
    return e;
  }
  // The 56-bit double: digits (+ 1/2 when later digits were not 0) times or
  // divided by 10^|power| rounded to 56 bits.
  BigInt whole = gathered;
  int exponent = 0;
  if (more) {
    whole.shift_left(1).add_small(1);
    exponent = -1;
  }
  const int magnitude = static_cast<int>(power < 0 ? -power : power);
  const Rounded ten = testing::round_ratio(BigInt::power(10, magnitude), BigInt(1), 56);
  e.double56 = power >= 0 ? to_double56(whole * ten.significand, BigInt(1), exponent + ten.exponent)
                          : to_double56(whole, ten.significand, exponent - ten.exponent);
  if (e.double56)
    e.number = single_from(e.double56->significand, BigInt(1), e.double56->exponent, t.negative);
  e.stored = e.number;
  // Stored texts: a whole number below 2^24 and a power up to 38 are scaled
  // once in single precision by the single nearest 10^|power|.
  if (!more && compare(gathered, BigInt(16777216)) < 0 && magnitude <= 38) {
    const Rounded ten24 = testing::round_ratio(BigInt::power(10, magnitude), BigInt(1), 24);
    e.stored = power >= 0 ? single_from(gathered * ten24.significand, BigInt(1), ten24.exponent, t.negative)
                          : single_from(gathered, ten24.significand, -ten24.exponent, t.negative);
  }
  return e;
}

TEST(ParseNumberProperty, ReadsLikeTheExactRules) {
  std::mt19937_64 random(0x5EED2024ull);
  auto read = [](auto f) -> std::optional<Single> {
    try {
      return f();
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, ErrorCode::overflow);
      return std::nullopt;
    }
  };
  int failures = 0;
  for (int i = 0; i < 60000 && failures < 10; ++i) {
    TextParts t;
    t.negative = random() % 4 == 0;
    const int length = static_cast<int>(random() % (i % 5 == 0 ? 26 : 10));
    const int leading_zeros = random() % 6 == 0 ? static_cast<int>(random() % 5) : 0;
    for (int z = 0; z < leading_zeros; ++z) t.digits += '0';
    for (int d = 0; d < length; ++d) t.digits += static_cast<char>('0' + random() % 10);
    if (random() % 3 != 0) t.point = static_cast<int>(random() % (t.digits.size() + 1));
    if (random() % 2 == 0) {
      t.has_exponent = true;
      t.exponent = static_cast<int>(random() % 100) - 60;
    }
    const std::string text = text_of(t, random);
    const Expected expected = read_by_the_rules(t);
    const std::optional<Single> number = read([&] { return parse_number(text); });
    const std::optional<Single> stored = read([&] { return parse_stored_number(text); });
    if (number != expected.number || stored != expected.stored) {
      ADD_FAILURE() << "\"" << text << "\": parse_number "
                    << (number ? ::testing::PrintToString(*number) : "Overflow") << ", expected "
                    << (expected.number ? ::testing::PrintToString(*expected.number) : "Overflow")
                    << "; parse_stored_number " << (stored ? ::testing::PrintToString(*stored) : "Overflow")
                    << ", expected "
                    << (expected.stored ? ::testing::PrintToString(*expected.stored) : "Overflow");
      ++failures;
    }
    if (expected.double56 && expected.number) {
      const Double56 d = Double56::from_decimal(text);
      const bool zero = expected.double56->significand.is_zero();
      const bool same = zero ? d.significand == 0
                             : BigInt(d.significand) == expected.double56->significand &&
                                   d.exponent == expected.double56->exponent && d.negative == t.negative;
      if (!same) {
        ADD_FAILURE() << "\"" << text << "\": Double56::from_decimal differs";
        ++failures;
      }
    }
  }
}

}  // namespace
}  // namespace tarvo
