// The number format: the worked examples and the edge cases of the digit
// recipe, each as the whole text with its sign position.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/number_text.h"
#include "console/parse_number.h"
#include "console/single.h"
#include "tests/numbers/reference.h"

namespace tarvo {
namespace {

// The single nearest to a decimal text, by exact big-integer rounding.
Single nearest(const char* text) {
  testing::BigInt digits;
  int power = 0;
  const bool negative = text[0] == '-';
  testing::split_decimal(negative ? text + 1 : text, &digits, &power);
  return testing::nearest_single(digits, power, negative).value();
}

Single whole(int n) { return Single::from_int(n); }

struct FormatCase {
  const char* name;
  Single (*value)();
  const char* text;  // with the sign position
};

const FormatCase kFormatCases[] = {
    {"zero", [] { return Single(); }, " 0"},
    {"one", [] { return whole(1); }, " 1"},
    {"minus_one", [] { return whole(-1); }, "-1"},
    {"half", [] { return nearest("0.5"); }, " .5"},
    {"minus_quarter", [] { return nearest("-0.25"); }, "-.25"},
    {"tenth", [] { return nearest("0.1"); }, " .1"},
    {"third_computed", [] { return whole(1) / whole(3); }, " .3333333"},
    {"minus_two_thirds_computed", [] { return -(whole(2) / whole(3)); }, "-.6666667"},
    {"hundred", [] { return whole(100); }, " 100"},
    {"seven_nines", [] { return whole(9999999); }, " 9999999"},
    {"ten_million", [] { return whole(10000000); }, " 1E+07"},
    {"eight_digits", [] { return whole(12345678); }, " 1.234568E+07"},
    {"eight_nines", [] { return whole(99999999); }, " 1E+08"},
    {"hundredth", [] { return nearest("0.01"); }, " .01"},
    {"twelve_millionths", [] { return nearest("0.000012"); }, " .000012"},
    {"ten_millionth", [] { return nearest("0.0000001"); }, " .0000001"},
    {"one_and_a_half_e_minus_7", [] { return nearest("0.00000015"); }, " 1.5E-07"},
    {"four_digits_e_minus_5", [] { return nearest("0.00001234"); }, " 1.234E-05"},
    {"thirtieth_computed", [] { return whole(1) / whole(30); }, " 3.333334E-02"},
    {"inch_in_metres", [] { return nearest("0.0254"); }, " .0254"},
    {"three_decimals", [] { return nearest("123.456"); }, " 123.456"},
    {"rounded_to_seven", [] { return nearest("1234.5678"); }, " 1234.568"},
    {"ft_per_sec_hr", [] { return nearest("115826.32"); }, " 115826.3"},
    {"grams_per_short_ton", [] { return nearest("907184.855"); }, " 907184.9"},
    {"angstrom_per_ft", [] { return nearest("3.04801E9"); }, " 3.04801E+09"},
    {"miles_per_ft", [] { return nearest("1.89394E-4"); }, " 1.89394E-04"},
    {"minus_small", [] { return nearest("-0.001234567"); }, "-1.234567E-03"},
    {"ten_pow_38", [] { return nearest("1E38"); }, " 1E+38"},
    // The digit recipe gives N = 185580749, where the exact value times 10^11
    // is 185580749.53: the eighth digit is 4, not 5.
    {"recipe_below_exact", [] { return testing::make_single(15941265, -33); }, " 1.855807E-03"},
    // The ends of the range.
    {"smallest", [] { return testing::make_single(1, -128); }, " 2.938736E-39"},
    {"largest", [] { return testing::make_single(0xFFFFFF, 103); }, " 1.701412E+38"},
    {"minus_largest", [] { return testing::make_single(0xFFFFFF, 103, true); }, "-1.701412E+38"},
    // A carry out of 9999999 (9.9999995E-17 shows as 1E-16), the largest
    // single below 1, plain form limits, zeros after the digits.
    {"carry_to_next_power", [] { return Single::from_double(0x1.cd2b28p-54); }, " 1E-16"},
    {"largest_below_one", [] { return nearest("0.99999996"); }, " .9999999"},
    {"plain_whole_with_zeros", [] { return whole(1200000); }, " 1200000"},
    {"seventh_place_kept_plain", [] { return nearest("0.0000012"); }, " .0000012"},
    {"eighth_place_in_exponent_form", [] { return nearest("0.00000012"); }, " 1.2E-07"},
    {"exponent_form_two_digits", [] { return nearest("1.5E-20"); }, " 1.5E-20"},
    {"seven_digits_with_point", [] { return nearest("1.234567"); }, " 1.234567"},
};

class NumberTextTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberTextTest, WritesTheFormat) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(number_text(c.value()), c.text);
}

INSTANTIATE_TEST_SUITE_P(Examples, NumberTextTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(NumberText, WholeNumbersUpToSevenDigitsInFull) {
  for (int n : {2, 10, 99, 1000, 65535, 1000000, 1234567, 8388608, 9999998, 9999999}) {
    const std::string digits = std::to_string(n);
    EXPECT_EQ(number_text(whole(n)).substr(1), digits);
    EXPECT_EQ(number_text(whole(n))[0], ' ');
    EXPECT_EQ(number_text(whole(-n)).substr(1), digits);
    EXPECT_EQ(number_text(whole(-n))[0], '-');
  }
  EXPECT_EQ(number_text(whole(10000001)), " 1E+07");
  EXPECT_EQ(number_text(whole(16777215)), " 1.677722E+07");
}

TEST(NumberText, ConvertedAmountsShowTheRecipesLastDigit) {
  // 2 ft/sec2 in cm/sec2: 2 / 32.17398 * 980.665 in single precision. The
  // exact single is 60.960125..., which the recipe shows as 60.96013.
  const Single base = whole(2) / parse_stored_number("32.17398");
  const Single cm = parse_stored_number("980.665") * base;
  EXPECT_EQ(number_text(cm), " 60.96013");
  // 1 g (standard) in ft/sec2 is the factor itself.
  EXPECT_EQ(number_text(parse_stored_number("32.17398") * (whole(1) / whole(1))), " 32.17398");
  // The stored "mg" factor differs visibly from its text.
  EXPECT_EQ(number_text(parse_stored_number("907184855")), " 9.071848E+08");
}

}  // namespace
}  // namespace tarvo
