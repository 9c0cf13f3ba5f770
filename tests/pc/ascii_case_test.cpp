// ASCII letter case: A-Z and a-z fold, nothing else, whatever the byte.

#include "pc/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

TEST(AsciiCase, OnlyTheAsciiLettersFold) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool capital = b >= 'A' && b <= 'Z', small = b >= 'a' && b <= 'z';
    EXPECT_EQ(ascii_lower(c), capital ? static_cast<char>(b + 32) : c) << b;
    EXPECT_EQ(ascii_upper(c), small ? static_cast<char>(b - 32) : c) << b;
  }
}

TEST(AsciiCase, TextsCompared) {
  EXPECT_EQ(ascii_lower("TARVO.DAT \xc3\x84\x8e@[`{"), "tarvo.dat \xc3\x84\x8e@[`{");
  EXPECT_TRUE(equal_ignoring_ascii_case("PS&D.cat", "ps&d.CAT"));
  EXPECT_TRUE(equal_ignoring_ascii_case("", ""));
  EXPECT_FALSE(equal_ignoring_ascii_case("TARVO.DAT", "TARVO.DA"));
  EXPECT_FALSE(equal_ignoring_ascii_case("\x8e", "\x84"));  // code page 437's A and a umlaut stay apart
  EXPECT_FALSE(equal_ignoring_ascii_case("@", "`"));        // the bytes beside the letters do not fold
  EXPECT_FALSE(equal_ignoring_ascii_case("[", "{"));
}

}  // namespace
}  // namespace tarvo
