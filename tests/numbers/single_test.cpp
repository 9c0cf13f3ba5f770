// Single-precision arithmetic: the value set and its limits, rounding ties to
// even in every operation, the failure codes, and the 56-bit double.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "console/failure.h"
#include "console/single.h"
#include "tests/numbers/big_int.h"
#include "tests/numbers/reference.h"

namespace tarvo {
namespace {

using testing::BigInt;
using testing::make_single;

Single whole(std::int64_t n) { return Single::from_int(n); }

// Runs f and returns the failure it raises (code 0 and statement -1 if none).
template <class F>
Failure failure_of(F f) {
  try {
    f();
  } catch (const Failure& failure) {
    return failure;
  }
  return Failure{static_cast<ErrorCode>(0), -1};
}

class SingleTest : public ::testing::Test {
 protected:
  const Single largest = make_single(0xFFFFFF, 127 - 24);  // (1 - 2^-24) * 2^127
  const Single smallest = make_single(1, -128);            // 2^-128
};

TEST_F(SingleTest, RangeLimitsOfTheValueSet) {
  EXPECT_EQ(smallest.to_double(), std::ldexp(1.0, -128));
  EXPECT_EQ(largest.to_double(), std::ldexp(16777215.0, 103));
  // Just below 2^-128 after rounding to 24 bits: 0.
  EXPECT_TRUE(Single::from_double(std::ldexp(16777215.0, -152)).is_zero());
  EXPECT_TRUE(Single::from_double(std::ldexp(1.0, -129)).is_zero());
  // A value that rounds up to 2^-128 is kept.
  EXPECT_EQ(Single::from_double(std::ldexp(33554431.0, -153)), smallest);
  // 2^-127 and 2^-128 keep their full 24-bit significands (no gradual underflow).
  const Single full = make_single(0xFFFFFF, -127 - 23);
  EXPECT_EQ(full.to_double(), std::ldexp(16777215.0, -150));
  EXPECT_EQ((full / whole(2)).to_double(), std::ldexp(16777215.0, -151));
  EXPECT_EQ((make_single(0xABCDEF, -128 - 23) * whole(1)).to_double(),
            std::ldexp(static_cast<double>(0xABCDEF), -151));
  // Below 2^-128 the result is 0, not a failure.
  EXPECT_TRUE((smallest / whole(2)).is_zero());
  EXPECT_TRUE((smallest * smallest).is_zero());
  EXPECT_TRUE((make_single(0xFFFFFF, -151) / whole(2)).is_zero());
  // The largest value, reached by arithmetic, is no failure.
  EXPECT_EQ(make_single(0xFFFFFF, 102) * whole(2), largest);
  // A host float cannot hold either end: its range differs.
  EXPECT_GT(largest.to_double(), 1.70141e38);
  EXPECT_LT(smallest.to_double(), static_cast<double>(std::numeric_limits<float>::min()));
}

TEST_F(SingleTest, OverflowPastTheLargestValue) {
  // (1 - 2^-25) * 2^127 is a tie between the largest value and 2^127: even is 2^127.
  Failure f =
      failure_of([] { at_statement(4711, [] { Single::from_double(std::ldexp(33554431.0, 102)); }); });
  EXPECT_EQ(f.code, ErrorCode::overflow);
  EXPECT_EQ(f.statement, 4711);
  // Just under that tie rounds down to the largest value.
  EXPECT_EQ(Single::from_double(std::ldexp(67108861.0, 101)), largest);
  EXPECT_EQ(failure_of([] { Single::from_double(std::ldexp(1.0, 127)); }).code, ErrorCode::overflow);
  EXPECT_EQ(failure_of([&] { (void)(largest + largest); }).code, ErrorCode::overflow);
  EXPECT_EQ(failure_of([&] { (void)(largest * whole(2)); }).code, ErrorCode::overflow);
  EXPECT_EQ(failure_of([&] { (void)(-largest - largest); }).code, ErrorCode::overflow);
  EXPECT_EQ(failure_of([&] { (void)(largest / whole(1) / smallest); }).code, ErrorCode::overflow);
  // Adding half a unit of the last place to the largest value rounds to 2^127.
  EXPECT_EQ(failure_of([&] { (void)(largest + make_single(1, 102)); }).code, ErrorCode::overflow);
  EXPECT_EQ(largest + make_single(1, 101), largest);  // a quarter unit: rounds back
  EXPECT_EQ(failure_of([] { Single::from_double(std::numeric_limits<double>::infinity()); }).code,
            ErrorCode::overflow);
}

TEST_F(SingleTest, DivisionByZeroCarriesTheStatement) {
  Failure f = failure_of([] { at_statement(523, [] { (void)(whole(1) / Single()); }); });
  EXPECT_EQ(f.code, ErrorCode::division_by_zero);
  EXPECT_EQ(f.statement, 523);
  EXPECT_EQ(failure_of([] { (void)(Single() / Single()); }).code, ErrorCode::division_by_zero);
  EXPECT_TRUE((Single() / whole(3)).is_zero());
}

// One row per operation: the exact result of a and b lies halfway between two
// singles, and the result is the one with the even significand. A quotient of
// two singles is never exactly halfway (an odd 25-bit significand would need
// more bits than the dividend has), so division is checked by the property
// test below.
struct TieCase {
  const char* name;
  char op;
  double a, b;
  double expected;
};

const TieCase kTieCases[] = {
    {"sum_down_to_even", '+', 16777216, 1, 16777216},
    {"sum_up_to_even", '+', 16777218, 1, 16777220},
    {"sum_negative", '+', -16777218, -1, -16777220},
    {"sum_of_fractions", '+', 1, 0x1p-24, 1},
    {"sum_fraction_up", '+', 0x1.000002p0, 0x1p-24, 0x1.000004p0},
    {"difference_down_to_even", '-', 16777218, 1, 16777216},
    {"difference_up_to_even", '-', 16777222, 1, 16777220},
    {"difference_below_one", '-', 0x1.000006p0, 0x1p-24, 0x1.000004p0},
    {"product_down_to_even", '*', 4097, 4097, 16785408},
    {"product_up_to_even", '*', 4099, 4097, 16793604},
    {"product_small", '*', 0x1.001p-100, 0x1.001p-20, 0x1.002p-120},
};

class TieTest : public ::testing::TestWithParam<TieCase> {};

TEST_P(TieTest, RoundsToEvenSignificand) {
  const TieCase& c = GetParam();
  const Single a = Single::from_double(c.a), b = Single::from_double(c.b);
  ASSERT_EQ(a.to_double(), c.a);
  ASSERT_EQ(b.to_double(), c.b);
  Single r;
  switch (c.op) {
    case '+':
      r = a + b;
      break;
    case '-':
      r = a - b;
      break;
    case '*':
      r = a * b;
      break;
    default:
      r = a / b;
      break;
  }
  EXPECT_EQ(r.to_double(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Operations, TieTest, ::testing::ValuesIn(kTieCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Results at the ends of the host's normal float range, where the host may
// round no more: below 2^-126 a host float keeps fewer than 24 bits, and from
// 2^126 on the set's end (below 2^127) is near. Operands as m * 2^e.
struct RangeEndCase {
  const char* name;
  std::uint32_t am;
  int ae;
  char op;
  std::uint32_t bm;
  int be;
  std::uint32_t expected_m;  // 0: Overflow (6)
  int expected_e;
};

const RangeEndCase kRangeEndCases[] = {
    // 2^-63 * 2^-63: the smallest normal float exactly.
    {"product_on_the_lowest_normal", 1, -63, '*', 1, -63, 1, -126},
    // Just below it, all 24 bits kept (a host float would round to 2^-126).
    {"quotient_just_below_keeps_24_bits", 0xFFFFFF, -149, '/', 2, 0, 0xFFFFFF, -150},
    {"sum_below_keeps_24_bits", 0xABCDEF, -151, '+', 0x800003, -151, 0x95E6F9, -150},
    // 2^-126 - 2^-151 lies halfway: up to the even 2^-126.
    {"difference_up_to_the_lowest_normal", 0xA00000, -149, '-', 0x800001, -151, 1, -126},
    // (2^25 - 1) * 2^101 lies below 2^126, halfway: up to the even 2^126.
    {"product_up_to_two_to_the_126", 18631, 0, '*', 1801, 101, 1, 126},
    {"sum_above_two_to_the_126", 0xFFFFFF, 103, '+', 1, 79, 0xFFFFFF, 103},
    // Halfway between the largest value and 2^127: Overflow; and 2^127 itself.
    {"sum_up_to_two_to_the_127", 0xFFFFFF, 103, '+', 1, 102, 0, 0},
    {"quotient_of_two_to_the_127", 0xFFFFFF, 103, '/', 0xFFFFFF, -24, 0, 0},
};

class RangeEndTest : public SingleTest, public ::testing::WithParamInterface<RangeEndCase> {};

TEST_P(RangeEndTest, RoundsAsTheSetDoes) {
  const RangeEndCase& c = GetParam();
  const Single a = make_single(c.am, c.ae), b = make_single(c.bm, c.be);
  ASSERT_EQ(a.to_double(), std::ldexp(c.am, c.ae));
  ASSERT_EQ(b.to_double(), std::ldexp(c.bm, c.be));
  const auto result = [&] {
    switch (c.op) {
      case '+':
        return a + b;
      case '-':
        return a - b;
      case '*':
        return a * b;
      default:
        return a / b;
    }
  };
  if (c.expected_m == 0) {
    EXPECT_EQ(failure_of(result).code, ErrorCode::overflow);
  } else {
    EXPECT_EQ(result().to_double(), std::ldexp(c.expected_m, c.expected_e));
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, RangeEndTest, ::testing::ValuesIn(kRangeEndCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(SingleTest, ConversionsRoundOnceToEven) {
  // Whole numbers: exact below 2^24, rounded above, ties to even.
  EXPECT_EQ(whole(16777215).to_double(), 16777215);
  EXPECT_EQ(whole(16777217).to_double(), 16777216);
  EXPECT_EQ(whole(16777219).to_double(), 16777220);
  EXPECT_EQ(whole(-16777219).to_double(), -16777220);
  // Rounding a 64-bit whole number through a 53-bit double would round twice.
  EXPECT_EQ(whole((std::int64_t{1} << 60) + (std::int64_t{1} << 36) + 1).to_double(),
            std::ldexp(1.0, 60) + std::ldexp(1.0, 37));
  EXPECT_EQ(whole(std::numeric_limits<std::int64_t>::min()).to_double(), -std::ldexp(1.0, 63));
  // Host doubles: one rounding from 53 bits to 24.
  EXPECT_EQ(Single::from_double(0.1).to_double(), 0x1.99999Ap-4);
  EXPECT_EQ(Single::from_double(1 + 0x1p-24).to_double(), 1);
  EXPECT_EQ(Single::from_double(1 + 0x1p-24 + 0x1p-52).to_double(), 1 + 0x1p-23);
  EXPECT_EQ(Single::from_double(std::ldexp(1.0, -1074)).to_double(), 0);
}

TEST_F(SingleTest, ComparisonsAreExact) {
  EXPECT_LT(whole(16777216), whole(16777218));
  EXPECT_GT(smallest, Single());
  EXPECT_LT(-smallest, Single());
  EXPECT_EQ(whole(3) / whole(3), whole(1));
  EXPECT_NE(whole(1) / whole(3) * whole(3), whole(1) + make_single(1, -23));
  // There is one zero: negating it gives zero again.
  EXPECT_FALSE((-Single()).is_negative());
  EXPECT_EQ(-Single(), Single());
  EXPECT_FALSE((whole(-2) * Single()).is_negative());
}

TEST_F(SingleTest, Double56HoldsSinglesExactlyAndCompares) {
  const Double56 one = Double56::from_single(whole(1));
  EXPECT_EQ(one.significand, std::uint64_t{1} << 55);
  EXPECT_EQ(one.exponent, -55);
  EXPECT_FALSE(one.negative);
  EXPECT_EQ(Double56::from_single(Single()).significand, 0u);

  const Double56 limit = Double56::from_decimal("9.100001");
  const testing::Rounded exact = testing::round_ratio(BigInt(9100001), BigInt::power(10, 6), 56);
  EXPECT_EQ(limit.significand, exact.significand.to_u64());
  EXPECT_EQ(limit.exponent, exact.exponent);
  // The catalog's comparison: the single nearest 9.100001 lies above it, the
  // one below does not; whole keys compare as expected.
  const Single near = Single::from_double(9.100001);
  const Single below = Single::from_double(9.100001 - 1e-6);
  EXPECT_GT(near.to_double(), 9.100001);
  EXPECT_GT(Double56::from_single(near), limit);
  EXPECT_LT(below, Single::from_double(9.100001));
  EXPECT_LT(Double56::from_single(below), limit);
  EXPECT_TRUE(limit > whole(9));
  EXPECT_TRUE(limit < whole(10));
  EXPECT_TRUE(Double56::from_single(whole(-1)) < Double56());
  EXPECT_TRUE(Double56::from_single(whole(-2)) < Double56::from_single(whole(-1)));
  EXPECT_TRUE(Double56::from_single(smallest) > Double56());
  EXPECT_EQ(Double56::from_decimal("2.5"), Double56::from_single(Single::from_double(2.5)));
  EXPECT_TRUE(Double56::from_decimal("0.1") != Double56::from_single(Single::from_double(0.1)));
  EXPECT_TRUE(Double56::from_decimal("-0.1") > Double56::from_single(Single::from_double(-0.1)));
}

// Random pairs of singles against the exact result rounded once by the
// test's big integers. Checks the claim that the host double's rounding
// before the kernel's never changes a result.
struct Exact {
  bool negative;
  BigInt num;  // |value| = num * 2^exponent / den
  BigInt den;
  int exponent;
};

std::optional<Single> round_exact(const Exact& x) {
  if (x.num.is_zero()) return Single();
  testing::Rounded r = testing::round_ratio(x.num, x.den, 24);
  r.exponent += x.exponent;
  return testing::single_of(r, x.negative);
}

TEST(ArithmeticProperty, EveryOperationRoundsTheExactResultOnce) {
  std::mt19937_64 random(20240611);
  auto random_single = [&](int low, int high) {
    const std::uint32_t m = 0x800000 | static_cast<std::uint32_t>(random() & 0x7FFFFF);
    const int p = low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    return std::pair{m, p};
  };
  int checked = 0;
  for (int i = 0; i < 40000; ++i) {
    // Exponents kept close enough that sums still carry both operands.
    auto [ma, pa] = random_single(-128, 126);
    auto [mb, pb] = random_single(pa - 30, pa + 30);
    if (pb < -128 || pb > 126) continue;
    if (i % 4 == 0) mb = (mb & 0xFFF000) | 0x800000;  // many trailing zeros
    const Single a = make_single(ma, pa - 23), b = make_single(mb, pb - 23);
    // Both positive: the sum, the difference of the larger and the smaller,
    // the product and the quotient.
    const int ea = pa - 23, eb = pb - 23, low = std::min(ea, eb);
    const BigInt big_a = BigInt(ma).shift_left(ea - low), big_b = BigInt(mb).shift_left(eb - low);
    const bool a_larger = compare(big_a, big_b) >= 0;
    const Exact sum{false, big_a + big_b, BigInt(1), low};
    const Exact difference{!a_larger, a_larger ? big_a - big_b : big_b - big_a, BigInt(1), low};
    const Exact product{false, BigInt(ma) * BigInt(mb), BigInt(1), ea + eb};
    const Exact quotient{false, BigInt(ma), BigInt(mb), ea - eb};
    auto check = [&](const Exact& x, auto op, const char* what) {
      const std::optional<Single> expected = round_exact(x);
      SCOPED_TRACE(::testing::Message()
                   << what << " of " << std::hexfloat << a.to_double() << " and " << b.to_double());
      if (!expected) {
        EXPECT_EQ(failure_of(op).code, ErrorCode::overflow);
      } else {
        EXPECT_EQ(op(), *expected);
      }
      ++checked;
    };
    check(
        sum, [&] { return a + b; }, "sum");
    check(
        difference, [&] { return a - b; }, "difference");
    check(
        product, [&] { return a * b; }, "product");
    check(
        quotient, [&] { return a / b; }, "quotient");
  }
  EXPECT_GT(checked, 100000);
}

}  // namespace
}  // namespace tarvo
