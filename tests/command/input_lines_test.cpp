// The lines of standard input however the reads split them: LF and CR LF,
// a last line without its end, a byte-order mark before the first line
// only, lines too long to keep, and a read that fails.

#include "command/input_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {
namespace {

// Gives out its bytes `chunk` at a time, then the end or an error.
class ScriptedInput : public ByteInput {
 public:
  ScriptedInput(std::string bytes, std::size_t chunk, bool fail_at_end)
      : bytes_(std::move(bytes)), chunk_(chunk), fail_(fail_at_end) {}

  std::optional<std::size_t> read(char* buffer, std::size_t size) override {
    if (at_ == bytes_.size()) {
      if (!fail_) return 0;
      error_ = "Input/output error";
      return std::nullopt;
    }
    const std::size_t n = std::min({size, chunk_, bytes_.size() - at_});
    bytes_.copy(buffer, n, at_);
    at_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::size_t chunk_;
  bool fail_;
  std::size_t at_ = 0;
};

// A line as the cases write it: a long one by its length.
std::string shown(std::string_view line) {
  return line.size() > 64 ? "[" + std::to_string(line.size()) + " bytes]" : std::string(line);
}

// What InputLines gave: each line (a cut one marked "CUT:"), then "END" or "ERROR".
std::vector<std::string> lines_of(const std::string& bytes, std::size_t chunk, bool fail = false) {
  ScriptedInput in(bytes, chunk, fail);
  InputLines lines(in, {});
  std::vector<std::string> out;
  std::string_view line;
  bool cut = false;
  for (;;) {
    switch (lines.next(line, cut)) {
      case InputLines::Next::line:
        out.push_back((cut ? "CUT:" : "") + shown(line));
        EXPECT_EQ(lines.number(), static_cast<long>(out.size()));
        break;
      case InputLines::Next::end:
        out.emplace_back("END");
        return out;
      case InputLines::Next::error:
        out.emplace_back("ERROR");
        return out;
    }
  }
}

struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

const std::string kLong(InputLines::longest, 'x');
const std::string kLongShown = "[" + std::to_string(InputLines::longest) + " bytes]";

const LinesCase kCases[] = {
    {"empty", "", {"END"}},
    {"line_ends", "1\n2\r\n3", {"1", "2", "3", "END"}},
    {"empty_lines_are_lines", "\n\r\n\n", {"", "", "", "END"}},
    {"only_the_last_cr_goes", "a\r\r\n", {"a\r", "END"}},
    {"byte_order_mark_before_the_first_line",
     "\xEF\xBB\xBF"
     "1\n\xEF\xBB\xBF"
     "2\n",
     {"1",
      "\xEF\xBB\xBF"
      "2",
      "END"}},
    {"byte_order_mark_alone", "\xEF\xBB\xBF", {"", "END"}},
    {"longest_line_kept", kLong + "\r\n1\n", {kLongShown, "1", "END"}},
    {"longer_line_cut", kLong + "yyyy\n1\n", {"CUT:" + kLongShown, "1", "END"}},
    {"line_longer_than_the_buffer_cut",
     kLong + std::string(100000, 'z') + "\n1",
     {"CUT:" + kLongShown, "1", "END"}},
    {"cut_line_at_the_end", kLong + std::string(100000, 'z'), {"CUT:" + kLongShown, "END"}},
    {"many_lines", std::string(200000, '\n'), std::vector<std::string>(200000, "")},
};

class InputLinesTest : public ::testing::TestWithParam<LinesCase> {};

// The same lines whether the input comes a byte, 7 bytes or 64 kB at a time.
TEST_P(InputLinesTest, SameLinesInAnySplit) {
  const LinesCase& c = GetParam();
  std::vector<std::string> want = c.lines;
  if (want.empty() || want.back() != "END") want.emplace_back("END");
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16}) {
    if (chunk == 1 && c.bytes.size() > 20000) continue;
    SCOPED_TRACE(chunk);
    EXPECT_EQ(lines_of(c.bytes, chunk), want);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, InputLinesTest, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A read error after some lines: the whole lines before it, then the error
// (a line cut short by it is not given).
TEST(InputLines, ReadErrorAfterTheLinesBeforeIt) {
  EXPECT_EQ(lines_of("1\n2\n3", 2, true), (std::vector<std::string>{"1", "2", "ERROR"}));
  EXPECT_EQ(lines_of(kLong + "yy", 1000, true), (std::vector<std::string>{"ERROR"}));
  EXPECT_EQ(lines_of("", 1, true), (std::vector<std::string>{"ERROR"}));
}

// Before each read, which may wait for the input, the reader says so, so
// that the command writes what is due first; never while whole lines wait.
TEST(InputLines, SaysWhenItReads) {
  ScriptedInput in("1\n2\n3", 4, false);
  std::string events;
  InputLines lines(in, [&events] { events += 'R'; });
  std::string_view line;
  bool cut = false;
  for (InputLines::Next n; (n = lines.next(line, cut)) == InputLines::Next::line;) events += line;
  // "1\n2\n" comes in one read, then "3", then the end.
  EXPECT_EQ(events, "R12RR3");
}

}  // namespace
}  // namespace tarvo
