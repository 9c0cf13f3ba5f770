// Text fields read from small fixture files: every byte rule of the reader,
// the 255-character limit, Ctrl+Z, and Input past end after the last field.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/internal/text_file_state.h"
#include "console/text_file.h"
#include "tests/files/file_fixture.h"

namespace tarvo::testing {
namespace {

using namespace std::string_literals;

// Checks the text-field reader by writing exact bytes to a file, opening it and reading fields
// until the input runs out. A table drives one parameterised test that checks the end of file
// before each read, then error 62 twice after the last field. The remaining tests look at the
// state shared by at_end_of_file and read_text_field: the pushed-back byte, the ended flag and the
// read position. They also cover the statement number a failure carries and fields that cross
// buffer refills.
struct TextCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> fields;  // every field the file yields, in order
  // False where only spaces are left: "AB,   " yields AB, and the spaces still count as unread
  // input although no field can come from them. The read that then fails uses them up.
  bool at_end_after = true;         // at_end_of_file once they are read
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, so control
// bytes in a case appear in readable form.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name << " \"" << visible_bytes(c.bytes) << '"'; }

// Must stay above kTextCases, which copies it during initialisation; objects in one source file
// are initialised in order of definition.
const std::string k255(255, 'A');

// Literals holding NUL need the s suffix, or the string would stop at the first one. Those with
// \x1A before C, D or A are split, because a hex escape takes in every hex digit that follows. In
// k255 + ",B" the field is full before the comma is read, so the comma then ends an empty field.
// In trailing_space_at_255, 254 letters and one space fill the field, the space is trimmed, and
// the second space is skipped ahead of B.
const TextCase kTextCases[] = {
    // Separators and line ends.
    {"blanks_around_comma", "  AB, CD  ", {"AB", "CD"}},
    {"crlf_lines", "AB\r\nCD\r\n", {"AB", "CD"}},
    {"cr_alone_ends_line", "AB\rCD", {"AB", "CD"}},
    {"cr_then_other_byte_kept", "AB\rXY,Z", {"AB", "XY", "Z"}},
    {"empty_fields_between_commas", "A,,B", {"A", "", "B"}},
    {"trailing_comma", "A,", {"A"}},
    {"empty_line", "\r\nAB\r\n", {"", "AB"}},
    {"line_of_blanks", "   \r\nAB", {"", "AB"}},
    {"spaces_left_after_last_field", "AB,   ", {"AB"}, false},
    // A line feed never ends a field.
    {"lf_lines_run_together", "AB\nCD\nEF\n", {"ABCDEF"}},
    {"lf_lines_up_to_comma", "AB\nC,D\nE\n", {"ABC", "DE"}},
    {"lf_then_cr_dropped", "AB\n\rCD\r\nEF", {"ABCD", "EF"}},
    {"lfs_then_cr_dropped", "AB\n\n\rCD", {"ABCD"}},
    {"second_cr_after_lf_ends", "AB\n\r\rCD", {"AB", "CD"}},
    {"cr_not_directly_after_lf", "AB\n\0\rCD"s, {"AB", "CD"}},
    {"lf_before_first_character", "\nAB", {"AB"}},
    // Bytes dropped or kept.
    {"nul_dropped", "A\0B\0,\0C"s, {"AB", "C"}},
    {"only_nul_bytes", "\0\0\0"s, {""}},
    {"leading_tabs_dropped", "\t\tAB,\tCD", {"AB", "CD"}},
    {"tab_after_lf_still_leading", "\n\tAB", {"AB"}},
    {"only_tabs", "\t\t", {""}},
    {"tab_inside_kept", "A\tB", {"A\tB"}},
    {"trailing_tab_kept", "AB\t,C", {"AB\t", "C"}},
    {"space_after_leading_tab_kept", "\t AB", {" AB"}},
    {"spaces_inside_kept", "A  B", {"A  B"}},
    {"trailing_spaces_removed", "AB   ,CD  \r\n", {"AB", "CD"}},
    {"spaces_before_lf_kept", "AB  \nCD", {"AB  CD"}},
    {"quote_inside_plain_field", "AB\"CD\",E", {"AB\"CD\"", "E"}},
    // Quoted fields.
    {"quoted_comma_and_line_end", "\"A,B\r\nC\",D", {"A,B\r\nC", "D"}},
    {"quoted_blanks_kept", "  \"  AB  \"  ,CD", {"  AB  ", "CD"}},
    {"quoted_then_crlf", "\"AB\"\r\nCD", {"AB", "CD"}},
    {"quoted_then_cr_alone", "\"AB\"\rCD", {"AB", "CD"}},
    {"quoted_then_other_byte", "\"AB\"CD,EF", {"AB", "CD", "EF"}},
    {"quoted_then_blanks_then_other", "\"AB\" \t\nCD", {"AB", "CD"}},
    {"quoted_then_blanks_then_comma", "\"AB\" \t\n,CD", {"AB", "CD"}},
    {"quoted_unclosed", "\"AB,CD", {"AB,CD"}},
    {"quoted_keeps_every_byte", "\"\tA\0B\n \"X"s, {"\tA\0B\n "s, "X"}},
    {"quoted_empty", "\"\",X", {"", "X"}},
    // Ctrl+Z ends the file; nothing after it is read.
    {"ctrl_z_mid_field", "AB\x1A,CD", {"AB"}},
    {"ctrl_z_between_lines",
     "AB\r\n\x1A"
     "CD\r\n",
     {"AB"}},
    {"ctrl_z_first",
     "\x1A"
     "AB",
     {}},
    {"ctrl_z_in_quotes",
     "\"AB\x1A"
     "CD\"",
     {"AB"}},
    {"ctrl_z_after_cr", "AB\r\x1A\nCD", {"AB"}},
    {"empty_file", "", {}},
    {"only_spaces", "   ", {}, false},
    // 255 characters at most; the rest starts the next field.
    {"field_of_255", k255 + ",B", {k255, "", "B"}},
    {"field_over_255", k255 + "BC,D", {k255, "BC", "D"}},
    {"field_of_255_then_crlf", k255 + "\r\nB", {k255, "", "B"}},
    {"trailing_space_at_255", std::string(254, 'A') + "  B", {std::string(254, 'A'), "B"}},
    {"dropped_bytes_not_counted",
     std::string(200, 'A') + "\0\n\0"s + std::string(55, 'A') + "B",
     {k255, "B"}},
    {"quoted_over_255", "\"" + k255 + "BC\"", {k255, "BC\""}},
};

// WithParamInterface adds only GetParam; TestWithParam would bring in a second testing::Test base
// beside the fixture's own.
class TextFieldTest : public InFixtureFolder, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextFieldTest, YieldsFieldsThenInputPastEnd) {
  const TextCase& c = GetParam();
  write_file("FIELDS.TXT", c.bytes);
  auto file = open_text_file("FIELDS.TXT");
  for (std::size_t i = 0; i < c.fields.size(); ++i) {
    SCOPED_TRACE("field " + std::to_string(i));
    ASSERT_FALSE(at_end_of_file(*file));
    std::string field;
    // Code 0 means the read did not fail. The assertion stops the case here, since later fields
    // would be compared with the wrong entries.
    ASSERT_EQ(code_of([&] { field = read_text_field(*file); }), 0);
    EXPECT_EQ(visible_bytes(field), visible_bytes(c.fields[i]));
  }
  EXPECT_EQ(at_end_of_file(*file), c.at_end_after);
  EXPECT_EQ(code_of([&] { read_text_field(*file); }), 62);
  // Holds for every case, including those where at_end_after is false, because the failed read has
  // consumed what was left.
  EXPECT_TRUE(at_end_of_file(*file));
  EXPECT_EQ(code_of([&] { read_text_field(*file); }), 62) << "stays ended";
}

INSTANTIATE_TEST_SUITE_P(Bytes, TextFieldTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

class EndOfFileTest : public InFixtureFolder {};

TEST_F(EndOfFileTest, TestingTheEndConsumesNothing) {
  write_file("A.TXT", "AB,CD");
  auto file = open_text_file("A.TXT");
  EXPECT_FALSE(at_end_of_file(*file));
  // Asked twice on purpose: if the test took a byte, the first field would come back without its
  // A.
  EXPECT_FALSE(at_end_of_file(*file));
  EXPECT_EQ(read_text_field(*file), "AB");
  EXPECT_FALSE(at_end_of_file(*file));
  EXPECT_EQ(read_text_field(*file), "CD");
  EXPECT_TRUE(at_end_of_file(*file));
}

TEST_F(EndOfFileTest, PushedBackByteIsNotTheEnd) {
  write_file("A.TXT", "\"AB\"C");
  auto file = open_text_file("A.TXT");
  EXPECT_EQ(read_text_field(*file), "AB");
  // After the closing quote the reader looks for a separator, finds C and keeps it for the next
  // field. C is also the file's last byte, so the end test must consider the pushed-back byte as
  // well as the file.
  EXPECT_EQ(file->state->pushed_back, 'C');
  EXPECT_FALSE(at_end_of_file(*file));
  EXPECT_EQ(read_text_field(*file), "C");
  EXPECT_TRUE(at_end_of_file(*file));
}

TEST_F(EndOfFileTest, CtrlZIsTheEndBeforeItIsRead) {
  write_file("A.TXT",
             "AB\r\n\x1A"
             "CD\r\n");
  auto file = open_text_file("A.TXT");
  EXPECT_EQ(read_text_field(*file), "AB");
  EXPECT_FALSE(file->state->ended);
  // The next byte is Ctrl+Z, which counts as the end while still unread; only the failing read
  // below sets ended.
  EXPECT_TRUE(at_end_of_file(*file));
  EXPECT_FALSE(file->state->ended) << "testing the end reads nothing";
  EXPECT_EQ(code_of([&] { read_text_field(*file); }), 62);
  EXPECT_TRUE(file->state->ended);
}

// The catalog viewer's loop: test the end before each line, so a file that
// ends after its last line is never read past.
TEST_F(EndOfFileTest, ReadingWhileNotAtEndNeverFails) {
  // Five fields from four lines: the comma splits the second, the blank line gives an empty field,
  // and the final CR LF adds none.
  write_file("A.TXT", "ONE\r\nTWO, 2\r\n\r\nFOUR\r\n");
  auto file = open_text_file("A.TXT");
  std::vector<std::string> lines;
  while (!at_end_of_file(*file)) lines.push_back(read_text_field(*file));
  EXPECT_EQ(lines, (std::vector<std::string>{"ONE", "TWO", "2", "", "FOUR"}));
}

TEST_F(EndOfFileTest, InputPastEndCarriesTheStatementOfTheRead) {
  write_file("A.TXT", "ONLY\r\n");
  auto file = open_text_file("A.TXT");
  EXPECT_EQ(read_text_field(*file), "ONLY");
  auto failure = failure_at(101, [&] { read_text_field(*file); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, ErrorCode::input_past_end);
  EXPECT_EQ(failure->statement, 101);
}

// Fields that span the refills of the read buffer come out whole.
TEST_F(EndOfFileTest, FieldsAcrossBufferRefills) {
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; bytes.size() < 3 * kTextFileBufferSize; ++i) {
    std::string field = "LINE " + std::to_string(i) + std::string(i % 97, '-');
    expected.push_back(field);
    bytes += field + ((i % 3 == 0) ? "\r\n" : (i % 3 == 1) ? "\r" : ",");
  }
  write_file("BIG.TXT", bytes);
  auto file = open_text_file("BIG.TXT");
  std::size_t n = 0;
  while (!at_end_of_file(*file)) {
    // Guards the index below if the reader yields too many fields; the count after the loop
    // catches too few.
    ASSERT_LT(n, expected.size());
    ASSERT_EQ(read_text_field(*file), expected[n]) << "field " << n;
    ++n;
  }
  EXPECT_EQ(n, expected.size());
  EXPECT_EQ(file->state->read_position, bytes.size());
}

}  // namespace
}  // namespace tarvo::testing
