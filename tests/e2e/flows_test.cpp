// The program in a real terminal: the screens reached through the menus, their
// texts, glyphs and colours as the terminal shows them.

#include <gtest/gtest.h>

#include "tests/e2e/pane_session.h"

namespace tarvo::e2e {
namespace {

// Stops the private tmux server when the test program ends (every e2e test's:
// they are one program).
class TmuxServerEnvironment : public ::testing::Environment {
 public:
  // GoogleTest calls this once, after the last test has run, so the tests can share one server
  // instead of each starting its own.
  void TearDown() override { stop_tmux_server(); }
};
// The initialiser is there for its side effect: it registers the environment before main() runs.
// GoogleTest owns the object and deletes it, so nothing here may do so. The pointer itself is not
// used again, hence maybe_unused.
[[maybe_unused]] auto* const tmux_environment =
    ::testing::AddGlobalTestEnvironment(new TmuxServerEnvironment);

// The shipped colour file: light grey text on blue, highlights black on light
// grey, yellow titles, light cyan menus.
constexpr int text_fg = 7, back = 1, hi_fg = 0, hi_bg = 7, title_fg = 14, menu_fg = 11;

// One walk through the program: the keys of each step and what must show after them. The walk is
// repeated on each terminal in terms.
struct FlowCase {
  const char* name;
  std::vector<TermSetup> terms;
  // Where a case supplies TARVO.DAT, its seven numbers line up with the expected colours in this
  // order: text, background, one that no expectation here covers, highlight background, highlight
  // text, titles, menus. So 15, 4, 0, 2, 14, 9.5, 13 gives highlights of 14 on 2, titles of 10 on
  // 4 and menus of 13 on 4. The highlight background comes before its text colour, the reverse of
  // the order in an Expect.
  Folder folder;
  std::vector<Step> steps;  // after the opening screens unless with_opening is false
  // False for the blinking case, which checks the opening screens itself and so must not have them
  // passed beforehand.
  bool with_opening = true;
};

// The conversion menu as full entry draws it, ACCELERATION highlighted.
std::vector<Expect> conversion_menu_texts() {
  // Each entry is a row, a column and a text, with foreground and background added where the
  // colours matter. Rows and columns count from 1. The grid line on row 4 has blanks between its
  // bars, so an amount left in that row by an earlier conversion would fail the check. ENERGY in
  // the text colours beside the highlighted ACCELERATION shows that the highlight covers its own
  // entry only.
  return {
      {1, 24, "TARVO ENGINEERING SOFTWARE"},
      {2, 29, "CONVERSION MENU"},
      {3, 1, grid_line("┌", "┬", "┐", "─"), title_fg, back},
      {4, 1, grid_line("│", "│", "│", " ")},
      {7, 1, grid_line("├", "┼", "┤", "─"), title_fg, back},
      {15, 1, grid_line("├", "┼", "┤", "─")},
      {19, 1, grid_line("└", "┴", "┘", "─"), title_fg, back},
      {5, 3, "ACCELERATION", hi_fg, hi_bg},
      {5, 20, "ENERGY", text_fg, back},
      {9, 37, "TEMPERATURE"},
      {10, 54, "U. S. dry"},
      {14, 3, "mass"},
      {17, 54, "WEIGHT"},
      {18, 54, "avoirdupois"},
      {24, 2, "Make selection with arrow keys then hit a return.", hi_fg, hi_bg},
      {24, 60, "Exit with (Esc) key.", hi_fg, hi_bg},
  };
}

// The shared first step of the five conversion flows. Each of them therefore checks the full menu
// before it moves the highlight, and its arrow keys can count from ACCELERATION.
Step into_conversion_menu() { return {"1", conversion_menu_texts()}; }

// Makes n numbered lines with CR LF ends. The number is padded to two digits, so up to 99 the
// lines are equally long and none is the beginning of another. With 30 lines the first catalog
// page shows 01 to 23, and the second shows 24 to 30 on rows 1 to 7 with row 8 blank.
std::string catalog_lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    // A two-digit line takes 17 characters and the terminating zero; even a ten-digit number would
    // need only 26 of the 32 bytes.
    char line[32];
    std::snprintf(line, sizeof line, "Catalog line %02d\r\n", i);
    s += line;
  }
  return s;
}

