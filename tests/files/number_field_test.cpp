// Number fields read from small fixture files: what ends a number field, the
// blanks after it, line feeds kept in its text, and the colour file's layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/text_file.h"
#include "tests/files/file_fixture.h"

namespace tarvo::testing {
namespace {

using namespace std::string_literals;

struct NumberCase {
  const char* name;
  std::string bytes;
  std::vector<double> numbers;  // every number field the file yields (exact singles)
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.name << " \"" << visible_bytes(c.bytes) << '"';
}

const NumberCase kNumberCases[] = {
    {"commas", "7,1,1", {7, 1, 1}},
    {"blanks", "7 1 1", {7, 1, 1}},
    {"crlf_lines", "7\r\n1\r\n", {7, 1}},
    {"lf_lines_run_together", "7\n1\n1\n", {711}},
    {"tabs_run_together", "7\t1\t1", {711}},
    {"fraction", "14.5", {14.5}},
    {"negative", "-2.25,3", {-2.25, 3}},
    {"blanks_then_comma_consumed", "  7  ,  8", {7, 8}},
    {"blanks_then_lf_then_comma", "7 \t\n,8", {7, 8}},
    {"blanks_then_number", "7 \n 8", {7, 8}},
    {"empty_field_between_commas", "7,,8", {7, 0, 8}},
    {"comma_after_space_consumed_once", "7 ,,8", {7, 0, 8}},
    // After a space the blanks and then one comma or one line end are
    // skipped, so a trailing blank on a line adds no field of its own.
    {"space_before_line_end", "7 \r\n8", {7, 8}},
    {"blanks_before_line_end", "7  \r\n8  \r\n9", {7, 8, 9}},
    {"leading_tab_dropped", "\t7,\t\t8", {7, 8}},
    {"nul_dropped",
     "7\0"
     "8,\0\0"
     "9"s,
     {78, 9}},
    {"lf_then_cr_dropped", "7\n\r8\r\n", {78}},
    {"letters_read_as_zero", "ABC,5", {0, 5}},
    {"number_then_letters", "12ABC,5", {12, 5}},
    {"quote_is_no_quote", "\"5,6\"", {0, 6}},
    {"empty_line_is_zero", "\r\n5", {0, 5}},
    {"only_nul_bytes", "\0\0"s, {0}},
    {"ctrl_z_ends_number",
     "7\x1A"
     "8",
     {7}},
    {"space_at_end", "7 ", {7}},
    {"over_255_starts_next_field", std::string(254, '0') + "12,3", {1, 2, 3}},
    // The colour file's seven numbers in each layout.
    {"colours_commas", "7,1,1,0,7,14,11\r\n", {7, 1, 1, 0, 7, 14, 11}},
    {"colours_blanks", "7 1 1 0 7 14 11", {7, 1, 1, 0, 7, 14, 11}},
    {"colours_crlf", "7\r\n1\r\n1\r\n0\r\n7\r\n14\r\n11\r\n", {7, 1, 1, 0, 7, 14, 11}},
    {"colours_lf_only", "7\n1\n1\n0\n7\n14\n11\n", {711071411}},
    {"colours_tabs_only", "7\t1\t1\t0\t7\t14\t11", {711071411}},
    {"colours_six_only", "7,1,1,0,7,14", {7, 1, 1, 0, 7, 14}},
};

class NumberFieldTest : public InFixtureFolder, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberFieldTest, YieldsNumbersThenInputPastEnd) {
  const NumberCase& c = GetParam();
  write_file("NUMBERS.DAT", c.bytes);
  auto file = open_text_file("NUMBERS.DAT");
  for (std::size_t i = 0; i < c.numbers.size(); ++i) {
    SCOPED_TRACE("field " + std::to_string(i));
    Single value;
    ASSERT_EQ(code_of([&] { value = read_number_field(*file); }), 0);
    EXPECT_EQ(value, Single::from_double(c.numbers[i])) << value.to_double();
  }
  EXPECT_TRUE(at_end_of_file(*file));
  EXPECT_EQ(code_of([&] { read_number_field(*file); }), 62);
}

INSTANTIATE_TEST_SUITE_P(Bytes, NumberFieldTest, ::testing::ValuesIn(kNumberCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

class NumberFailureTest : public InFixtureFolder {};

TEST_F(NumberFailureTest, TooLargeIsOverflowAtTheStatementOfTheRead) {
  write_file("TARVO.DAT", "1E39,7");
  auto file = open_text_file("TARVO.DAT");
  auto failure = failure_at(10000, [&] { read_number_field(*file); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, ErrorCode::overflow);
  EXPECT_EQ(failure->statement, 10000);
}

TEST_F(NumberFailureTest, PastTheEndOnlySpacesLeft) {
  write_file("TARVO.DAT", "7   ");
  auto file = open_text_file("TARVO.DAT");
  EXPECT_EQ(read_number_field(*file), Single::from_int(7));
  EXPECT_EQ(code_of([&] { read_number_field(*file); }), 62);
}

// Text and number fields read from one file share the read position.
TEST_F(NumberFailureTest, TextAndNumberFieldsMix) {
  write_file("MIXED.DAT", "\"NAME, FIRST\" 12 ,LAST\r\n3");
  auto file = open_text_file("MIXED.DAT");
  EXPECT_EQ(read_text_field(*file), "NAME, FIRST");
  EXPECT_EQ(read_number_field(*file), Single::from_int(12));
  EXPECT_EQ(read_text_field(*file), "LAST");
  EXPECT_EQ(read_number_field(*file), Single::from_int(3));
  EXPECT_TRUE(at_end_of_file(*file));
}

}  // namespace
}  // namespace tarvo::testing
