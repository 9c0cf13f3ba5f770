// The catalog file viewer through the real program: small catalog files made
// here, paged 23 lines at a time, the field rules of each line, the
// character rules of the console, the pauses, ESC and the colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/catalog/catalog_flow.h"

namespace tarvo::testing {
namespace {

// Runs small catalog files through the whole program and compares the screen at the point where
// the scripted keys run out. Each table entry holds a file's bytes, the keys typed after choosing
// it and the expected stop: a pause with known rows, or the menu. The parameterized test writes
// the bytes as PS&D.cat, which key 1 opens, and replays the keys from program start. The tests
// after it cover what one entry cannot express, such as colours, arrow keys, reopening a file and
// a second file. Keys have to match the pauses: one too few stops a run at an earlier page.
enum class Stop { pause, menu };

// One catalog file shown as area 1, the keys typed after choosing it, and
// what is on the screen where the run stops: rows 1 to 23 (rows not listed
// are blank) and whether a pause waits on row 24.
struct ViewCase {
  const char* name;
  std::string content;
  // Kept as std::string because a file may contain a NUL; such an entry must pass its length, as
  // NulIsDropped does with 7, or the text would end at the NUL.
  std::string keys_after;
  Stop stop;
  // Entry 0 is screen row 1. The list is not looked at when the stop is the menu.
  std::vector<std::string> rows;
  // Compared at both kinds of stop, so an entry that leaves it out also asserts silence.
  int beeps = 0;
};

// Both ends are included: 24 to 46 gives the 23 rows of a full second page.
std::vector<std::string> numbered_rows(int from, int to) {
  std::vector<std::string> rows;
  for (int i = from; i <= to; ++i) rows.push_back("line " + std::to_string(i));
  return rows;
}

// The count must not be negative, since the cast would turn it into a huge length; zero gives an
// empty string.
std::string repeated(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// The codes the console shows as glyphs without acting on them (26 ends the
// file, 0, 10 and 13 are taken by the field rules, 7, 9, 12, 28, 29 act).
std::string glyph_codes() {
  std::string codes;
  for (int c = 1; c < 32; ++c) {
    if (c == 7 || c == 9 || c == 10 || c == 12 || c == 13 || c == 26 || c == 28 || c == 29) continue;
    codes.push_back(static_cast<char>(c));
  }
  // Adds seven codes from 127 up to the 23 control codes kept by the loop. The resulting 30 fit on
  // one 80-column row, so the expected screen is the same string.
  codes += "\x7f\x80\xb3\xcd\xdb\xf8\xff";
  return codes;
}

// Each comma field takes a row of its own, so these 12 lines make 24 fields, one more than a page
// of 23 holds.
std::string twelve_comma_lines() {
  std::string text;
  for (int i = 1; i <= 12; ++i)
    text.append("a").append(std::to_string(i)).append(", b").append(std::to_string(i)).append("\r\n");
  return text;
}

std::vector<std::string> twelve_comma_rows() {
  std::vector<std::string> rows;
  for (int i = 1; i <= 12; ++i) {
    rows.push_back(std::string("a").append(std::to_string(i)));
    // b12 is the 24th field and falls on the next page, where CommaFieldsNextPage expects it.
    if (i < 12) rows.push_back(std::string("b").append(std::to_string(i)));
  }
  return rows;
}

std::vector<std::string> long_line_page_end_rows() {
  std::vector<std::string> rows = numbered_rows(3, 22);
  rows.push_back(repeated('A', 80));
  rows.push_back(repeated('A', 80));
  rows.push_back(repeated('A', 40));
  return rows;
}

// The last "c" stands in a literal of its own because it is a hex digit and would otherwise be
// read as part of the \x1b escape. This string must be defined above the table, which copies it
// during start-up.
const std::string kEscSequences =
    "\x1b[2J\x1b[1;31mred\x1b[0m plain\x1b"
    "c";

// Of 501 lines, 500 are shown: 21 full pages take 483, leaving 484 to 500 for page 22. So 21 keys
// reach the last page and a 22nd reaches the menu. A file of exactly 23 lines pauses once, with no
// empty page after it. The 300 characters break after 255, giving rows of 80, 80, 80 and 15, then
// the other 45 on a new row. In the last entry, code 29 steps back from column 1 to column 80 of
// the row above, hence 3 letters, 76 blanks and the X.
const std::vector<ViewCase> kViewCases = {
    // Paging and the 500-line limit.
    {"Empty", "", "", Stop::menu, {}},
    {"OnlyCtrlZ",
     "\x1a"
     "never shown\r\n",
     "",
     Stop::menu,
     {}},
    {"OneLine", "only line\r\n", "", Stop::pause, {"only line"}},
    {"OneLineThenKey", "only line\r\n", "x", Stop::menu, {}},
    {"Exactly23", numbered_lines(23), "", Stop::pause, numbered_rows(1, 23)},
    {"Exactly23ThenKey", numbered_lines(23), "x", Stop::menu, {}},
    {"Lines24SecondPage", numbered_lines(24), "x", Stop::pause, {"line 24"}},
    {"Lines24ThenKeys", numbered_lines(24), "xx", Stop::menu, {}},
    {"Lines24EscAtFirstPause", numbered_lines(24), "\x1b", Stop::menu, {}},
    {"Lines24EscAtLastPause", numbered_lines(24), "x\x1b", Stop::menu, {}},
    {"Lines46TwoFullPages", numbered_lines(46), "x", Stop::pause, numbered_rows(24, 46)},
    {"Lines46ThenKeys", numbered_lines(46), "xx", Stop::menu, {}},
    {"Lines501LastPage", numbered_lines(501), repeated('x', 21), Stop::pause, numbered_rows(484, 500)},
    {"Lines501Line501NeverShown", numbered_lines(501), repeated('x', 22), Stop::menu, {}},
    {"Lines600StopAt500", numbered_lines(600), repeated('x', 22), Stop::menu, {}},
    {"NoFinalLineEnd", "one\r\ntwo", "", Stop::pause, {"one", "two"}},
    // Field rules.
    {"TwoCommas", "alpha, beta,   gamma\r\n", "", Stop::pause, {"alpha", "beta", "gamma"}},
    {"CommaFieldsCountForThePage", twelve_comma_lines(), "", Stop::pause, twelve_comma_rows()},
    {"CommaFieldsNextPage", twelve_comma_lines(), "x", Stop::pause, {"b12"}},
    {"QuotedFieldKeepsCommas",
     "\"one, two, three\"\r\nnext\r\n",
     "",
     Stop::pause,
     {"one, two, three", "next"}},
    {"QuotedFieldKeepsLeadingBlanks", "\"   indented, kept\"\r\n", "", Stop::pause, {"   indented, kept"}},
    {"QuotedFieldThenComma", "\"quoted\" , after\r\n", "", Stop::pause, {"quoted", "after"}},
    {"CtrlZInTheMiddle", "first\r\nsecond\r\n\x1athird\r\nfourth\r\n", "", Stop::pause, {"first", "second"}},
    {"CtrlZInTheMiddleThenKey", "first\r\nsecond\r\n\x1athird\r\n", "x", Stop::menu, {}},
    {"CtrlZInsideALine", "fir\x1ast\r\n", "", Stop::pause, {"fir"}},
    {"LeadingBlanksAndTabsDropped",
     "   spaced\r\n\t\ttabbed\r\ntrailing   \r\n",
     "",
     Stop::pause,
     {"spaced", "tabbed", "trailing"}},
    {"EmptyAndBlankLines", "one\r\n\r\n     \r\ntwo\r\n", "", Stop::pause, {"one", "", "", "two"}},
    {"LastLineBlanksWithoutLineEnd", "one\r\ntwo\r\n     ", "", Stop::pause, {"one", "two"}},
    {"LastLineBlanksThenKey", "one\r\ntwo\r\n     ", "x", Stop::menu, {}},
    {"OnlyBlanks", "        ", "", Stop::menu, {}},
    {"BlanksBeforeCtrlZ",
     "one\r\n   \x1a"
     "after\r\n",
     "",
     Stop::pause,
     {"one"}},
    {"LineFeedAloneIsDropped", "ab\ncd\r\nef\r\n", "", Stop::pause, {"abcd", "ef"}},
    {"CarriageReturnAfterLineFeedIsDropped", "ab\n\rcd\r\n", "", Stop::pause, {"abcd"}},
    {"CarriageReturnAloneEndsTheLine", "ab\rcd\r\n", "", Stop::pause, {"ab", "cd"}},
    {"NulIsDropped", std::string("ab\0cd\r\n", 7), "", Stop::pause, {"abcd"}},
    // Lines longer than a row run on.
    {"Line200Characters",
     repeated('A', 200) + "\r\nafter\r\n",
     "",
     Stop::pause,
     {repeated('A', 80), repeated('A', 80), repeated('A', 40), "after"}},
    {"Line200AtPageEndScrollsTheTopAway", numbered_lines(22) + repeated('A', 200) + "\r\n", "", Stop::pause,
     long_line_page_end_rows()},
    {"Line80LeavesAnEmptyRow",
     repeated('B', 80) + "\r\nnext\r\n",
     "",
     Stop::pause,
     {repeated('B', 80), "", "next"}},
    {"Line300SplitsAt255",
     repeated('C', 300) + "\r\n",
     "",
     Stop::pause,
     {repeated('C', 80), repeated('C', 80), repeated('C', 80), repeated('C', 15), repeated('C', 45)}},
    // Character rules: codes shown as glyphs, codes the console acts on.
    {"ControlCodesShownAsGlyphs", glyph_codes() + "\r\n", "", Stop::pause, {glyph_codes()}},
    {"EscapeSequencesShownAsGlyphs",
     kEscSequences + "\r\nnext\r\n",
     "",
     Stop::pause,
     {kEscSequences, "next"}},
    {"BellBeepsWithoutMoving", "ring\x07ring\r\n", "", Stop::pause, {"ringring"}, 1},
    // Tones that would start more than half a second after the key that chose the file are dropped.
    {"TwentyBellsSoundHalfASecond", "ring" + repeated('\x07', 20) + "\r\n", "", Stop::pause, {"ring"}, 3},
    {"TabToNextStop", "a\tb\tc\r\n", "", Stop::pause, {"a       b       c"}},
    {"FormFeedClearsTheScreen", "first\r\nsec\x0cond\r\nthird\r\n", "", Stop::pause, {"ond", "third"}},
    {"Code28MovesRight",
     "ab\x1c\x1c"
     "cd\r\n",
     "",
     Stop::pause,
     {"ab  cd"}},
    {"Code29MovesLeft", "abc\x1d\x1dX\r\n", "", Stop::pause, {"aXc"}},
    {"Code29AtColumnOneGoesUpARow", "top\r\n\x1dX\r\n", "", Stop::pause, {"top" + repeated(' ', 76) + "X"}},
};

class CatalogView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CatalogView, ScreenWhereTheRunStops) {
  const ViewCase& c = GetParam();
  // The case name goes into the folder name, which keeps the files of different cases apart.
  const auto dir = catalog_dir(std::string("view-") + c.name, {{"PS&D.cat", c.content}});
  const RunResult r = run_tarvo(catalog_keys("1" + c.keys_after), dir);
  // A run that ended instead of waiting for a key has no screen worth comparing, so the test stops
  // here and prints the bottom rows, where an error report would appear.
  ASSERT_TRUE(r.script_ran_out) << "exit status " << r.exit_status << ": " << r.row(22) << " / " << r.row(23)
                                << " / " << r.row(24);
  EXPECT_EQ(r.beeps(), c.beeps);
  // The menu has replaced the page by now, so there are no file rows left to compare.
  if (c.stop == Stop::menu) {
    EXPECT_TRUE(at_catalog_menu(r)) << r.row(1) << " / " << r.row(24);
    return;
  }
  EXPECT_TRUE(at_pause(r)) << r.row(24);
  // Goes through all 23 rows, not just the listed ones, so leftover text from an earlier page
  // fails the case.
  for (int row = 1; row <= 23; ++row) {
    const std::size_t i = static_cast<std::size_t>(row - 1);
    const std::string expected = i < c.rows.size() ? c.rows[i] : "";
    // row() gives text without the blanks at its end, so this cannot tell "trailing   " from
    // "trailing".
    EXPECT_EQ(r.row(row), expected) << "row " << row;
  }
  EXPECT_EQ(r.row(25), "");
}

INSTANTIATE_TEST_SUITE_P(Files, CatalogView, ::testing::ValuesIn(kViewCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(CatalogPause, EscapeAtAnyPauseReturnsToTheMenu) {
  const auto dir = catalog_dir("esc-any-pause", {{"PS&D.cat", numbered_lines(501)}});
  // The 500 lines shown make 22 pauses, the last after a page of 17. Each round answers the
  // earlier pauses with x and the chosen one with ESC; the first round needs no x at all.
  for (int pause = 1; pause <= 22; ++pause) {
    SCOPED_TRACE(std::string("pause ").append(std::to_string(pause)));
    const RunResult r =
        run_tarvo(catalog_keys(std::string("1").append(repeated('x', pause - 1)).append("\x1b")), dir);
    EXPECT_TRUE(at_catalog_menu(r));
  }
}

TEST(CatalogPause, EscapeClosesTheFileAndTheNextViewStartsAtItsTop) {
  const auto dir = catalog_dir("esc-reopen", {{"PS&D.cat", numbered_lines(60)}});
  const RunResult r = run_tarvo(catalog_keys("1x\x1b"
                                             "1"),
                                dir);
  EXPECT_TRUE(at_pause(r));
  EXPECT_EQ(r.row(1), "line 1");
  EXPECT_EQ(r.row(23), "line 23");
}

TEST(CatalogPause, AnArrowKeyAnswersOnePause) {
  const auto dir = catalog_dir("arrow-pause", {{"PS&D.cat", numbered_lines(47)}});
  KeyScript s = catalog_keys("1");
  s.key(keys::left);
  const RunResult second = run_tarvo(s, dir);
  EXPECT_TRUE(at_pause(second));
  EXPECT_EQ(second.row(1), "line 24");
  EXPECT_EQ(second.beeps(), 0);

  s.key(keys::down);
  // The script still holds the earlier keys, so this run starts the program again and passes both
  // pauses.
  const RunResult third = run_tarvo(s, dir);
  EXPECT_TRUE(at_pause(third));
  EXPECT_EQ(third.row(1), "line 47");
}

TEST(CatalogPause, ColoursOfLinesPromptAndNextPage) {
  const auto dir = catalog_dir("pause-colours", {{"PS&D.cat", numbered_lines(30)}});
  const RunResult first = run_tarvo(catalog_keys("1"), dir);
  ASSERT_TRUE(at_pause(first));
  for (int row = 1; row <= 23; ++row) {
    EXPECT_TRUE(cells_coloured(first, row, 1, 80, kTextFg, kBackground)) << "row " << row;
  }
  EXPECT_TRUE(cells_coloured(first, 24, 1, 9, kTextFg, kBackground));
  // The prompt fills columns 10 to 59, its trailing blank included; the cells on either side must
  // keep the text colours.
  EXPECT_TRUE(cells_coloured(first, 24, 10, 50, kHighlightFg, kHighlightBg));
  EXPECT_TRUE(cells_coloured(first, 24, 60, 21, kTextFg, kBackground));
  EXPECT_TRUE(cells_coloured(first, 25, 1, 80, kTextFg, kBackground));
  EXPECT_EQ(first.fg, kHighlightFg);  // the key is read in the highlight colours
  EXPECT_EQ(first.bg, kHighlightBg);

  const RunResult second = run_tarvo(catalog_keys("1x"), dir);
  ASSERT_TRUE(at_pause(second));
  EXPECT_EQ(second.row(1), "line 24");
  EXPECT_EQ(second.row(7), "line 30");
  for (int row = 1; row <= 23; ++row) {
    EXPECT_TRUE(cells_coloured(second, row, 1, 80, kTextFg, kBackground)) << "row " << row;
  }

  const RunResult menu = run_tarvo(catalog_keys("1xx"), dir);
  ASSERT_TRUE(at_catalog_menu(menu));
  EXPECT_EQ(menu.fg, kTextFg);
  EXPECT_EQ(menu.bg, kBackground);
}

TEST(CatalogPause, EmptyFileLeavesNoPauseAndNoKeyIsEaten) {
  // The key after choosing an empty file reaches the menu, not a pause.
  const auto dir = catalog_dir("empty-then-key", {{"PS&D.cat", ""}, {"INSTR.cat", "instrumentation\r\n"}});
  // If the empty file did pause, it would take the 2 and the run would stop at the menu instead of
  // showing the second file.
  const RunResult r = run_tarvo(catalog_keys("12"), dir);
  EXPECT_TRUE(at_pause(r));
  EXPECT_EQ(r.row(1), "instrumentation");
}

}  // namespace
}  // namespace tarvo::testing
