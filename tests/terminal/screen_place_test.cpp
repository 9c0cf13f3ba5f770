// Where the screen sits in terminals of every size, and the notice for a
// terminal too small for it.
#include "terminal/screen_place.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {
namespace {

// Checks where the screen lands in a terminal of a given size and how the notice for too small a
// terminal is broken into lines. The spare space is halved and rounded down: 30 lines by 100
// columns give top (30 - 25) / 2 = 2 and left (100 - 80) / 2 = 10. The wrapping tests need no
// terminal, since they compare plain strings.
TEST(Placement, CentredInALargerTerminalRowsOneTo24InOneOf24Rows) {
  struct Case {
    int lines, cols;
    Placement want;
  } cases[] = {
      {25, 80, {25, 80, 0, 0, 25, false}},    {24, 80, {24, 80, 0, 0, 24, false}},
      {30, 100, {30, 100, 2, 10, 25, false}}, {31, 101, {31, 101, 3, 10, 25, false}},
      {24, 120, {24, 120, 0, 20, 24, false}}, {23, 80, {23, 80, 0, 0, 24, true}},
      {40, 79, {40, 79, 0, 0, 25, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cols << "x" << c.lines);
    EXPECT_EQ(place_screen(c.lines, c.cols), c.want);
  }
}

// The words of the notice, in order, fit every width from 20 columns on, in at
// most five rows.
TEST(EnlargeRequest, WrapsToEveryWidthDownTo20Columns) {
  std::vector<std::string> words;
  {
    std::string w;
    // The added space ends the last word, which would otherwise never be stored.
    for (char ch : std::string(enlarge_request) + " ") {
      if (ch != ' ') {
        w += ch;
      } else if (!w.empty()) {
        words.push_back(w);
        w.clear();
      }
    }
  }
  for (int width = 20; width <= 79; ++width) {
    SCOPED_TRACE(width);
    const std::vector<std::string> lines = wrap_words(enlarge_request, width);
    EXPECT_LE(lines.size(), 5u);
    std::vector<std::string> again;
    for (const std::string& line : lines) {
      EXPECT_LE(static_cast<int>(line.size()), width) << line;
      EXPECT_FALSE(line.starts_with(" ") || line.ends_with(" ")) << line;
      std::size_t at = 0;
      while (at < line.size()) {
        // Without a further space find gives npos, so min cuts at the line's end and the loop
        // stops. A doubled space would add an empty word and fail the comparison.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        again.push_back(line.substr(at, end - at));
        at = end + 1;
      }
    }
    EXPECT_EQ(again, words);
  }
  EXPECT_EQ(wrap_words(enlarge_request, 60),
            (std::vector<std::string>{"Please enlarge the terminal to at least 80 columns and 24", "rows."}));
  EXPECT_EQ(
      wrap_words(enlarge_request, 20),
      (std::vector<std::string>{"Please enlarge the", "terminal to at least", "80 columns and 24", "rows."}));
}

TEST(EnlargeRequest, AWordLongerThanTheWidthIsCut) {
  // The 11 letters are cut as 4, 4 and 3; "b" does not fit after "ent", as that needs 5 columns.
  EXPECT_EQ(wrap_words("a enlargement b", 4), (std::vector<std::string>{"a", "enla", "rgem", "ent", "b"}));
  EXPECT_EQ(wrap_words("  ", 10), std::vector<std::string>{});
}

}  // namespace
}  // namespace tarvo
