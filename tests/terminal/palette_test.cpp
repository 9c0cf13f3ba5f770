// PC colours on 16-colour, 8-colour and colourless terminals, and the final
// screen as it is printed after curses has let the terminal go.
#include "terminal/palette.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/final_screen.h"
#include "terminal/glyphs.h"

namespace tarvo {
namespace {

ScreenCell cell(int fg, int bg, bool blink = false) {
  ScreenCell c;
  c.fg = static_cast<std::uint8_t>(fg);
  c.bg = static_cast<std::uint8_t>(bg);
  c.blink = blink;
  return c;
}

TEST(Palette, SixteenColoursMapPcToAnsiAndBrightForms) {
  // PC 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8-15 light forms.
  const int want[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE(pc);
    const CellLook look = cell_look(cell(pc, pc & 7), ColourDepth::sixteen);
    EXPECT_EQ(look.fg, want[pc]);
    EXPECT_EQ(look.bg, want[pc & 7]);
    EXPECT_FALSE(look.bold);
  }
}

TEST(Palette, EightColoursShowBrightForegroundsBold) {
  const CellLook bright = cell_look(cell(9, 1), ColourDepth::eight);
  EXPECT_EQ(bright.fg, 4);
  EXPECT_EQ(bright.bg, 4);
  EXPECT_TRUE(bright.bold);
  const CellLook plain = cell_look(cell(4, 7), ColourDepth::eight);
  EXPECT_EQ(plain.fg, 1);
  EXPECT_EQ(plain.bg, 7);
  EXPECT_FALSE(plain.bold);
}

TEST(Palette, BlinkIsTheBlinkAttribute) {
  EXPECT_TRUE(cell_look(cell(15, 0, true), ColourDepth::sixteen).blink);
  EXPECT_FALSE(cell_look(cell(15, 0), ColourDepth::sixteen).blink);
}

TEST(Palette, WithoutColoursDarkTextOnColourIsReversed) {
  EXPECT_TRUE(cell_look(cell(0, 7), ColourDepth::none).reverse);
  EXPECT_FALSE(cell_look(cell(7, 1), ColourDepth::none).reverse);
  EXPECT_TRUE(cell_look(cell(15, 1), ColourDepth::none).bold);
  EXPECT_EQ(cell_look(cell(7, 1), ColourDepth::none).fg, -1);
}

TEST(Palette, BorderColours) {
  EXPECT_EQ(border_colour(1, ColourDepth::sixteen), 4);
  EXPECT_EQ(border_colour(12, ColourDepth::sixteen), 9);
  EXPECT_EQ(border_colour(12, ColourDepth::eight), 1);
  EXPECT_EQ(border_colour(3, ColourDepth::none), -1);
}

TEST(Palette, SgrSequences) {
  EXPECT_EQ(sgr(cell_look(cell(14, 1), ColourDepth::sixteen)), "\x1b[0;93;44m");
  EXPECT_EQ(sgr(cell_look(cell(14, 1, true), ColourDepth::eight)), "\x1b[0;1;5;33;44m");
  EXPECT_EQ(sgr(cell_look(cell(0, 7), ColourDepth::none)), "\x1b[0;7m");
}

// Every byte below 32 in the text is ESC starting a CSI sequence, CR or LF.
void expect_only_csi_controls(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\r' || b == '\n') continue;
    ASSERT_NE(b, 0x7F) << "at " << i;
    if (b >= 0x20) continue;
    ASSERT_EQ(b, 0x1B) << "control byte " << int(b) << " at " << i;
    ASSERT_LT(i + 1, text.size());
    ASSERT_EQ(text[i + 1], '[');
    std::size_t j = i + 2;
    while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == ';')) ++j;
    ASSERT_LT(j, text.size());
    ASSERT_TRUE(text[j] == 'm' || text[j] == 'A' || text[j] == 'C') << "sequence end " << text[j];
    i = j;
  }
}

class FinalScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int col = 1; col <= 80; ++col) screen.at(1, col).char_code = static_cast<std::uint8_t>(col - 1);
    const std::string hostile = "\x1b[2J\x1b]0;title\x07\x0d\x0a\x0c\x08\x7f";
    for (std::size_t i = 0; i < hostile.size(); ++i) {
      screen.at(2, 1 + static_cast<int>(i)).char_code = static_cast<std::uint8_t>(hostile[i]);
    }
    screen.at(3, 1) = cell(14, 1);
    screen.at(3, 1).char_code = 219;
  }
  Screen screen;
  std::array<char32_t, 256> glyphs = [] {
    std::array<char32_t, 256> g{};
    for (int c = 0; c < 256; ++c) g[static_cast<std::size_t>(c)] = cp437_glyph(static_cast<std::uint8_t>(c));
    return g;
  }();
};

TEST_F(FinalScreen, CellsShowAsGlyphsNeverAsControls) {
  const std::string text = final_screen_text(screen, glyphs, ColourDepth::sixteen, 80);
  expect_only_csi_controls(text);
  EXPECT_NE(text.find("←[2J←]0;title•♪◙♀◘⌂"), std::string::npos);
  EXPECT_NE(text.find(" ☺☻♥"), std::string::npos);
  EXPECT_NE(text.find("\x1b[0;93;44m█"), std::string::npos);
}

TEST_F(FinalScreen, TwentyFiveRowsOfEightyCells) {
  const std::string text = final_screen_text(screen, glyphs, ColourDepth::none, 80);
  std::size_t rows = 1, pos = 0;
  while ((pos = text.find("\r\n", pos)) != std::string::npos) {
    ++rows;
    pos += 2;
  }
  EXPECT_EQ(rows, 26u);  // 25 rows and the line end below them
  EXPECT_NE(text.find("\x1b[0m" + std::string(80, ' ') + "\x1b[0m\r\n"), std::string::npos);
}

TEST_F(FinalScreen, NarrowTerminalGetsCutRows) {
  const std::string text = final_screen_text(screen, glyphs, ColourDepth::none, 40);
  EXPECT_EQ(text.find(std::string(41, ' ')), std::string::npos);
  EXPECT_NE(text.find(std::string(40, ' ')), std::string::npos);
}

TEST_F(FinalScreen, EndsOnTheTextCursor) {
  screen.cursor_shown = true;
  screen.cursor_row = 22;
  screen.cursor_col = 1;
  std::string text = final_screen_text(screen, glyphs, ColourDepth::sixteen, 80);
  EXPECT_TRUE(text.ends_with("\x1b[0m\x1b[3A\r")) << text.substr(text.size() - 12);
  screen.cursor_row = 25;
  screen.cursor_col = 10;
  text = final_screen_text(screen, glyphs, ColourDepth::sixteen, 80);
  EXPECT_TRUE(text.ends_with("\x1b[0m\r\x1b[9C"));
  screen.cursor_shown = false;
  text = final_screen_text(screen, glyphs, ColourDepth::sixteen, 80);
  EXPECT_TRUE(text.ends_with("\x1b[0m\r\n"));
}

}  // namespace
}  // namespace tarvo
