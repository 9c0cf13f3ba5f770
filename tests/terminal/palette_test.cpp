// PC colours on 24-bit, 16-colour, 8-colour and colourless terminals.
#include "terminal/palette.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/painter.h"

namespace tarvo {
namespace {

// Takes int so that loop counters and table values can be passed without casts; the other fields
// of the cell keep their defaults.
ScreenCell cell(int fg, int bg, bool blink = false) {
  ScreenCell c;
  c.fg = static_cast<std::uint8_t>(fg);
  c.bg = static_cast<std::uint8_t>(bg);
  c.blink = blink;
  return c;
}

// The two numberings swap the bits for red and blue: PC 1 is ANSI 4 and PC 3 is ANSI 6, while 0,
// 2, 5 and 7 stay. The bright bit, 8, is kept, so PC 9 (8+1) becomes 12 (8+4).
TEST(Palette, SixteenColoursMapPcToAnsiAndBrightForms) {
  // PC 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8-15 light forms.
  const int want[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE(pc);
    // The mask keeps the background in 0-7: for pc 12 it is 4, wanted as ANSI 1.
    const CellLook look = cell_look(cell(pc, pc & 7), ColourDepth::sixteen);
    EXPECT_EQ(look.fg, want[pc]);
    EXPECT_EQ(look.bg, want[pc & 7]);
    EXPECT_FALSE(look.bold);
  }
}

// PC 9 loses its bright bit here and becomes plain ANSI 4, the same number as the background; bold
// is what still marks it as bright.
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

// Reverse depends only on whether the background differs from the main one, and bold only on a
// foreground of 8 or more, so white on red over a main blue gets both.
TEST(Palette, WithoutColoursEveryCellOffTheMainBackgroundIsReversed) {
  struct Case {
    int fg, bg, main_bg;
    bool reverse, bold;
  } cases[] = {
      {7, 1, 1, false, false},  // text on the screen's background
      {0, 7, 1, true, false},   // a dark-on-grey highlight
      {15, 4, 1, true, true},   // a highlight of white on red: still visible
      {14, 1, 1, false, true},  // bright text: bold
      {7, 0, 0, false, false},  // the exit screen
      {0, 0, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fg << " on " << c.bg << ", main " << c.main_bg);
    const CellLook look = cell_look(cell(c.fg, c.bg), ColourDepth::none, c.main_bg);
    EXPECT_EQ(look.reverse, c.reverse);
    EXPECT_EQ(look.bold, c.bold);
    // -1 stands for no colour of its own, for which sgr sends no colour number.
    EXPECT_EQ(look.fg, -1);
    EXPECT_EQ(look.bg, -1);
  }
}

TEST(Palette, MainBackgroundIsTheMostCommonOne) {
  Screen s;
  EXPECT_EQ(main_background(s), 0);
  for (auto& row : s.cells)
    for (auto& c : row) c.bg = 1;
  // Of the 2000 cells, 80 now have background 7 and 1920 still have 1.
  for (int col = 1; col <= 80; ++col) s.at(24, col).bg = 7;
  EXPECT_EQ(main_background(s), 1);
  for (int row = 1; row <= 12; ++row)
    for (int col = 1; col <= 80; ++col) s.at(row, col).bg = 4;
  EXPECT_EQ(main_background(s), 1);  // 960 cells each on 4 and on 1: the lower colour
  // This cell had background 1, so the tie of 960 becomes 961 against 959.
  s.at(25, 80).bg = 4;
  EXPECT_EQ(main_background(s), 4);
}

// A bright border keeps its bright bit with sixteen colours (12 gives 8+1) and loses it with
// eight. Direct colour still gives the ANSI number here; the RGB values come in only with sgr.
TEST(Palette, BorderColours) {
  EXPECT_EQ(border_colour(1, ColourDepth::sixteen), 4);
  EXPECT_EQ(border_colour(12, ColourDepth::sixteen), 9);
  EXPECT_EQ(border_colour(12, ColourDepth::eight), 1);
  EXPECT_EQ(border_colour(12, ColourDepth::direct), 9);
  EXPECT_EQ(border_colour(3, ColourDepth::none), -1);
}

// Each sequence starts with 0, so it does not depend on what was set before. Attributes come ahead
// of colours: PC 14 is sent as 93 with sixteen colours, but as bold 1 and 33 with eight.
TEST(Palette, SgrSequences) {
  EXPECT_EQ(sgr(cell_look(cell(14, 1), ColourDepth::sixteen)), "\x1b[0;93;44m");
  EXPECT_EQ(sgr(cell_look(cell(14, 1, true), ColourDepth::eight), ColourDepth::eight), "\x1b[0;1;5;33;44m");
  EXPECT_EQ(sgr(cell_look(cell(0, 7), ColourDepth::none, 1), ColourDepth::none), "\x1b[0;7m");
}

// The 16 PC colours as the PC showed them, one hex value each.
constexpr const char* kPcHex[16] = {"000000", "0000AA", "00AA00", "00AAAA", "AA0000", "AA00AA",
                                    "AA5500", "AAAAAA", "555555", "5555FF", "55FF55", "55FFFF",
                                    "FF5555", "FF55FF", "FFFF55", "FFFFFF"};

// Turns hex pairs into decimal SGR parameters: "AA5500" gives "170;85;0".
std::string rgb_params(const char* hex) {
  std::string out;
  for (int i = 0; i < 6; i += 2) {
    if (i > 0) out += ';';
    out += std::to_string(std::stoi(std::string(hex + i, 2), nullptr, 16));
  }
  return out;
}

TEST(Palette, DirectColourSendsEachPcColoursExactRgb) {
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE(pc);
    const std::string fg = rgb_params(kPcHex[pc]), bg = rgb_params(kPcHex[pc & 7]);
    const CellLook look = cell_look(cell(pc, pc & 7), ColourDepth::direct);
    EXPECT_FALSE(look.bold);
    EXPECT_EQ(sgr(look, ColourDepth::direct), "\x1b[0;38;2;" + fg + ";48;2;" + bg + "m");
    // A margin has only a background, and unlike a cell's background here it runs through all 16
    // colours, so pc is not masked.
    EXPECT_EQ(sgr(margin_look(pc, ColourDepth::direct), ColourDepth::direct),
              "\x1b[0;48;2;" + rgb_params(kPcHex[pc]) + "m");
  }
}

// The first look is what the terminal has now, the second what it should have. From title to
// highlight both colours change, giving 30 and 47; from text to title the background stays, so
// only 93 is sent.
TEST(Palette, SgrChangeSendsOnlyWhatChanged) {
  const CellLook text = cell_look(cell(7, 1), ColourDepth::sixteen);
  const CellLook title = cell_look(cell(14, 1), ColourDepth::sixteen);
  const CellLook highlight = cell_look(cell(0, 7), ColourDepth::sixteen);
  EXPECT_EQ(sgr_change(text, text, ColourDepth::sixteen), "");
  EXPECT_EQ(sgr_change(text, title, ColourDepth::sixteen), "\x1b[93m");
  EXPECT_EQ(sgr_change(title, highlight, ColourDepth::sixteen), "\x1b[30;47m");
  EXPECT_EQ(sgr_change(text, highlight, ColourDepth::direct), "\x1b[38;2;0;0;0;48;2;170;170;170m");
  // A change of blink, on or off, goes through the reset 0. That clears the colours too, so 93 and
  // 44 are sent again although they are the same in both looks.
  CellLook blinking = title;
  blinking.blink = true;
  EXPECT_EQ(sgr_change(title, blinking, ColourDepth::sixteen), "\x1b[0;5;93;44m");
  EXPECT_EQ(sgr_change(blinking, title, ColourDepth::sixteen), "\x1b[0;93;44m");
  // Back to the terminal's default colours takes the reset.
  EXPECT_EQ(sgr_change(text, margin_look(1, ColourDepth::sixteen), ColourDepth::sixteen), "\x1b[0;44m");
}

}  // namespace
}  // namespace tarvo
