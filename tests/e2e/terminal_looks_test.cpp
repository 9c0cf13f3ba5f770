// The PC look in terminals that can show more, or less, than 16 colours and
// UTF-8: the exact palette on a 24-bit colour terminal, no colour at all under
// NO_COLOR with every highlight still visible, and the alternate character set
// for line drawing in a locale that is not UTF-8.

#include <gtest/gtest.h>

#include "tests/e2e/pane_session.h"

namespace tarvo::e2e {
namespace {

// The program started with more in its environment ("NAME=value").
Launch with_env(std::vector<std::string> env) {
  Launch launch;
  launch.env = std::move(env);
  return launch;
}

// Number of glyphs (not bytes) in a UTF-8 text.
int glyphs_in(const std::string& s) {
  return static_cast<int>(std::count_if(
      s.begin(), s.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

// The cells of a text of the program's screen (1-based), as the pane shows them.
std::vector<PaneCell> cells_of(const PaneScreen& screen, int origin_row, int origin_col, const Expect& e) {
  std::vector<PaneCell> out;
  for (int i = 0; i < glyphs_in(e.text); ++i) {
    const PaneCell* c = screen.cell(origin_row + e.row - 1, origin_col + e.col - 1 + i);
    out.push_back(c ? *c : PaneCell{});
  }
  return out;
}

// A colour file and the colours it gives the main menu's title, a menu line,
// the highlighted prompt and the margin (the border), as PC numbers.
struct PaletteCase {
  const char* name;
  const char* colour_file;  // text, background, border, highlight bg, highlight fg, titles, menus
  int back, border, hi_bg, hi_fg, title_fg, menu_fg;
};

// Together they give every PC colour as a foreground, every background and
// six border colours.
const PaletteCase kPalettes[] = {
    {"Grey0Border8", "7 0 8 1 2 3 4", 0, 8, 1, 2, 3, 4},
    {"Grey2Border9", "7 2 9 3 5 6 7", 2, 9, 3, 5, 6, 7},
    {"Grey4Border10", "7 4 10 5 8 9 10", 4, 10, 5, 8, 9, 10},
    {"Grey6Border11", "7 6 11 7 11 12 13", 6, 11, 7, 11, 12, 13},
    {"Grey1Border12", "7 1 12 0 14 15 0", 1, 12, 0, 14, 15, 0},
    {"Grey3Border13", "7 3 13 2 1 14 6", 3, 13, 2, 1, 14, 6},
};

class TruecolorPalette : public ::testing::TestWithParam<PaletteCase> {};

// With COLORTERM=truecolor every cell carries its PC colour's exact RGB (tmux
// keeps 24-bit colours as they came), the margin the border colour's.
TEST_P(TruecolorPalette, EveryCellCarriesItsPcColoursExactRgb) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  const PaletteCase& c = GetParam();
  PaneSession session(term_100x30, {false, {{"TARVO.DAT", std::string(c.colour_file) + "\r\n"}}}, c.name,
                      with_env({"COLORTERM=truecolor"}));
  const std::vector<Expect> coloured = {
      {2, 20, "TARVO/QUILLBARROW", c.title_fg, c.back},
      {8, 25, "1. Unit Conversion Package", c.menu_fg, c.back},
      {22, 25, "Select either 1, 2 or 3", c.hi_fg, c.hi_bg},
  };
  std::string why;
  ASSERT_TRUE(session.steps(opening_steps() + std::vector<Step>{{"", coloured}}, &why)) << why;
  const PaneScreen screen = session.pane().capture();
  for (const Expect& e : coloured) {
    for (const PaneCell& cell : cells_of(screen, 2, 10, e)) {
      EXPECT_TRUE(cell.fg_rgb && cell.bg_rgb) << "\"" << e.text << "\": not sent as 24-bit colour";
      EXPECT_EQ(cell.fg, e.fg) << e.text;
      EXPECT_EQ(cell.bg, e.bg) << e.text;
    }
  }
  for (const auto& [y, x] : {std::pair{0, 0}, std::pair{15, 3}, std::pair{29, 99}}) {
    const PaneCell* margin = screen.cell(y, x);
    ASSERT_NE(margin, nullptr);
    EXPECT_TRUE(margin->bg_rgb);
    EXPECT_EQ(margin->bg, c.border) << "the margin at " << y << ", " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(RealTerminal, TruecolorPalette, ::testing::ValuesIn(kPalettes),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// NO_COLOR wins over COLORTERM and the terminal's colours: no cell has a
// colour, and a highlight of white on red (the background is blue) shows
// reversed, its bright text bold, as does the dark-on-grey one of the menus.
TEST(NoColor, NoColourAtAllAndEveryHighlightVisible) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  PaneSession session(term_80x25, {true, {{"TARVO.DAT", "7 1 1 4 15 14 11\r\n"}}}, "NoColor",
                      with_env({"NO_COLOR=1", "COLORTERM=truecolor"}));
  std::string why;
  ASSERT_TRUE(session.steps(opening_steps(), &why)) << why;
  PaneScreen screen = session.pane().capture();
  for (std::size_t r = 0; r < screen.rows.size(); ++r)
    for (const PaneCell& cell : screen.rows[r])
      ASSERT_TRUE(cell.default_fg && cell.default_bg) << "a colour on row " << r + 1 << ":\n"
                                                      << screen.dump();
  for (const PaneCell& cell : cells_of(screen, 0, 0, {22, 25, "Select either 1, 2 or 3"})) {
    EXPECT_TRUE(cell.reverse && cell.bold) << "the highlight of white on red is not visible";
  }
  for (const PaneCell& cell : cells_of(screen, 0, 0, {8, 25, "1. Unit Conversion Package"})) {
    EXPECT_FALSE(cell.reverse) << "text on the screen's own background is reversed";
    EXPECT_TRUE(cell.bold) << "light cyan text is not bold";
  }
  ASSERT_TRUE(session.step({"1", {{5, 3, "ACCELERATION"}}}, &why)) << why;
  screen = session.pane().capture();
  for (const PaneCell& cell : cells_of(screen, 0, 0, {5, 3, "ACCELERATION"})) EXPECT_TRUE(cell.reverse);
  for (const PaneCell& cell : cells_of(screen, 0, 0, {5, 20, "ENERGY"})) EXPECT_FALSE(cell.reverse);
}

struct AcsCase {
  const char* name;
  const char* term;
  bool block_in_set;  // the terminal's alternate set has the full block
};

class AlternateSet : public ::testing::TestWithParam<AcsCase> {};

// In the C locale the box grid is drawn with the terminal's alternate set:
// each line character is the VT100 one, shifted into the set. The bar of
// blocks on the exit screen is the set's block, or reverse-video blanks.
TEST_P(AlternateSet, BoxLinesInALocaleWithoutUtf8) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  const AcsCase& c = GetParam();
  PaneSession session({80, 25, c.term, true}, {}, c.name, with_env({"LANG=C", "LC_ALL=C"}));
  const std::vector<Expect> lines = {
      {3, 1, grid_line("l", "w", "k", "q")},
      {4, 1, grid_line("x", "x", "x", " ")},
      {7, 1, grid_line("t", "n", "u", "q")},
      {19, 1, grid_line("m", "v", "j", "q")},
  };
  std::string why;
  ASSERT_TRUE(session.steps(opening_steps() + std::vector<Step>{{"1", lines}}, &why)) << why;
  PaneScreen screen = session.pane().capture();
  for (const Expect& e : lines) {
    const std::vector<PaneCell> cells = cells_of(screen, 0, 0, e);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (e.text[i] == ' ') continue;
      EXPECT_TRUE(cells[i].acs) << "row " << e.row << ", column " << i + 1 << " is a plain '"
                                << cells[i].glyph << "'";
    }
  }
  // The highlight shows on a terminal with colours and without.
  for (const PaneCell& cell : cells_of(screen, 0, 0, {5, 3, "ACCELERATION"})) {
    EXPECT_TRUE(cell.reverse || (cell.fg == 0 && cell.bg == 7)) << "the highlight is not visible";
  }
  ASSERT_TRUE(session.steps({{"<Escape>", {{24, 25, "Exit with the <ESC> key."}}},
                             {"<Escape>", {{5, 10, "Thank you for using a TARVO product."}}}},
                            &why))
      << why;
  screen = session.pane().capture();
  for (const PaneCell& cell : cells_of(screen, 0, 0, {6, 10, std::string(36, '#')})) {
    if (c.block_in_set) {
      EXPECT_TRUE(cell.acs && cell.glyph == "0") << "the bar shows '" << cell.glyph << "'";
    } else {
      EXPECT_TRUE(cell.reverse && cell.glyph == " ") << "the bar shows '" << cell.glyph << "'";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RealTerminal, AlternateSet,
                         ::testing::Values(AcsCase{"Xterm", "xterm", false}, AcsCase{"Vt100", "vt100", false},
                                           AcsCase{"Tmux", "tmux-256color", true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tarvo::e2e
