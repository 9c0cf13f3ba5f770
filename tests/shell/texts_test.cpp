// The shell's own texts against their stated sizes: the logo, the
// disclaimer, the support paragraphs and the contact block.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "shell/texts.h"

namespace tarvo::texts {
namespace {

bool printable(std::string_view s) {
  for (unsigned char c : s) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

TEST(Logo, SevenRowsOfSixtyBlocksAndBlanks) {
  ASSERT_EQ(logo_pattern.size(), 7u);
  for (std::string_view row : logo_pattern) {
    SCOPED_TRACE(std::string(row));
    EXPECT_EQ(row.size(), 60u);
    EXPECT_EQ(row.find_first_not_of("# "), std::string_view::npos);
    const std::string shown = block_letters(row);
    ASSERT_EQ(shown.size(), row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(static_cast<unsigned char>(shown[i]), row[i] == '#' ? 0xDB : ' ');
    }
  }
}

// The columns holding a block form five letters of 8 to 10 columns, four
// blank columns apart, from the first column to the last.
TEST(Logo, FiveLettersEightToTenWideFourBlanksApart) {
  std::vector<bool> used(60, false);
  for (std::string_view row : logo_pattern) {
    for (std::size_t i = 0; i < row.size() && i < 60; ++i) used[i] = used[i] || row[i] == '#';
  }
  std::vector<std::pair<int, int>> letters;  // first column, width
  for (int i = 0; i < 60;) {
    if (!used[i]) {
      ++i;
      continue;
    }
    int j = i;
    while (j < 60 && used[j]) ++j;
    letters.push_back({i, j - i});
    i = j;
  }
  ASSERT_EQ(letters.size(), 5u);
  EXPECT_EQ(letters.front().first, 0);
  EXPECT_EQ(letters.back().first + letters.back().second, 60);
  for (std::size_t k = 0; k < letters.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_GE(letters[k].second, 8);
    EXPECT_LE(letters[k].second, 10);
    if (k > 0) {
      EXPECT_EQ(letters[k].first - (letters[k - 1].first + letters[k - 1].second), 4);
    }
  }
}

TEST(Disclaimer, SeventeenLinesOfTheStatedLengthsWithTwoSplitWords) {
  ASSERT_EQ(disclaimer.size(), 17u);
  int splits = 0;
  for (std::size_t i = 0; i < disclaimer.size(); ++i) {
    const std::string_view line = disclaimer[i];
    SCOPED_TRACE(std::string(line));
    EXPECT_TRUE(printable(line));
    if (i + 1 < disclaimer.size()) {
      EXPECT_GE(line.size(), 63u);
      EXPECT_LE(line.size(), 68u);
    } else {
      EXPECT_EQ(line.size(), 18u);
    }
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ');
    if (line.back() == '-') {
      // A word split across the line end: letters on both sides.
      ++splits;
      ASSERT_LT(i + 1, disclaimer.size());
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(line[line.size() - 2])));
      EXPECT_TRUE(std::islower(static_cast<unsigned char>(disclaimer[i + 1].front())));
    }
  }
  EXPECT_EQ(splits, 2);
}

TEST(Support, FourParagraphsOfTheStatedLineLengths) {
  const std::vector<std::vector<std::size_t>> lengths = {
      {67, 73, 71},
      {67, 67, 69, 54},
      {69, 41},
      {72, 70, 66, 66, 69, 61, 74},
  };
  ASSERT_EQ(support_paragraphs.size(), lengths.size());
  for (std::size_t p = 0; p < lengths.size(); ++p) {
    SCOPED_TRACE(p + 1);
    ASSERT_EQ(support_paragraphs[p].size(), lengths[p].size());
    for (std::size_t i = 0; i < lengths[p].size(); ++i) {
      const std::string_view line = support_paragraphs[p][i];
      SCOPED_TRACE(std::string(line));
      EXPECT_EQ(line.size(), lengths[p][i]);
      EXPECT_TRUE(printable(line));
      EXPECT_NE(line.back(), '-');
    }
  }
}

// Six rows from column 10, the right column at column 43, none reaching the
// end of the row.
TEST(ContactBlock, SixRowsWithTheRightColumnAtColumn43) {
  ASSERT_EQ(contact_block.size(), 6u);
  EXPECT_EQ(contact_block[0].left, "TARVO/QUILLBARROW");
  EXPECT_EQ(contact_block[0].right, "TARVO/Quillbarrow");
  for (std::size_t i = 0; i < contact_block.size(); ++i) {
    const ContactRow& row = contact_block[i];
    const std::string text = contact_text(row);
    SCOPED_TRACE(text);
    EXPECT_TRUE(printable(text));
    EXPECT_LE(text.size(), 70u);  // from column 10, ends by column 79
    // The left column's words end before the right column begins.
    EXPECT_LT(row.left.find_last_not_of(' ') + 1, contact_left_width);
    const bool has_right = i < 5;
    EXPECT_EQ(!row.right.empty(), has_right);
    if (has_right) {
      EXPECT_EQ(text.substr(0, row.left.size()), row.left);
      EXPECT_EQ(text.find_first_not_of(' ', row.left.size()), contact_left_width);
      EXPECT_EQ(text.substr(contact_left_width), row.right);
      EXPECT_NE(row.right.back(), ' ');
    }
  }
  // Row 19 holds only the right column; row 21 ends in three blanks.
  EXPECT_EQ(contact_block[3].left, "");
  EXPECT_EQ(contact_text(contact_block[3]).substr(0, 33), std::string(33, ' '));
  const std::string_view toll_free = contact_block[5].left;
  EXPECT_GE(toll_free.size(), 4u);
  EXPECT_EQ(toll_free.substr(toll_free.size() - 3), "   ");
  EXPECT_NE(toll_free[toll_free.size() - 4], ' ');
}

}  // namespace
}  // namespace tarvo::texts