// Covers columns 5 to 73 of the prompt row, to show that both the prompt and the typed amount are
// gone after a conversion. The parentheses matter: with braces this would be a string of two
// characters, the first with the code 69.
const std::string blank_prompt_row(69, ' ');

// Built once and kept until exit, because FlowParam points into it. In the conversion flows an
// amount stands two rows above the name of its unit: g (standard) is on row 10, column 37, and its
// amount on row 8, column 37. The amounts are written with a space on both sides, so " 2 " cannot
// match the start of a longer number such as " 202.65 ".
const std::vector<FlowCase>& flow_cases() {
  // The amounts can be checked by hand. One g is 32.17398 ft/sec2, and times 3600 that is 115826.3
  // in the next column. Two short tons are 4000 pounds, or 64000 ounces, or 2.8E+07 grains at 7000
  // to the pound. 0 psi (gauge) is 14.696 absolute, and 32 Fahrenheit is 32 + 459.67 = 491.67
  // Rankine. Some arrow keys are chosen to wrap round: Up and Left from ACCELERATION, at the top
  // left, reach WEIGHT at the bottom right, and Up from psi (gauge) reaches atm at the foot of its
  // column.
  static const std::vector<FlowCase> cases = {
      {"OpeningKeysThenMainMenu",
       {term_80x25, term_80x25_xterm, term_80x24, term_80x24_xterm, term_100x30, term_100x30_xterm},
       {},
       {}},
      {"AccelerationFromStandardGravity",
       {term_80x25, term_100x30_xterm},
       {},
       {into_conversion_menu(),
        {"<Enter>",
         {{2, 23, "ACCLERATION     velocity/time"},
          {6, 3, "ft/sec2", hi_fg, hi_bg},
          {6, 37, "cm/sec2", text_fg, back},
          {18, 20, "km/hr-sec"},
          {3, 1, grid_line("┌", "┬", "┐", "─")}}},
        {"<Down> <Right> <Right>",
         {{10, 37, "g (standard)", hi_fg, hi_bg}, {6, 3, "ft/sec2", text_fg, back}}},
        {"<Enter>", {{21, 5, "Enter the amount of units in g (standard) =>> "}}},
        {"1 <Enter>",
         {{4, 3, " 32.17398 ", menu_fg, back},
          {4, 20, " 115826.3 "},
          {4, 37, " 980.665 "},
          {8, 3, " 9.80665 "},
          {8, 20, " 35303.97 "},
          {8, 37, " 1 ", menu_fg, back},
          {12, 20, " 21.9368 "},
          {16, 3, " 588.399 "},
          {21, 5, blank_prompt_row},
          {10, 37, "g (standard)", hi_fg, hi_bg}}}}},
      {"LengthFromFeet",
       {term_80x25, term_80x24_xterm},
       {},
       {into_conversion_menu(),
        {"<Right> <Down> <Down>", {{13, 20, "LENGTH", hi_fg, hi_bg}, {5, 3, "ACCELERATION", text_fg, back}}},
        {"<Enter>", {{2, 33, "LENGTH"}, {6, 3, "in", hi_fg, hi_bg}, {10, 37, "mi (U. S. stat)"}}},
        {"<Down>", {{10, 3, "ft", hi_fg, hi_bg}}},
        {"<Enter>", {{21, 5, "Enter amount of units in ft =>> "}}},
        {"1 <Enter>",
         {{4, 3, " 12 "},
          {4, 20, " 304.801 "},
          {4, 37, " 304801 "},
          {4, 54, " 3.04801E+09 "},
          {8, 20, " 30.4801 "},
          {8, 37, " 1.89394E-04 "},
          {12, 20, " 3.04801E-04 "},
          {16, 3, " .304801 "},
          {21, 5, blank_prompt_row}}}}},
      {"WeightFromShortTonsAndBack",
       {term_80x25, term_100x30},
       {},
       {into_conversion_menu(),
        {"<Up> <Left>", {{17, 54, "WEIGHT", hi_fg, hi_bg}}},
        {"<Enter>", {{2, 27, "WEIGHT   avoirdupois"}, {6, 3, "short ton", hi_fg, hi_bg}, {14, 20, "g"}}},
        {"<Enter>", {{21, 5, "Enter amount of units in short ton =>> "}}},
        {"2 <Enter>",
         {{4, 3, " 2 "}, {8, 3, " 4000 "}, {12, 3, " 64000 "}, {16, 3, " 2.8E+07 "}, {16, 20, " 1024000 "}}},
        {"<Escape>", {{2, 29, "CONVERSION MENU"}, {5, 3, "ACCELERATION", hi_fg, hi_bg}, {4, 3, "  "}}},
        {"<Escape>", main_menu_texts()}}},
      {"PressureFromAtmospheres",
       {term_80x25, term_80x25_xterm},
       {},
       {into_conversion_menu(),
        {"<Right> <Right>", {{5, 37, "PRESSURE", hi_fg, hi_bg}}},
        {"<Enter>",
         {{2, 26, "PRESSURE    force/area"},
          {6, 3, "psi (gauge)", hi_fg, hi_bg},
          {14, 20, "ft water (60°F)"},
          {14, 37, "in water (60°F)"},
          {18, 37, "in Hg (32°F)"}}},
        {"<Up>", {{18, 3, "atm", hi_fg, hi_bg}}},
        {"<Enter>", {{21, 5, "Enter the amount of units in atm =>> "}}},
        {"2 <Enter>",
         {{4, 3, " 14.696 "}, {8, 3, " 29.392 "}, {4, 20, " 1520 "}, {12, 3, " 202.65 "}, {16, 3, " 2 "}}},
        // psi (gauge) is typed in as itself and shows as typed.
        {"<Down>", {{6, 3, "psi (gauge)", hi_fg, hi_bg}}},
        {"<Enter>", {{21, 5, "Enter the amount of units in psi (gauge) =>> "}}},
        {"0 <Enter>",
         {{4, 3, " 0 "}, {8, 3, " 14.696 "}, {12, 3, " 101.325 "}, {16, 3, " 1 "}, {4, 20, " 760 "}}}}},
      {"TemperatureFromFahrenheitAndCentigrade",
       {term_80x25, term_100x30_xterm},
       {},
       {into_conversion_menu(),
        {"<Right> <Right> <Down>", {{9, 37, "TEMPERATURE", hi_fg, hi_bg}}},
        {"<Enter>",
         {{2, 31, "TEMPERATURE"},
          {6, 3, "Fahrenheit", hi_fg, hi_bg},
          {10, 3, "Centigrade", text_fg, back},
          {14, 3, "Rankine"},
          {18, 3, "Kelvin"}}},
        {"<Enter>", {{21, 5, "Enter amount of units in Fahrenheit =>> "}}},
        {"32 <Enter>",
         // No colour is set for these results: they show in the text colours.
         {{4, 3, " 32 ", text_fg, back},
          {8, 3, " 0 "},
          {12, 3, " 491.67 "},
          {16, 3, " 273.15 ", text_fg, back}}},
        {"<Down>", {{10, 3, "Centigrade", hi_fg, hi_bg}}},
        {"<Enter>", {{21, 5, "Enter amount of units in Centigrade =>> "}}},
        {"100 <Enter>", {{4, 3, " 212 "}, {8, 3, " 100 "}, {12, 3, " 671.67 "}, {16, 3, " 373.15 "}}}}},
      {"CatalogPageThenEscape",
       {term_80x25, term_80x24_xterm, term_100x30},
       {true, {{"PS&D.cat", catalog_lines(30)}}},
       {{"2",
         {{2, 23, "TARVO/QUILLBARROW   Engineering Software"},
          {3, 24, "A Division of Quillbarrow Book Company."},
          {5, 3, repeat("═", 76), title_fg, back},
          {6, 3, repeat("█", 76), title_fg, back},
          {20, 3, repeat("█", 76)},
          {21, 3, repeat("═", 76)},
          {9, 10, "1. Process Simulation and Design    6. Mathematics and Statistics", menu_fg, back},
          {17, 10, "5. Petroleum Economics and Exploration       D - for Dealers "},
          {23, 1, "Enter an option number for program descriptions or an <ESC> to exit =>> ", text_fg,
           back}}},
        {"1",
         {{1, 1, "Catalog line 01", text_fg, back},
          {23, 1, "Catalog line 23"},
          {24, 10, "Press any key to continue or an <ESC> to exit =>> ", hi_fg, hi_bg}}},
        {"<Space>", {{1, 1, "Catalog line 24"}, {7, 1, "Catalog line 30"}, {8, 1, "               "}}},
        {"<Escape>", {{9, 10, "1. Process Simulation and Design"}, {23, 1, "Enter an option number"}}},
        {"<Escape>", main_menu_texts()}}},
      {"ShippedDealersFile",
       {term_80x25},
       {},
       {{"2", {{23, 1, "Enter an option number for program descriptions or an <ESC> to exit =>> "}}},
        {"d", {{24, 10, "Press any key to continue or an <ESC> to exit =>> "}}},
        {"<Escape>", {{17, 55, "D - for Dealers"}, {23, 1, "Enter an option number"}}}}},
      {"CategoryPages",
       {term_80x25, term_80x24_xterm},
       {},
       {{"3",
         {{1, 26, "PROGRAM CATEGORIES", title_fg, back},
          {3, 1, "PROCESS SIMULATION AND DESIGN", menu_fg, back},
          {4, 1, "Programs in this area are used in the basic design and evaluation of", text_fg, back},
          {14, 1, "PIPING DESIGN AND ANALYSIS"},
          {23, 20, "Hit any key to continue =>> "}}},
        {"<Escape>",
         {{1, 26, "PROGRAM CATEGORIES, (cont')"},
          {3, 1, "MATHEMATICS AND STATISTICS", menu_fg, back},
          {8, 1, "PETROLEUM EXPLORATION"},
          {14, 1, "PETROLEUM ECONOMICS"}}},
        {"<Down>",
         {{3, 1, "RELIABILITY & RISK ANALYSIS"},
          {9, 1, "Aerospace industries."},
          {11, 1, "INDUSTRIAL ENGINEERING"}}},
        {"x", main_menu_texts()}}},
      // The colours of the main menu as the terminal shows them.
      {"MainMenuColoursShippedScheme",
       {term_80x25, term_80x25_xterm, term_100x30_xterm},
       {},
       {{"",
         {{2, 20, "TARVO/QUILLBARROW", title_fg, back},
          {3, 19, "A Division", title_fg, back},
          {8, 25, "1. Unit Conversion Package", menu_fg, back},
          {22, 25, "Select either 1, 2 or 3", hi_fg, hi_bg},
          {24, 25, "Exit with the <ESC> key.", hi_fg, hi_bg}}}}},
      {"MainMenuColoursRedScheme",
       {term_80x25, term_80x24_xterm},
       // White on red text, yellow on green highlights, 9.5 rounds to light green titles,
       // light magenta menus.
       {false, {{"TARVO.DAT", "15\r\n4\r\n0\r\n2\r\n14\r\n9.5\r\n13\r\n"}}},
       {{"",
         {{2, 20, "TARVO/QUILLBARROW", 10, 4},
          {10, 25, "2. TARVO/Quillbarrow Catalog", 13, 4},
          {22, 25, "Select either 1, 2 or 3", 14, 2}}}}},
      {"BlinkingTextColours",
       {term_80x25, term_80x25_xterm},
       // A text foreground of 23 is light grey, blinking.
       {false, {{"TARVO.DAT", "23,1,1,7,0,14,11\r\n"}}},
       {{"", {{21, 20, "Hit any key to continue =>> ", menu_fg, back, 0}}},
        {"x", {{23, 20, "Hit any key to continue =>> ", 7, back, 1}, {3, 1, "Catalog", menu_fg, back, 0}}}},
       false},
  };
  return cases;
}

