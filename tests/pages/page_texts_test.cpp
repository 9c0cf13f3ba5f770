// The category pages' texts, row by row: the quoted lines exactly, the
// described ones by their lengths.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/category_texts.h"

namespace tarvo {
namespace {

// What a row must hold: a heading or a line with this exact text, a line of
// this length, or nothing.
struct Row {
  PageItemKind kind;
  std::string exact;  // empty: check only the length
  // Compared for each row, exact or not; for a row with no text of its own it is the only check on
  // how much the row holds.
  std::size_t length;
};

// The length comes from the text itself, so "PIPING DESIGN AND ANALYSIS" also expects 26
// characters.
Row heading(std::string text) { return {PageItemKind::heading, text, text.size()}; }
Row line(std::string text) { return {PageItemKind::line, text, text.size()}; }
// An empty exact text switches the comparison of the wording off, so a change that keeps the
// length passes.
Row line_of(std::size_t length) { return {PageItemKind::line, "", length}; }
// The length of 0 is what demands a blank row here, since the empty exact text is never compared.
const Row empty{PageItemKind::empty, "", 0};

struct PageRows {
  std::string title;
  // Index i stands for screen row i + 3: the first page has 18 entries and so ends on row 20.
  // Blank rows need an entry too, even at the end of a page, or the counts differ.
  std::vector<Row> rows;  // from row 3
};

const std::vector<PageRows> kPages = {
    {" PROGRAM CATEGORIES",
     {heading("PROCESS SIMULATION AND DESIGN"),
      line("Programs in this area are used in the basic design and evaluation of"),
      line("process units such as Chemical Plants, Refineries, and Gas Plants."), empty, line_of(66),
      line_of(48), empty, line_of(67), line_of(71), line("process"), empty,
      heading("PIPING DESIGN AND ANALYSIS"), line_of(62), line_of(64), line_of(26), empty, line_of(70),
      line_of(68)}},
    {" PROGRAM CATEGORIES, (cont')",
     {heading("MATHEMATICS AND STATISTICS"),
      line("TARVO offers several mathematical programs designed expressly for"),
      line("the engineer.  These include non-linear regression and continuous"),
      line("and integer optimization."), empty, heading("PETROLEUM EXPLORATION"), line_of(73), line_of(68),
      line_of(67), line_of(47), empty, heading("PETROLEUM ECONOMICS"), line_of(61), line_of(65), line_of(51),
      empty}},
    {" PROGRAM CATEGORIES, (cont')",
     {heading("RELIABILITY & RISK ANALYSIS"),
      line("These programs are used to analyze the reliability of industrial processes"),
      line("and systems.  They identify areas at greatest risk and calculate the"),
      line("changes in equipment and personnel."), empty,
      line("These program were developed originally for use in the Nuclear and"),
      line("Aerospace industries."), empty, heading("INDUSTRIAL ENGINEERING"),
      line("These programs are used to analyze system reliability and to assist in"),
      line("maintenance scheduling and resource planning.")}},
};

TEST(CategoryPageTexts, EveryRowHoldsWhatItShould) {
  // Both lists are indexed by the same p, so a differing page count must end the test before the
  // loop.
  ASSERT_EQ(category_pages.size(), kPages.size());
  for (std::size_t p = 0; p < kPages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const CategoryPage& page = category_pages[p];
    EXPECT_EQ(page.title, kPages[p].title);
    // Keeps rows[i] below in range; a mismatch ends the whole test, leaving the later pages
    // unchecked.
    ASSERT_EQ(page.items.size(), kPages[p].rows.size());
    for (std::size_t i = 0; i < page.items.size(); ++i) {
      const PageItem& item = page.items[i];
      const Row& want = kPages[p].rows[i];
      SCOPED_TRACE("row " + std::to_string(i + 3) + ": " + std::string(item.text));
      EXPECT_EQ(item.kind, want.kind);
      EXPECT_EQ(item.text.size(), want.length);
      if (!want.exact.empty()) {
        EXPECT_EQ(item.text, want.exact);
      }
      // Printable ASCII only, so one byte is one character and size() counts characters. The cast
      // to int makes a failure print the code instead of the character.
      for (unsigned char c : item.text) EXPECT_TRUE(c >= 32 && c <= 126) << int(c);
      // front() and back() are undefined on an empty string, so blank rows must skip these checks.
      if (!item.text.empty()) {
        EXPECT_NE(item.text.front(), ' ');
        EXPECT_NE(item.text.back(), ' ');
      }
    }
  }
}

}  // namespace
}  // namespace tarvo
