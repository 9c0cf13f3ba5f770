// The fast number code against the plain one: number_text against the
// reference recipe on a fixed stride of all singles and at the edges of the
// format, its buffer forms, the four operations rounded by the host against
// the kernel on a fixed stride of the stratified pairs, the one-pass reader
// and the host-double scaling against the full reader and the 56-bit path on
// a million random texts, and typed amounts next to the midpoints of singles,
// where an IEEE double and the 56-bit double of the number rules round apart.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "console/internal/number_reading.h"
#include "console/number_text.h"
#include "console/parse_number.h"
#include "console/single.h"
#include "tests/numbers/reference.h"
#include "tools/number_check.h"

namespace tarvo {
namespace {

// Fails with the first differences found.
void expect_none(const std::vector<check::Mismatch>& mismatches) {
  EXPECT_TRUE(mismatches.empty()) << mismatches.size()
                                  << " differences, the first: " << mismatches.front().what;
}

TEST(NumberTextAgainstTheRecipe, EveryFourThousandNinetyNinthSingleOfBothSigns) {
  std::vector<check::Mismatch> mismatches;
  const std::uint64_t checked = check::check_number_texts(0, check::kPatternCount, 4099, mismatches);
  EXPECT_GT(checked, 1000000u);
  expect_none(mismatches);
}

TEST(NumberTextAgainstTheRecipe, TheEdgesOfEveryBinaryPowerAndPowerOfTen) {
  std::vector<check::Mismatch> mismatches;
  for (Single v : check::edge_singles()) check::check_number_text(v, mismatches);
  expect_none(mismatches);
}

TEST(OperationsAgainstTheKernel, EverySixtyFirstPairOfTheStratifiedSet) {
  check::OperationCounts counts;
  std::vector<check::Mismatch> mismatches;
  const std::uint64_t checked = check::check_operations(0, check::kOperandPairCount, 61, counts, mismatches);
  EXPECT_GT(checked, 17000000u);
  expect_none(mismatches);
  // The pairs reach every path: the host's rounding (ties too), results
  // below the normal range, overflows, zero divisors, and the operators.
  EXPECT_GT(counts.in_hardware, counts.operations / 2);
  EXPECT_GT(counts.hardware_ties, counts.in_hardware / 20);
  EXPECT_GT(counts.below_normal, counts.operations / 20);
  EXPECT_GT(counts.overflow, counts.operations / 20);
  EXPECT_GT(counts.division_by_zero, 1000u);
  EXPECT_GT(counts.operators_called, counts.in_hardware);
}

struct FormCase {
  const char* name;
  double value;
  const char* position;    // SignForm::position, as number_text
  const char* minus_only;  // SignForm::minus_only
};

const FormCase kFormCases[] = {
    {"zero", 0, " 0", "0"},
    {"whole", 14696, " 14696", "14696"},
    {"negative_whole", -40, "-40", "-40"},
    {"below_one", 0x1.99999ap-4, " .1", ".1"},
    {"longest", -0x1.43a274p-10, "-1.234568E-03", "-1.234568E-03"},
    {"exponent_form", 0x1.2ced32p+126, " 1E+38", "1E+38"},
};

class NumberTextForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(NumberTextForms, WriteAppendAndReturnTheSameText) {
  const FormCase& c = GetParam();
  const Single v = Single::from_double(c.value);
  EXPECT_EQ(number_text(v), c.position);
  char buffer[kNumberTextMax];
  EXPECT_EQ(std::string(buffer, write_number_text(buffer, v)), c.position);
  EXPECT_EQ(std::string(buffer, write_number_text(buffer, v, SignForm::minus_only)), c.minus_only);
  std::string out = "a\t";
  append_number_text(out, v, SignForm::minus_only);
  append_number_text(out, v);
  EXPECT_EQ(out, std::string("a\t") + c.minus_only + c.position);
}

INSTANTIATE_TEST_SUITE_P(Values, NumberTextForms, ::testing::ValuesIn(kFormCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(NumberTextForms, AppendingManyValuesGrowsTheStringAsConcatenatingWould) {
  std::mt19937_64 random(21);
  std::string appended;
  std::string concatenated;
  for (int i = 0; i < 5000; ++i) {
    std::uint64_t pattern = random() % check::kPatternCount;
    while (!check::is_single_pattern(pattern)) pattern = random() % check::kPatternCount;
    const Single v = check::single_of_pattern(pattern);
    append_number_text(appended, v);
    appended += '\t';
    concatenated += number_text(v) + '\t';
  }
  EXPECT_EQ(appended, concatenated);
}

TEST(TypedAmountReaders, AMillionRandomTextsReadAsTheFullReaderReadsThem) {
  std::mt19937_64 random(0x5EED21);
  std::vector<check::Mismatch> mismatches;
  const check::ReadingCounts before = check::reading_counts();
  for (int i = 0; i < 1000000 && mismatches.size() < 5; ++i) {
    check::check_reading(check::random_amount_text(random), mismatches);
  }
  expect_none(mismatches);
  // The texts reach every path: the one-pass reader, the host-double scaling,
  // and midpoints it leaves to the 56-bit double.
  const check::ReadingCounts& after = check::reading_counts();
  EXPECT_GT(after.common_shape - before.common_shape, 250000u);
  EXPECT_GT(after.host_double - before.host_double, 250000u);
  EXPECT_GT(after.near_midpoint - before.near_midpoint, 1000u);
}

struct MidpointCase {
  const char* name;
  const char* text;
  double value;  // the single by the number rules
};

// Each text lies next to the midpoint of two neighbouring singles. The first
// group is within the host-double limits (at most 16 digits, powers up to
// 22): rounded to 53 bits the value lands on the midpoint and then goes to the
// even neighbour, rounded to 56 bits it stays on its own side. The second
// group (18 digits) lies so close that the 56-bit value is the midpoint, and
// ties to even take it away from the exact value's nearest single.
const MidpointCase kMidpointCases[] = {
    {"below_a_midpoint", "4.000000715255737", 0x1.000002p+2},
    {"below_a_midpoint_above_one_hundred", "64.00001144409179", 0x1.000002p+6},
    {"negative_below_one", "-.6470588147640228", -0x1.4b4b4ap-1},
    {"whole_times_ten", "3602880346141491E1", 0x1.000002p+55},
    {"exponent_form", "3.602880346141491e16", 0x1.000002p+55},
    {"above_a_midpoint", "5751840262746555D-21", 0x1.81ffdep-18},
    {"above_a_midpoint_below_one", "7.189800328433194E-07", 0x1.81ffdep-21},
    {"on_the_56_bit_midpoint_up", "1024.00018310546874", 0x1.000004p+10},
    {"on_the_56_bit_midpoint_down", "1543.99786376953126", 0x1.81ffdcp+10},
};

class NextToAMidpoint : public ::testing::TestWithParam<MidpointCase> {};

TEST_P(NextToAMidpoint, TheTypedAmountIsThe56BitValueRoundedAgain) {
  const MidpointCase& c = GetParam();
  const Single expected = Single::from_double(c.value);
  EXPECT_EQ(parse_number(c.text), expected);
  DecimalReading reading;
  ASSERT_TRUE(read_common_number(c.text, reading)) << "not of the common shape";
  EXPECT_EQ(typed_amount_in_double56(reading), expected);
  // What reading in an IEEE double and then rounding would give instead,
  // and the exact value's nearest single: at least one differs.
  const Single ieee = Single::from_double(std::strtod(c.text, nullptr));
  std::string plain = c.text[0] == '-' ? c.text + 1 : c.text;
  for (char& ch : plain) {
    if (ch == 'D' || ch == 'e') ch = 'E';
  }
  testing::BigInt digits;
  int power = 0;
  const bool negative = c.text[0] == '-';
  testing::split_decimal(plain, &digits, &power);
  const Single exact = testing::nearest_single(digits, power, negative).value();
  EXPECT_TRUE(ieee != expected || exact != expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, NextToAMidpoint, ::testing::ValuesIn(kMidpointCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tarvo
