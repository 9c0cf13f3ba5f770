// The built program's convert command given bytes that are not UTF-8, on its
// command line and on standard input: its output and its messages are UTF-8
// all the same (each such byte shown as \xF9 in a message, U+FFFD in JSON),
// with no control byte but the line end, and the exit status says what failed.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/command/run_child.h"
#include "tools/output_checks.h"

namespace {

using tarvo::testing::ChildRun;

using tarvo::checks::is_utf8;

// The first control byte of a text but the line end (and the tab where it is
// allowed), or -1.
int control_byte(std::string_view text, bool tab_allowed) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 || b == 0x7F) && b != '\n' && !(tab_allowed && b == '\t')) return b;
  }
  return -1;
}

// Runs `tarvo convert args...` with `input` as its standard input.
ChildRun run_convert(const std::vector<std::string>& args, const std::string& input) {
  std::vector<std::string> argv = {TARVO_BINARY, "convert"};
  argv.insert(argv.end(), args.begin(), args.end());
  return tarvo::testing::run_child(argv, [&] {
    // The whole input fits in the pipe, so the child writes it before it
    // starts the program.
    int fds[2];
    if (::pipe(fds) != 0) ::_exit(126);
    if (::write(fds[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) ::_exit(126);
    ::close(fds[1]);
    ::dup2(fds[0], 0);
    ::close(fds[0]);
  });
}

struct BytesCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string out, err;
};

void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

const std::string kSeeList =
    " ('tarvo convert --list' lists the categories, 'tarvo convert --list CATEGORY' their units)\n";

const BytesCase kCases[] = {
    {"UnitArgument",
     {"2", "x\xF9\x90\xB8\xA8y"},
     "",
     2,
     "",
     "tarvo: unknown unit \"x\\xF9\\x90\\xB8\\xA8y\"" + kSeeList},
    {"AmountArgument",
     {"\xF9\x90\xB8\xA8", "atm"},
     "",
     1,
     "",
     "tarvo: not a number: \"\\xF9\\x90\\xB8\\xA8\"\n"},
    {"JsonQueryLine",
     {"-f", "json", "-"},
     "\xF9\x90\xB8\xA8 atm\n",
     1,
     "{\"line\": 1, \"input\": \"\\ufffd\\ufffd\\ufffd\\ufffd atm\", \"error\": \"not a number: "
     "\\\"\\\\xF9\\\\x90\\\\xB8\\\\xA8\\\"\", \"kind\": \"not-a-number\"}\n",
     "tarvo: input line 1: not a number: \"\\xF9\\x90\\xB8\\xA8\"\n"},
    {"AmountLine",
     {"-", "atm", "psia"},
     "1\n\xF9\x90\xB8\xA8\n",
     1,
     "PRESSURE    force/area: 1 atm\n  psia  14.696\n",
     "tarvo: input line 2: not a number: \"\\xF9\\x90\\xB8\\xA8\"\n"},
    {"TsvQueryLineUnit",
     {"-f", "tsv", "-"},
     "2 \xF4\x90\x80\x80\n2 atm psia\n",
     2,
     "2\tpsia\t29.392\n",
     "tarvo: input line 1: unknown unit \"\\xF4\\x90\\x80\\x80\"" + kSeeList},
};

class ConvertGivenBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(ConvertGivenBytes, WritesUtf8AndExitsWithItsStatus) {
  const BytesCase& c = GetParam();
  const ChildRun ran = run_convert(c.args, c.input);
  ASSERT_TRUE(ran.exited) << "ended by signal " << -ran.status;
  EXPECT_EQ(ran.status, c.status);
  EXPECT_EQ(ran.out, c.out);
  EXPECT_EQ(ran.err, c.err);
  EXPECT_TRUE(is_utf8(ran.out));
  EXPECT_TRUE(is_utf8(ran.err));
  EXPECT_EQ(control_byte(ran.out, /*tab_allowed=*/true), -1);
  EXPECT_EQ(control_byte(ran.err, /*tab_allowed=*/false), -1);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ConvertGivenBytes, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Every byte that cannot begin a character, with three continuation bytes
// after it, in a unit name and in a JSON query line.
TEST(ConvertGivenBytes, NoLeadAboveF4PassesThrough) {
  for (unsigned lead = 0xF5; lead <= 0xFF; ++lead) {
    const std::string bytes = {static_cast<char>(lead), '\x90', '\xB8', '\xA8'};
    char shown[32];
    std::snprintf(shown, sizeof shown, "\\x%02X\\x90\\xB8\\xA8", lead);
    SCOPED_TRACE(shown);
    const ChildRun named = run_convert({"2", bytes}, "");
    EXPECT_EQ(named.status, 2);
    EXPECT_EQ(named.err, "tarvo: unknown unit \"" + std::string(shown) + "\"" + kSeeList);
    const ChildRun line = run_convert({"-f", "json", "-"}, "2 " + bytes + "\n");
    EXPECT_EQ(line.status, 2);
    EXPECT_NE(line.out.find("\"input\": \"2 \\ufffd\\ufffd\\ufffd\\ufffd\""), std::string::npos) << line.out;
    EXPECT_TRUE(is_utf8(line.out));
    EXPECT_TRUE(is_utf8(line.err));
  }
}

}  // namespace
