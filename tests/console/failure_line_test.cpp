// The one line that names a failure for a log: the file first, the message in
// lower case, the folders of a file not found or the statement, home as "~"
// and no control or bidi characters.

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "console/failure.h"

namespace tarvo {
namespace {

// Checks the text that failure_log_line builds from a failure and a home folder, one table row per
// test. A file not found gives the file and the folders searched, without the statement number;
// other codes give the message and the statement, with the file in front when there is one. Home
// is shortened both in the folder list and in the file's own path.
struct LineCase {
  const char* label;
  Failure failure;
  // May be empty, which leaves paths unshortened, and may end in a slash. It must match whole
  // folder names: "/home/u/.con" does not shorten "/home/u/.config/tarvo".
  const char* home;
  const char* line;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of LineCase; without
// it a failing case is printed as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.label; }

// Must stay above kLineCases, which copies it during start-up; objects in one source file are
// initialised in order of definition.
const std::vector<std::string> kFolders = {".", "/home/u/.config/tarvo", "/usr/share/tarvo"};

const LineCase kLineCases[] = {
    {"not_found_in_three_folders",
     {ErrorCode::file_not_found, 10000, "TARVO.DAT", kFolders},
     "/home/u",
     "TARVO.DAT: not found (looked in ., ~/.config/tarvo, /usr/share/tarvo)"},
    {"home_with_a_slash_at_its_end",
     {ErrorCode::file_not_found, 60, "PS&D.cat", kFolders},
     "/home/u/",
     "PS&D.cat: not found (looked in ., ~/.config/tarvo, /usr/share/tarvo)"},
    {"no_home",
     {ErrorCode::file_not_found, 10000, "TARVO.DAT", kFolders},
     "",
     "TARVO.DAT: not found (looked in ., /home/u/.config/tarvo, /usr/share/tarvo)"},
    {"home_is_only_a_prefix_of_the_name",
     {ErrorCode::file_not_found, 10000, "TARVO.DAT", kFolders},
     "/home/u/.con",
     "TARVO.DAT: not found (looked in ., /home/u/.config/tarvo, /usr/share/tarvo)"},
    {"root_home_is_not_shortened",
     {ErrorCode::file_not_found, 10000, "TARVO.DAT", {".", "/.config/tarvo"}},
     "/",
     "TARVO.DAT: not found (looked in ., /.config/tarvo)"},
    {"only_the_current_directory",
     {ErrorCode::file_not_found, 94, "INDEPREP.CAT", {"."}},
     "/home/u",
     "INDEPREP.CAT: not found (looked in .)"},
    {"read_past_the_end_of_a_found_file",
     {ErrorCode::input_past_end, 10000, "/home/u/.config/tarvo/TARVO.DAT"},
     "/home/u",
     "~/.config/tarvo/TARVO.DAT: input past end in line 10000"},
    {"number_too_large_in_a_file",
     {ErrorCode::overflow, 10000, "TARVO.DAT"},
     "/home/u",
     "TARVO.DAT: overflow in line 10000"},
    {"overflow", {ErrorCode::overflow, 736}, "/home/u", "overflow in line 736"},
    {"illegal_function_call", {ErrorCode::illegal_function_call, 16}, "", "illegal function call in line 16"},
    {"division_by_zero", {ErrorCode::division_by_zero, 1235}, "", "division by zero in line 1235"},
    {"bad_file_name", {ErrorCode::bad_file_name, 94, "A B"}, "", "A B: bad file name in line 94"},
    {"disk_not_ready",
     {ErrorCode::disk_not_ready, 94, "sock.dat"},
     "",
     "sock.dat: disk not ready in line 94"},
    {"disk_media_error",
     {ErrorCode::disk_media_error, 101, "/usr/share/tarvo/PM.cat"},
     "/home/u",
     "/usr/share/tarvo/PM.cat: disk media error in line 101"},
    {"control_codes_in_a_folder",
     {ErrorCode::file_not_found, 10000, "TARVO.DAT", {".", "/tmp/\x1b]0;title\x07/tarvo", "/x\x7f\n"}},
     "",
     "TARVO.DAT: not found (looked in ., /tmp/?]0;title?/tarvo, /x?"
     "?)"},
    // A bidi override would turn the rest of the line around, a C1 control
    // (here CSI) act on the terminal, a byte that is not UTF-8 stand for one.
    {"bidi_and_invisible_characters_in_a_name",
     {ErrorCode::input_past_end, 10000, "/home/u/\xe2\x80\xaetad.\xe2\x81\xa6OVRAT\xe2\x80\x8b"},
     "/home/u",
     "~/?tad.?OVRAT?: input past end in line 10000"},
    {"c1_control_and_bytes_not_utf8_in_a_folder",
     {ErrorCode::file_not_found,
      10000,
      "TARVO.DAT",
      {"/a\xc2\x9b"
       "2J",
       "/caf\xe9", "/\xf8\x88\x80\x80\x80"}},
     "",
     "TARVO.DAT: not found (looked in /a?2J, /caf?, /?????"
     ")"},
    {"printable_characters_kept",
     {ErrorCode::overflow, 10000,
      "/home/u/Donn\xc3\xa9"
      "es/\\TARVO.DAT"},
     "/home/u",
     "~/Donn\xc3\xa9"
     "es/\\TARVO.DAT: overflow in line 10000"},
};

class FailureLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(FailureLine, NamesWhatFailedAndWhere) {
  EXPECT_EQ(failure_log_line(GetParam().failure, GetParam().home), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailureLine, ::testing::ValuesIn(kLineCases),
                         [](const auto& param_info) { return std::string(param_info.param.label); });

// A failure is caught as any other exception, and says its report message;
// a file's failure keeps its file and folders through the throw.
TEST(Failure, IsAnExceptionThatSaysItsReportMessage) {
  try {
    raise_file_failure(ErrorCode::disk_not_ready, "TARVO.DAT", {"."});
    ADD_FAILURE() << "nothing was thrown";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Disk not Ready");
    const auto* failure = dynamic_cast<const Failure*>(&e);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->code, ErrorCode::disk_not_ready);
    EXPECT_EQ(failure->file, "TARVO.DAT");
    EXPECT_EQ(failure->looked_in, std::vector<std::string>{"."});
  }
}

}  // namespace
}  // namespace tarvo
