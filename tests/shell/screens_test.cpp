// The shell's screens as the real program shows them: start-up, the three
// opening screens, the main menu and the farewell screen, every cell checked.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/headless_terminal.h"
#include "shell/texts.h"
#include "tests/shell/screen_check.h"
#include "tests/support/run_program.h"

namespace tarvo::testing {
namespace {

// The trailing blank counts: 28 characters from column 20 leave the print position at column 48,
// as the table of screens expects.
const std::string kPause = "Hit any key to continue =>> ";

std::vector<Placed> logo_screen() {
  std::vector<Placed> s;
  // Each logo row is reached with tab_to, whose blanks are written too.
  for (int i = 0; i < 7; ++i) {
    // The eight blanks are placed in the title colours because screen_matches compares the
    // foreground of placed cells only; for any other blank it checks just the background.
    s.push_back({3 + i, 1, std::string(8, ' ') + texts::block_letters(texts::logo_pattern[i]), kTitle});
  }
  s.push_back({11, 1, "                            Engineering Software    ", kTitle});
  s.push_back({13, 1, "                This software package is not copy-protected ", kMenu});
  s.push_back({14, 1, "               We encourage you to make copies of this program", kMenu});
  s.push_back({15, 1, "               to distribute to your friends and colleagues.", kMenu});
  s.push_back({21, 20, kPause, kMenu});
  return s;
}

std::vector<Placed> version_screen() {
  std::vector<Placed> s;
  s.push_back({3, 1, "Catalog & Unit Conversion   Version 2.0", kMenu});
  // These blanks are listed so that their text foreground is checked too.
  s.push_back({4, 1, "    ", kText});
  int row = 5;
  // The disclaimer's lines follow one another from row 5, so the row is counted on by the loop and
  // changes with the number of lines.
  for (auto line : texts::disclaimer) s.push_back({row++, 1, std::string(line), kText});
  s.push_back({23, 20, kPause, kText});
  return s;
}

std::vector<Placed> support_screen() {
  std::vector<Placed> s;
  s.push_back({2, 1, "TECHNICAL POWER AND SUPPORT", kMenu});
  // The starting row of each paragraph, by its index in support_paragraphs; the lines of a
  // paragraph then run on without gaps.
  const int first_rows[] = {4, 8, 13, 16};
  for (int p = 0; p < 4; ++p) {
    int row = first_rows[p];
    for (auto line : texts::support_paragraphs[p]) s.push_back({row++, 1, std::string(line), kText});
  }
  s.push_back({23, 20, kPause, kText});
  return s;
}

std::vector<Placed> main_menu_screen() {
  return {
      {2, 10, "          TARVO/QUILLBARROW   Engineering Software ", kTitle},
      {3, 10, "         A Division of the Quillbarrow Book Company .", kTitle},
      {8, 25, "1. Unit Conversion Package ", kMenu},
      {10, 25, "2. TARVO/Quillbarrow Catalog", kMenu},
      {12, 25, "3. Program Categories", kMenu},
      {22, 25, "Select either 1, 2 or 3", kHighlight},
      {24, 25, "Exit with the <ESC> key.", kHighlight},
  };
}

std::vector<Placed> exit_screen_texts() {
  // Fixed colours, 7 on 0, rather than kText: this screen must look the same under every colour
  // file.
  constexpr CellColours plain{7, 0};
  std::vector<Placed> s = {
      {5, 10, "Thank you for using a TARVO product.", plain},
      {6, 10, std::string(36, '\xDB'), plain},
      {8, 10, "This software package is not copy-protected ", plain},
      {9, 10, "We encourage you to make copies of this program", plain},
      {10, 10, "to distribute to your friends and colleagues.", plain},
      {13, 10, "If you would like more information on any ", plain},
      {14, 10, "TARVO product, please contact us at: ", plain},
  };
  int row = 16;
  for (const auto& c : texts::contact_block) s.push_back({row++, 10, texts::contact_text(c), plain});
  return s;
}

struct ScreenCase {
  const char* name;
  std::string keys;  // typed from the start of the program
  // A function and not a finished list, so the texts are put together when the test runs and not
  // while the table below is being initialised.
  std::function<std::vector<Placed>()> texts;
  int background;
  int print_row, print_col;
  int border;
  int exit_status;  // -1: the program is still waiting for a key
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// The keys decide how far the program gets: each blank answers one opening pause, and the ESC
// after three of them leaves the main menu. Only that last case ends the program and so expects an
// exit status of 0.
const ScreenCase kScreens[] = {
    {"Logo", "", logo_screen, kSchemeBackground, 21, 48, kBorder, -1},
    {"VersionAndDisclaimer", " ", version_screen, kSchemeBackground, 23, 48, kBorder, -1},
    {"Support", "  ", support_screen, kSchemeBackground, 23, 48, kBorder, -1},
    {"MainMenu", "   ", main_menu_screen, kSchemeBackground, 24, 49, kBorder, -1},
    {"ExitScreen", "   \x1b", exit_screen_texts, 0, 23, 1, 0, 0},
};

class ShellScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ShellScreen, DrawnExactlyInItsColours) {
  const ScreenCase& c = GetParam();
  KeyScript script;
  script.type(c.keys);
  const RunResult r = run_tarvo(script, scheme_dir());
  EXPECT_EQ(r.exit_status, c.exit_status);
  // The two results must agree: a waiting program has used up its script, an ended one has not
  // asked for more.
  EXPECT_EQ(r.script_ran_out, c.exit_status == -1);
  EXPECT_TRUE(screen_matches(r.screen, c.texts(), c.background));
  EXPECT_EQ(r.print_row, c.print_row);
  EXPECT_EQ(r.print_col, c.print_col);
  EXPECT_EQ(r.border, c.border);
  EXPECT_EQ(r.screen.border, c.border);
  EXPECT_EQ(r.beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Flow, ShellScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The colours in force while a screen waits for its key.
TEST(ShellScreen, WaitsInTheColoursOfItsPause) {
  // The logo screen draws its prompt in the menu colours and waits in them. The main menu draws
  // its prompts highlighted but waits in the text colours, so they must be set back after the last
  // prompt.
  const struct {
    const char* keys;
    CellColours colours;
  } cases[] = {{"", kMenu}, {" ", kText}, {"  ", kText}, {"   ", kText}};
  for (const auto& c : cases) {
    // PrintToString puts the keys in quotes, so cases that differ only in their number of blanks
    // can be told apart.
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    KeyScript script;
    script.type(c.keys);
    const RunResult r = run_tarvo(script, scheme_dir());
    EXPECT_EQ(r.fg, c.colours.fg);
    EXPECT_EQ(r.bg, c.colours.bg);
    EXPECT_EQ(r.border, kBorder);
  }
}

// Any key answers an opening pause, ESC and extended keys included; an
// extended key answers one pause, not two.
TEST(OpeningScreens, ExactlyThreeKeysOfAnyKindReachTheMainMenu) {
  // The reference run uses blanks; the other keys must lead to exactly the same cells.
  const RunResult menu = run_tarvo(KeyScript().type("   "), scheme_dir());
  const struct {
    const char* name;
    KeyScript script;
  } cases[] = {
      {"escapes", KeyScript().type("\x1b\x1b\x1b")},
      {"arrows", KeyScript().key(keys::up).key(keys::left).key(keys::f1)},
      {"mixed", KeyScript().key(keys::enter).key(keys::down).type("3")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = run_tarvo(c.script, scheme_dir());
    EXPECT_TRUE(r.script_ran_out);
    EXPECT_TRUE(r.screen.cells == menu.screen.cells);
    // A key counted twice would leave later ones over for the main menu, where an arrow beeps. In
    // the mixed case the 3 must be used up by the third pause and not open the category pages.
    EXPECT_EQ(r.beeps(), 0);
  }
  // Two arrows leave the program on the support screen.
  const RunResult two = run_tarvo(KeyScript().key(keys::up, 2), scheme_dir());
  // Two keys pass the logo and version screens. If each arrow counted as two, the program would
  // already be at the main menu.
  EXPECT_EQ(two.row(2), "TECHNICAL POWER AND SUPPORT");
}

// The farewell screen ignores the colour file entirely.
TEST(ExitScreen, SameWhateverTheColourFileSays) {
  // The files differ in their separators as well as their values: line ends, commas and blanks,
  // with numbers above 15 and fractions among them.
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"shipped", "7\r\n1\r\n1\r\n7\r\n0\r\n14\r\n11\r\n"},
      {"bright", "31,15,15,15,31,31,31"},
      {"fractions", "6.5 2.5 9.4 4.5 3 12.6 13.4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyScript script;
    script.type("   \x1b");
    // The case's name is part of the folder's name, so each colour file gets a folder of its own.
    const RunResult r = run_tarvo(script, colour_dir(std::string("exit-") + c.name, c.file));
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_FALSE(r.script_ran_out);
    EXPECT_TRUE(screen_matches(r.screen, exit_screen_texts(), 0));
    EXPECT_EQ(r.fg, 7);
    EXPECT_EQ(r.bg, 0);
    EXPECT_EQ(r.border, 0);
    EXPECT_EQ(r.screen.border, 0);
    EXPECT_EQ(r.print_row, 23);
    EXPECT_TRUE(r.screen.cursor_shown);
  }
}

// The farewell screen reads no key: keys typed after ESC are never read.
TEST(ExitScreen, EndsWithoutReadingAKey) {
  // The literal is split because the digits would otherwise be read as part of the hex escape.
  const RunResult r = run_tarvo(KeyScript().type("   \x1b"
                                                 "123"),
                                scheme_dir());
  EXPECT_EQ(r.exit_status, 0);
  // Three keys are still unread, yet the program has ended; had it waited for keys, it would have
  // used them up first.
  EXPECT_FALSE(r.script_ran_out);
  EXPECT_EQ(r.row(5), "         Thank you for using a TARVO product.");
}

// The shipped colour file starts the program in its colours.
TEST(ShippedColourFile, GivesGreyOnBlueWithYellowTitlesAndCyanMenus) {
  const RunResult r = run_tarvo(KeyScript().type("   "), data_dir());
  EXPECT_TRUE(r.script_ran_out);
  // The title line is placed at column 10 and begins with ten blanks, so its first letter, T, is
  // at column 20.
  const ScreenCell& title = r.screen.at(2, 20);
  const ScreenCell& choice = r.screen.at(8, 25);
  const ScreenCell& prompt = r.screen.at(22, 25);
  // No text of the main menu lies between rows 12 and 22, so this cell shows the plain background.
  const ScreenCell& blank = r.screen.at(15, 40);
  EXPECT_EQ(title.char_code, 'T');
  EXPECT_EQ(title.fg, 14);
  EXPECT_EQ(title.bg, 1);
  EXPECT_EQ(choice.fg, 11);
  EXPECT_EQ(prompt.fg, 0);
  EXPECT_EQ(prompt.bg, 7);
  EXPECT_EQ(blank.bg, 1);
  EXPECT_EQ(r.border, 1);
  EXPECT_EQ(r.fg, 7);
}

}  // namespace
}  // namespace tarvo::testing
