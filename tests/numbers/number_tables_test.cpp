// The constant tables of the numbers library, recomputed exactly with the
// test's big integers.

#include <gtest/gtest.h>

#include "console/internal/number_tables.h"
#include "tests/numbers/big_int.h"
#include "tests/numbers/reference.h"

namespace tarvo {
namespace {

using testing::BigInt;

// floor(log2 10^k).
int floor_log2_power_of_ten(int k) {
  if (k >= 0) return BigInt::power(10, k).bit_length() - 1;
  // 10^-k is no power of two (k < 0), so floor(-log2 10^-k) = -bit_length.
  return -BigInt::power(10, -k).bit_length();
}

TEST(NumberTables, PowersOfTenTo56Bits) {
  for (int k = kPowerOfTenMin; k <= kPowerOfTenMax; ++k) {
    SCOPED_TRACE(::testing::Message() << "10^" << k);
    const int q = floor_log2_power_of_ten(k);
    // Q = 10^k * 2^(55 - q), rounded to nearest, ties to even.
    BigInt num = k >= 0 ? BigInt::power(10, k) : BigInt(1);
    BigInt den = k >= 0 ? BigInt(1) : BigInt::power(10, -k);
    if (55 - q >= 0)
      num.shift_left(55 - q);
    else
      den.shift_left(q - 55);
    const testing::Rounded r = testing::round_ratio(num, den, 56);
    BigInt expected = r.significand;
    expected.shift_left(r.exponent);  // the quotient is 2^55 or more: exponent >= 0
    ASSERT_GE(r.exponent, 0);
    EXPECT_EQ(power_of_ten_56(k).exponent, q);
    EXPECT_EQ(BigInt(power_of_ten_56(k).significand), expected);
    EXPECT_GE(power_of_ten_56(k).significand, std::uint64_t{1} << 55);
    EXPECT_LT(power_of_ten_56(k).significand, std::uint64_t{1} << 56);
  }
}

TEST(NumberTables, PowersOfTenUpTo10Pow24AreExact) {
  for (int k = 0; k <= 24; ++k) {
    BigInt value(power_of_ten_56(k).significand);
    const int shift = power_of_ten_56(k).exponent - 55;
    if (shift >= 0)
      value.shift_left(shift);
    else
      EXPECT_FALSE(value.shift_right(-shift)) << "10^" << k;
    EXPECT_EQ(value, BigInt::power(10, k)) << "10^" << k;
  }
}

TEST(NumberTables, DigitScaleIsTheSmallestPowerReaching2Pow24) {
  for (int p = kSinglePowerOfTwoMin; p <= kSinglePowerOfTwoMax; ++p) {
    SCOPED_TRACE(::testing::Message() << "p = " << p);
    const int k = kDigitScale[p - kSinglePowerOfTwoMin];
    EXPECT_TRUE(testing::scale_reaches_2pow24(p, k));
    EXPECT_FALSE(testing::scale_reaches_2pow24(p, k - 1));
    ASSERT_GE(k, kPowerOfTenMin);
    // The scaling shift of the number format stays within 0 to 7.
    const int c = p + power_of_ten_56(k).exponent - 22;
    EXPECT_GE(c, 0);
    EXPECT_LE(c, 7);
  }
  EXPECT_EQ(kDigitScale.front(), 46);  // 2^-128 needs 10^46
}

TEST(NumberTables, SinglePowersOfTenAreTheNearestSingles) {
  for (int n = 0; n <= kSinglePowerMax; ++n) {
    const std::optional<Single> nearest = testing::nearest_single(BigInt(1), n);
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(kSinglePowersOfTen[n], nearest->to_double()) << "10^" << n;
  }
}

}  // namespace
}  // namespace tarvo
