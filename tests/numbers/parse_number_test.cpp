// Number reading: the rules of parse_number, the overflow and underflow
// limits, and the stored number texts of the unit tables.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "console/failure.h"
#include "console/number_grammar.h"
#include "console/parse_number.h"
#include "console/single.h"
#include "tests/numbers/reference.h"
#include "tools/number_check.h"

namespace tarvo {
namespace {

using testing::BigInt;

// The single nearest to a plain decimal text (digits, point, e exponent).
Single nearest(const std::string& text) {
  BigInt digits;
  int power = 0;
  // The helper reads no sign: a leading '-' would stop it at once and leave zero digits, so
  // callers strip the minus first. "12.5" comes back as digits 125 with power -1, and "1.7e38" as
  // 17 with power 37.
  testing::split_decimal(text, &digits, &power);
  // An expected text too large for a single leaves the optional empty, and value() then throws, so
  // such rows must carry nullptr instead of a value.
  return testing::nearest_single(digits, power).value();
}

using check::Outcome;
using check::outcome_of;

// One row: the text given to parse_number and what must come of it, either a value or a failure
// code.
struct ParseCase {
  const char* name;
  const char* text;
  // Read by nearest() after the test body takes off a leading '-', so it may hold only digits, one
  // point and an e exponent: no blanks, marks or & forms.
  const char* value;  // a decimal text for the expected single, or nullptr
  ErrorCode code;     // the failure expected when value is nullptr
};

// The zero value of the enum, a filler for rows that expect a value. It is never compared, because
// the test looks at the code only when value is nullptr.
constexpr ErrorCode kNone{};
constexpr ErrorCode kOverflow = ErrorCode::overflow;

// The & forms are 16-bit patterns read as signed numbers: &H7FFF is 32767, but &H8000 is 32768 -
// 65536 = -32768, and &HFFFF and &O177777 are both 65535 - 65536 = -1. One more than 65535
// overflows. A power of ten past 38 overflows even when the digits are 0, as "0E39" shows, while
// 20E37 has an allowed power and overflows by its size.
const ParseCase kParseCases[] = {
    {"blanks_around", "  12.5  ", "12.5", kNone},
    {"blank_between_digits", "1 000", "1000", kNone},
    {"blank_after_sign", "- 5", "-5", kNone},
    {"exponent_lower_e", "1e3", "1000", kNone},
    {"exponent_upper_e", "1E3", "1000", kNone},
    {"exponent_d", "1d3", "1000", kNone},
    {"exponent_with_blanks", "1 E 3", "1000", kNone},
    {"point_first", ".5", "0.5", kNone},
    {"point_last", "5.", "5", kNone},
    {"letters_end_it", "12abc", "12", kNone},
    {"comma_ends_it", "1,5", "1", kNone},
    {"second_point_ends_it", "1.2.3", "1.2", kNone},
    {"slash_ends_it", "1/2", "1", kNone},
    {"letter_without_exponent", "1E", "1", kNone},
    {"two_signs", "+-5", "0", kNone},
    {"letters_only", "abc", "0", kNone},
    {"empty", "", "0", kNone},
    {"type_mark_percent", "7%", "7", kNone},
    {"hex_upper", "&H1F", "31", kNone},
    {"hex_lower", "&h1f", "31", kNone},
    {"octal_letter", "&O17", "15", kNone},
    {"octal_bare", "&17", "15", kNone},
    {"hex_minus_one", "&HFFFF", "-1", kNone},
    {"hex_past_16_bits", "&H10000", nullptr, kOverflow},
    {"near_the_top", "1.7E38", "1.7e38", kNone},
    {"above_the_top", "2E38", nullptr, kOverflow},
    {"power_past_38", "1E39", nullptr, kOverflow},
    {"far_below_the_bottom", "1E-60", "0", kNone},
    // Further rules.
    {"tab_and_line_feed", "\t1\n2", "12", kNone},
    {"blanks_in_exponent", "- 1 . 5 e - 1", "-0.15", kNone},
    {"plus_sign", "+2.5", "2.5", kNone},
    {"minus_zero_is_zero", "-0", "0", kNone},
    {"exponent_sign_plus", "1E+2", "100", kNone},
    {"exponent_then_point", "1E2.5", "100", kNone},
    {"exponent_sign_only", "3E-", "3", kNone},
    {"mark_ends_before_digits", "2%5", "2", kNone},
    {"mark_bang", "3!", "3", kNone},
    {"mark_hash_after_fraction", "1.5#", "1.5", kNone},
    {"mark_after_point", "4.!", "4", kNone},
    {"point_alone", ".", "0", kNone},
    {"sign_alone", "-", "0", kNone},
    {"sign_before_ampersand", "-&H1", "0", kNone},
    {"hex_top_bit", "&H8000", "-32768", kNone},
    {"hex_largest_positive", "&H7FFF", "32767", kNone},
    {"hex_with_blanks", "& h 1 0", "16", kNone},
    {"hex_stops_at_misfit", "&H1G", "1", kNone},
    {"hex_without_digits", "&H", "0", kNone},
    {"octal_stops_at_8", "&78", "7", kNone},
    {"ampersand_without_digit", "&X", "0", kNone},
    {"octal_past_16_bits", "&O200000", nullptr, kOverflow},
    {"octal_largest", "&O177777", "-1", kNone},
    {"leading_zeros", "000123", "123", kNone},
    {"zero_with_power_past_38", "0E39", nullptr, kOverflow},
    {"zero_with_small_power", "0E-99", "0", kNone},
    {"huge_exponent", "1E999999999999", nullptr, kOverflow},
    {"huge_negative_exponent", "1E-999999999999", "0", kNone},
    // The top: (1 - 2^-24) * 2^127 = 1.7014117E38; halfway to 2^127 is
    // 1.7014117839E38 (2^127 itself is 1.70141183E38).
    {"largest_single", "1.7014117E38", "1.7014117e38", kNone},
    {"below_halfway_to_2_pow_127", "1.7014117838E38", "1.7014117e38", kNone},
    {"past_halfway_to_2_pow_127", "1.7014118E38", nullptr, kOverflow},
    {"a_power_of_38_too_large", "20E37", nullptr, kOverflow},
    // The bottom: 2^-128 = 2.9387358771E-39. A read value below it is 0, even
    // where it would round up to 2^-128 in single precision.
    {"smallest_single", "2.938736E-39", "2.938736e-39", kNone},
    {"just_below_the_smallest", "2.9387358E-39", "0", kNone},
    {"half_the_smallest", "1.4E-39", "0", kNone},
    // Powers of ten beyond 10^-55 give 0 whatever the digits.
    {"power_minus_55", "100000000000000000E-55", "1e-38", kNone},
    {"power_minus_56", "1000000000000000000E-56", "0", kNone},
    // Digits past the whole-number store shift the point and count towards
    // rounding, but do not lower the power of ten.
    {"many_whole_digits", "123456789012345678901234567890", "123456789012345678901234567890", kNone},
    {"many_fraction_digits", "0.10000000000000000000000000000000000000000000000000000000000000001", "0.1",
     kNone},
    {"long_zero", "0.000000000000000000000000000000000000000000000000000000000000000", "0", kNone},
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

// Runs the reading once and keeps its result or its failure as data, then compares a value with
// the exactly rounded single from the big-integer reference, so the expected side does not rest on
// the code under test.
TEST_P(ParseNumberTest, ReadsTheNumberTheTextBeginsWith) {
  const ParseCase& c = GetParam();
  const Outcome got = outcome_of([&] { return parse_number(c.text); });
  if (c.value == nullptr) {
    // The printed value is evaluated only when the assertion fails, which is just when the
    // optional holds one, so dereferencing it there is valid.
    ASSERT_FALSE(got.value.has_value()) << ::testing::PrintToString(*got.value);
    EXPECT_EQ(got.code, c.code);
    // Failure rows end here, since the code below builds a string from c.value, which must not be
    // null.
    return;
  }
  // Has to be a fatal assertion: the checks below dereference the value.
  ASSERT_TRUE(got.value.has_value()) << "failed with code " << static_cast<int>(got.code);
  const std::string expected = c.value;
  // Negating after rounding gives the same single as rounding the negative number, since ties go
  // to the even significand on both sides of zero. For "-0.15" this is the negated nearest single
  // to 0.15.
  const Single want = expected[0] == '-' ? -nearest(expected.substr(1)) : nearest(expected);
  EXPECT_EQ(*got.value, want);
  // Checks the sign of a zero separately from its value, so that "-0" must not come back as a
  // negative zero.
  EXPECT_FALSE(got.value->is_zero() && got.value->is_negative());
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// How far the reading takes a text: what follows the number, and whether it
// held a digit at all.
struct ExtentCase {
  const char* name;
  const char* text;
  // Fixes the length indirectly: for "12 abc" the rest "abc" means that three characters were
  // taken, the blank included.
  const char* rest;  // the text after what the number reading took
  // Not the same as having taken something: "E5" and "&H" are taken whole and yet count as having
  // no digits.
  bool has_digits;
};

// An exponent letter and its sign are taken even if no exponent digits follow, so "1E+x" leaves
// only "x". A second sign is not taken: "+-5" leaves "-5".
const ExtentCase kExtentCases[] = {
    {"whole_text", "12.5", "", true},
    {"blanks_inside_and_after", " - 1 000 . 5  ", "", true},
    {"letters_after", "12abc", "abc", true},
    {"blank_then_letters", "12 abc", "abc", true},
    {"comma", "1,5", ",5", true},
    {"second_point", "1.2.3", ".3", true},
    {"exponent", "1e3", "", true},
    {"d_exponent_with_sign", "2.5D-3", "", true},
    {"letter_without_exponent_digits", "1E", "", true},
    {"exponent_then_letter", "1E+x", "x", true},
    {"type_mark_is_taken", "7%", "", true},
    {"text_after_type_mark", "7!x", "x", true},
    {"hexadecimal", "&H1F", "", true},
    {"hexadecimal_then_letter", "&h1fz", "z", true},
    {"octal_stops_at_8", "&O178", "8", true},
    {"hexadecimal_without_digits", "&H", "", false},
    {"letters_only", "abc", "abc", false},
    {"empty", "", "", false},
    {"blanks_only", "   ", "", false},
    {"sign_only", "-", "", false},
    {"two_signs", "+-5", "-5", false},
    {"point_only", ".", "", false},
    {"exponent_without_digits_before", "E5", "", false},
};

class NumberExtentTest : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(NumberExtentTest, StopsWhereTheReadingStops) {
  const ExtentCase& c = GetParam();
  const std::string text = c.text;
  const NumberExtent e = number_extent(text);
  // Must be fatal and come first, because substr throws when the start lies past the end. A length
  // equal to the size is fine and gives the empty rest.
  ASSERT_LE(e.length, text.size());
  EXPECT_EQ(text.substr(e.length), c.rest);
  EXPECT_EQ(e.has_digits, c.has_digits);
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberExtentTest, ::testing::ValuesIn(kExtentCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Measuring a text can fail just as reading it can, so a caller of number_extent has to expect a
// Failure too. &H10000 is 65536, the first value that needs a 17th bit.
TEST(NumberExtent, AWholeNumberOfMoreThan16BitsOverflows) { EXPECT_THROW(number_extent("&H10000"), Failure); }

// number_character is the reader's grammar: each character it names is read
// as part of a number in one of a few places, and the reading stops at every
// other character wherever it stands.
TEST(NumberCharacter, NamesExactlyTheCharactersTheReaderTakes) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    SCOPED_TRACE("byte " + std::to_string(b));
    const std::string one(1, c);
    // Each place a character can stand in a number: first, after a digit,
    // after the radix mark, in a hexadecimal number, in an exponent.
    const std::string places[] = {one + "1", "1" + one + "2", "&" + one + "1", "&H" + one, "1E" + one + "2"};
    bool read = false;
    for (const std::string& text : places) {
      const NumberExtent e = number_extent(text);
      const std::size_t at = text.find(c);
      if (at < e.length) read = true;
    }
    EXPECT_EQ(read, number_grammar::number_character(c));
  }
}

TEST(ParseNumber, OverflowCarriesTheStatementOfItsOperation) {
  try {
    at_statement(1140, [] { parse_number("9E38"); });
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, ErrorCode::overflow);
    EXPECT_EQ(f.statement, 1140);
  }
}

// The same endings apply as in parse_number: a comma stops the number, a type mark closes it, and
// a text without a number gives 0.
TEST(ParseNumber, StoredNumberTextsReadTheSameRules) {
  EXPECT_EQ(parse_stored_number(" 12.5 , 3"), nearest("12.5"));
  EXPECT_EQ(parse_stored_number("&H1F"), Single::from_int(31));
  EXPECT_EQ(parse_stored_number("abc"), Single());
  EXPECT_EQ(parse_stored_number("-7%"), Single::from_int(-7));
  EXPECT_THROW(parse_stored_number("2E38"), Failure);
  EXPECT_EQ(parse_stored_number("1E-60"), Single());
  // A whole number below 2^24 with a power of ten past 10^10 is scaled by the
  // single nearest 10^11, so the result is rounded twice: 17E11 comes out one
  // unit of the last place below the single nearest 1.7E12, which
  // parse_number gives.
  EXPECT_EQ(parse_stored_number("17E11"), Single::from_int(17) * Single::from_double(1e11));
  EXPECT_EQ(parse_number("17E11"), nearest("17e11"));
  // The two constants differ by 2 in the last hexadecimal digit, which is one unit of the last
  // place: a single has 23 fraction bits, and six hexadecimal digits show 24.
  EXPECT_EQ(parse_stored_number("17E11").to_double(), 0x1.8bcfe4p+40);
  EXPECT_EQ(parse_number("17E11").to_double(), 0x1.8bcfe6p+40);
}

// Every factor text of the unit tables.
const char* const kUnitFactorTexts[] = {
    "0.00002089", "0.00003861", "0.0001",     "0.000672",    "0.001",      "0.00116278", "0.00155856",
    "0.00378543", "0.00396832", "0.00495113", "0.01",        "0.0238095",  "0.0247104",  "0.0361275",
    "0.0606061",  "0.1336806",  "0.138255",   "0.166667",    "0.304801",   "0.333333",   "0.57804",
    "0.70694",    "0.7457",     "0.8928571",  "0.907184855", "1",          "1.0",        "1.01325",
    "1.0139",     "1.0332",     "1.30794",    "1.45828",     "1.64579e-4", "1.89394e-4", "100",
    "1000",       "10000",      "1000000",    "10080",       "101.325",    "1013250",    "1033.227",
    "1056",       "1076.3867",  "113.5097",   "115826.32",   "119.59852",  "12",         "128",
    "133.5272",   "13825.5",    "14.0981",    "14.696",      "14000000",   "154999.99",  "158.988",
    "16.3873",    "1609.35",    "168",        "1685.568",    "1685.5681",  "1760.0",     "178.1459",
    "1816.155",   "1930.4388",  "2.20462",    "2.42",        "2.545",      "2000",       "21.9368",
    "2116.3",     "2204.62",    "231.0",      "26.82245",    "2682.245",   "2683.3",     "28.3171",
    "28.37742",   "28317.02",   "29.92",      "3.04801e-4",  "3.04801e9",  "3.60",       "3.78543",
    "3.78544",    "3.95367",    "3.96573",    "3.96832",     "30.4801",    "300",        "304.801",
    "304801",     "3085.95",    "32.17398",   "32000",       "33.93",      "35.30393",   "35.31445",
    "350.5089",   "35303.968",  "3785.43",    "4.0",         "4.186",      "4.186e10",   "407.1894",
    "41.2929",    "4183.31",    "4186",       "512000",      "5280",       "540",        "550.0",
    "588.399",    "60",         "604800",     "61023.38",    "62.42845",   "641.325",    "7",
    "7.4536e9",   "745.362",    "760",        "764.562",     "8",          "8.34545",    "88",
    "9.24864",    "9.80665",    "907.184855", "907184.855",  "907184855",  "908.0775",   "96.5608",
    "980.665",    "998.8552",   "999.346",    "0",
};

// Holds for the listed texts, not for every possible one: 17E11 would fail here because of its
// double rounding. A factor text added to the tables belongs in the list as well, to show that it
// is not such a case.
TEST(ParseStoredNumber, EveryUnitFactorIsTheNearestSingle) {
  for (const char* text : kUnitFactorTexts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parse_stored_number(text), nearest(text));
  }
  // Fixed values that do not depend on the reference helper. Singles near 907184855 lie 64 apart
  // and the nearest is 23 below; near 4.186e10 they lie 4096 apart and the nearest is 1792 above.
  EXPECT_EQ(parse_stored_number("907184855").to_double(), 907184832.0);
  EXPECT_EQ(parse_stored_number("4.186e10").to_double(), 41860001792.0);
}

}  // namespace
}  // namespace tarvo
