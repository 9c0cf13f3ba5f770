// The built program's convert command given names in other encodings (Latin-1,
// code page 437, UTF-16, Shift JIS, CESU-8) and bytes that are no UTF-8 at
// all (overlong forms, surrogates, lead bytes F5-FF, lone and missing
// continuation bytes), on its command line and on standard input, in every
// format: every byte it writes, on both outputs, is well-formed UTF-8 (as
// checked here byte by byte, not by the program's own reader), and no control
// byte but the line end (and TSV's tab) reaches either.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/command/run_child.h"
#include "tools/output_checks.h"

namespace {

using tarvo::checks::first_bad_utf8;
using tarvo::testing::ChildRun;

// The offset of the first control byte other than a line end (or a tab,
// where tabs are allowed), or npos.
std::size_t first_control(const std::string& text, bool tabs) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b < 0x20 && b != '\n' && !(tabs && b == '\t')) || b == 0x7F) return i;
  }
  return std::string::npos;
}

// A name as another encoding, or as bytes no encoding gives.
struct Spelling {
  const char* what;
  std::string bytes;
};

const Spelling kSpellings[] = {
    {"latin1_degree_F",
     "\xB0"
     "F"},
    {"cp437_degree_F",
     "\xF8"
     "F"},
    {"cp437_name",
     "in Hg (32\xF8"
     "F)"},
    {"utf16le_atm", std::string("a\0t\0m\0", 6)},
    {"utf16be_bom_psi", std::string("\xFE\xFF\0p\0s\0i", 8)},
    {"shift_jis", "\x83\x81\x81\x5B\x83\x67\x83\x8B"},
    {"cesu8_surrogates", "\xED\xA0\x80\xED\xB0\x80"},
    {"overlong_slash", "ft\xC0\xAFsec"},
    {"overlong_nul", "\xC0\x80"},
    {"lead_F8_with_continuations", "\xF8\x88\x80\x80\x80"},
    {"lead_FF", "\xFF\xFE"},
    {"lead_F5", "\xF5\x80\x80\x80"},
    {"above_10FFFF", "\xF4\x90\x80\x80"},
    {"lone_continuation", "k\x80Pa"},
    {"cut_short_at_end", "psi\xE2\x82"},
    {"cut_short_before_blank", "\xE2\x82 atm"},
    {"c1_control_in_utf8",
     "\xC2\x9B"
     "31m"},
    {"bidi_override",
     "\xE2\x80\xAE"
     "mta"},
};

ChildRun run_convert(const std::vector<std::string>& args, const std::string& input) {
  char path[] = "/tmp/tarvo-encodings-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return {};
  const bool written = ::write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size());
  ::close(fd);
  std::vector<std::string> argv = {TARVO_BINARY, "convert"};
  argv.insert(argv.end(), args.begin(), args.end());
  const ChildRun ran = tarvo::testing::run_child(argv, [&] { ::dup2(::open(path, O_RDONLY), 0); });
  ::unlink(path);
  return written ? ran : ChildRun{};
}

class Encodings : public ::testing::TestWithParam<Spelling> {};

TEST_P(Encodings, EveryByteOutIsUtf8) {
  const std::string& name = GetParam().bytes;
  // The name as UNIT, as a TARGET, as a category, after the amount in one
  // operand, and in query lines and amount lines, in each format.
  const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
      {{"1", name}, ""},
      {{"2", "atm", name}, ""},
      {{"-c", name, "1", "atm"}, ""},
      {{"--list", name}, ""},
      {{"1 " + name}, ""},
      {{name}, ""},
      {{"-"}, "1 " + name + "\n" + name + "\n2 atm " + name + " psia\n3 atm\n"},
      {{"-", "atm"}, name + "\n1\n"},
  };
  for (const char* format : {"text", "tsv", "json", "terse"}) {
    for (std::size_t run = 0; run < runs.size(); ++run) {
      const auto& [args, input] = runs[run];
      std::vector<std::string> argv = std::string(format) == "terse" ? std::vector<std::string>{"-t"}
                                                                     : std::vector<std::string>{"-f", format};
      argv.insert(argv.end(), args.begin(), args.end());
      const ChildRun ran = run_convert(argv, input);
      SCOPED_TRACE(std::string(format) + " run " + std::to_string(run));
      ASSERT_TRUE(ran.exited);
      EXPECT_EQ(first_bad_utf8(ran.out), std::string::npos) << ran.out;
      EXPECT_EQ(first_bad_utf8(ran.err), std::string::npos) << ran.err;
      EXPECT_EQ(first_control(ran.out, std::string(format) == "tsv"), std::string::npos) << ran.out;
      EXPECT_EQ(first_control(ran.err, false), std::string::npos) << ran.err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Names, Encodings, ::testing::ValuesIn(kSpellings),
                         [](const auto& param_info) { return std::string(param_info.param.what); });

// The UTF-8 checker of the tests and the fuzz target: it passes what it
// should and stops where it should.
TEST(Utf8Check, KnowsTheEdges) {
  EXPECT_EQ(first_bad_utf8("plain \xC2\xB0 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"),
            std::string::npos);
  EXPECT_EQ(first_bad_utf8("a\xC1\xBF"), 1u);
  EXPECT_EQ(first_bad_utf8("ab\xE0\x9F\xBF"), 2u);
  EXPECT_EQ(first_bad_utf8("\xED\xA0\x80"), 0u);
  EXPECT_EQ(first_bad_utf8("\xF4\x90\x80\x80"), 0u);
  EXPECT_EQ(first_bad_utf8("xy\xE2\x82"), 2u);
  EXPECT_EQ(first_bad_utf8("\x80"), 0u);
}

}  // namespace