// A pointer to the table's row rather than a copy of its steps, together with the one terminal
// this test runs on.
struct FlowParam {
  const FlowCase* c;
  TermSetup term;
};

// Names the case and terminal in GoogleTest's messages; it has to stay in the namespace of
// FlowParam to be found.
void PrintTo(const FlowParam& p, std::ostream* os) { *os << p.c->name << " on " << term_name(p.term); }

// Pairs each case with each of its terminals, so a terminal added to a row above becomes a test of
// its own. The opening case alone gives 6 of the 29 tests.
std::vector<FlowParam> flow_params() {
  std::vector<FlowParam> params;
  // Taken by reference, so that &c is the address of the row in the static table and not of a loop
  // variable.
  for (const auto& c : flow_cases())
    for (const auto& t : c.terms) params.push_back({&c, t});
  return params;
}

class Flow : public ::testing::TestWithParam<FlowParam> {};

// Runs all the steps in one session, so each step starts from the screen the one before it left. A
// case with no steps of its own still checks the opening screens.
TEST_P(Flow, ShowsEachScreen) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  const FlowCase& c = *GetParam().c;
  PaneSession session(GetParam().term, c.folder, c.name);
  // The opening steps must come first, since the table's steps take the main menu as their
  // starting point.
  std::vector<Step> steps = c.with_opening ? opening_steps() + c.steps : c.steps;
  std::string why;
  EXPECT_TRUE(session.steps(steps, &why)) << why;
}

// Test names join the case and the terminal, so a case name may be used only once in the table and
// must be made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RealTerminal, Flow, ::testing::ValuesIn(flow_params()),
                         [](const ::testing::TestParamInfo<FlowParam>& param_info) {
                           return std::string(param_info.param.c->name) + "_" +
                                  term_name(param_info.param.term);
                         });

}  // namespace
}  // namespace tarvo::e2e

namespace tarvo::e2e {
namespace {

// A terminal too small for the screen: the program waits for it to grow, then
// shows its screen; a later resize redraws the screen where it now belongs.
TEST(TerminalSize, WaitsForRoomAndRedrawsAfterAResize) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  // 60 columns by 20 rows is too small in both directions for a screen that needs column 76 and
  // beyond and row 24.
  PaneSession session({60, 20, "tmux-256color", false}, {}, "small");
  TmuxPane& pane = session.pane();
  PaneScreen shown;
  // Waits until any row holds text, whatever its wording, and keeps that screen for the check that
  // follows and its message.
  ASSERT_TRUE(pane.wait_for([&](const PaneScreen& s) {
    shown = s;
    for (std::size_t r = 0; r < s.rows.size(); ++r)
      if (!s.line(static_cast<int>(r)).empty()) return true;
    return false;
  })) << "nothing shows on a terminal of 60x20";
  // On the opening screen this text takes columns 29 to 48 of row 11, which would fit even in
  // 60x20. A program that drew without waiting for room would therefore show it here.
  EXPECT_FALSE(shown.contains("Engineering Software")) << "the screen is drawn cut off:\n" << shown.dump();

  session.resize(80, 25);
  std::string why;
  ASSERT_TRUE(session.steps(opening_steps(), &why)) << why;
  // The screen keeps its 80x25 size and is placed in the middle: (100 - 80) / 2 = 10 columns in
  // and, rounded down, (30 - 25) / 2 = 2 rows down. The expected texts stay in the program's own
  // rows and columns.
  session.resize(100, 30);
  ASSERT_TRUE(session.step({"", main_menu_texts()}, &why)) << why;
  // One row fewer than the 25 used before. The menu key that follows shows that the program still
  // takes keys after shrinking, as well as drawing in the right place.
  session.resize(80, 24);
  ASSERT_TRUE(session.step({"1", {{2, 29, "CONVERSION MENU"}, {5, 3, "ACCELERATION"}}}, &why)) << why;
}

}  // namespace
}  // namespace tarvo::e2e
