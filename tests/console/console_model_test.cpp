// The console model: character rules, line ends and scrolling, print items,
// tab_to, colours, positions, round_to_whole, keys, the bell and the program end.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless_terminal.h"
#include "tests/console/console_fixture.h"

namespace tarvo::testing {
namespace {

// Drives a Console over a HeadlessTerminal and checks cells, print position, colours, keys, sounds
// and exit statuses after each operation. Console tests usually place the print position first,
// run one operation, then read back the model screen, or the screen last shown where a refresh or
// the program end matters. Keys come from a script and time from a clock that the tests move, or
// that moves when a sound waits for an earlier one, so no real delay is involved. Rules with many
// cases are tables of structs, run as parameterised tests or in a loop. Small terminal subclasses
// add a Ctrl+C during a wait or count reads.
TEST_F(ConsoleTest, StartsBlankInLightGreyOnBlackAboveTheFirstRow) {
  EXPECT_EQ(console.print_row(), 0);
  EXPECT_EQ(console.print_col(), 1);
  EXPECT_EQ(console.fg(), 7);
  EXPECT_EQ(console.bg(), 0);
  EXPECT_EQ(console.border(), 0);
  EXPECT_FALSE(screen().cursor_shown);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(cell(r, c), (ScreenCell{32, 7, 0, false}));
  }
  // Row 0 lies above the screen, so the first line end only steps onto row 1. Text printed after
  // it starts at the top without a scroll.
  console.line_end();
  EXPECT_EQ(console.print_row(), 1);
  EXPECT_EQ(console.print_col(), 1);
}

// ---- Line ends and scrolling ----

TEST_F(ConsoleTest, LineEndOnRow24ScrollsRows1To24AndKeepsRow25) {
  // The labels make the scroll visible: each row's text names its old place, so "row 2" on row 1
  // means a move up by exactly one. Row 25 must still hold its own label because it is outside the
  // scrolled area.
  label_rows();
  console.move_cursor(24, 5);
  console.line_end();
  EXPECT_EQ(row(1), "row 2");
  EXPECT_EQ(row(23), "row 24");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(25), "row 25");
  EXPECT_EQ(console.print_row(), 24);
  EXPECT_EQ(console.print_col(), 1);
}

// Row 25 can be written but is never scrolled, and a line end there does not stay on it. The
// position goes to row 24, which the scroll has just blanked, so text that follows cannot
// overwrite the bottom row.
TEST_F(ConsoleTest, LineEndOnRow25ScrollsRows1To24AndLandsOnRow24) {
  label_rows();
  console.move_cursor(25, 10);
  console.line_end();
  EXPECT_EQ(row(1), "row 2");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(25), "row 25");
  EXPECT_EQ(console.print_row(), 24);
  EXPECT_EQ(console.print_col(), 1);
}

TEST_F(ConsoleTest, LineEndAboveRow24MovesDownWithoutScrolling) {
  label_rows();
  console.move_cursor(23, 40);
  console.line_end();
  EXPECT_EQ(row(1), "row 1");
  EXPECT_EQ(console.print_row(), 24);
  EXPECT_EQ(console.print_col(), 1);
}

TEST_F(ConsoleTest, WritingColumn80OfRow24ScrollsAtOnce) {
  label_rows();
  console.move_cursor(24, 80);
  // Filling column 80 ends the line at once instead of waiting for the next character. The scroll
  // has therefore already happened when write_char returns, and the X is found on row 23, not 24.
  console.write_char('X');
  // The X moved up with row 24 before anything else was written.
  EXPECT_EQ(screen().row_text(23).back(), 'X');
  EXPECT_EQ(row(1), "row 2");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(console.print_row(), 24);
  EXPECT_EQ(console.print_col(), 1);
}

// The glyph is stored on row 25 before the line ends. As that row does not scroll, the X stays
// there while rows 1 to 24 move up.
TEST_F(ConsoleTest, WritingColumn80OfRow25ScrollsRows1To24AndGoesToRow24) {
  label_rows();
  console.move_cursor(25, 80);
  console.write_char('X');
  EXPECT_EQ(screen().row_text(25).back(), 'X');
  EXPECT_EQ(row(1), "row 2");
  EXPECT_EQ(console.print_row(), 24);
}

TEST_F(ConsoleTest, ScrollBlanksRow24InTheCurrentCellColours) {
  console.clear_screen();
  // Foreground 18 is 16 + 2, which a cell holds as colour 2 with blink set, and background 12 is
  // held as 12 - 8 = 4. The new row 24 must show these values, while row 23 keeps the 7 on 0 that
  // clear_screen gave it before the colours changed.
  console.set_colours(18, 12, 3);
  console.move_cursor(24, 1);
  console.line_end();
  for (int c = 1; c <= 80; ++c) ASSERT_EQ(cell(24, c), (ScreenCell{32, 2, 4, true}));
  EXPECT_EQ(cell(23, 1), (ScreenCell{32, 7, 0, false}));
}

// ---- Writing one character ----

struct CharCase {
  // One row of the character table. The start and end positions are both given, so a case tells a
  // code that moves the cursor from one that stores a glyph or does neither. The cases start on
  // row 5 except the one for the top left corner, because row 5 is the row the test fills with
  // dots.
  const char* name;
  int row, col;  // print position before
  std::uint8_t code;
  int end_row, end_col;  // print position after
  int stored_col;        // column that gets the code as a glyph, or 0 for none
  int beeps;
};

// Tab stops are at columns 1, 9, 17 and so on, and a tab always moves on: from 2 or 8 it reaches
// 9, but from 9 it goes to 17. From 75 the next stop would be 81, past the edge, so the line ends
// and the position becomes row 6, column 1.
constexpr CharCase kCharCases[] = {
    {"glyph_A", 5, 10, 'A', 5, 11, 10, 0},
    {"backspace_is_a_glyph", 5, 10, 8, 5, 11, 10, 0},
    {"escape_is_a_glyph", 5, 10, 27, 5, 11, 10, 0},
    {"nul_is_a_glyph", 5, 10, 0, 5, 11, 10, 0},
    {"code_255_is_a_glyph", 5, 10, 255, 5, 11, 10, 0},
    {"code_127_is_a_glyph", 5, 10, 127, 5, 11, 10, 0},
    {"glyph_in_column_80_ends_the_line", 5, 80, 'A', 6, 1, 80, 0},
    {"bell_beeps_in_place", 5, 10, 7, 5, 10, 0, 1},
    {"carriage_return", 5, 10, 13, 6, 1, 0, 0},
    {"line_feed", 5, 10, 10, 6, 1, 0, 0},
    {"tab_from_column_1", 5, 1, 9, 5, 9, 0, 0},
    {"tab_from_column_2", 5, 2, 9, 5, 9, 0, 0},
    {"tab_from_column_8", 5, 8, 9, 5, 9, 0, 0},
    {"tab_from_column_9_writes_eight", 5, 9, 9, 5, 17, 0, 0},
    {"tab_from_column_75_ends_the_line", 5, 75, 9, 6, 1, 0, 0},
    {"right_moves_without_writing", 5, 10, 28, 5, 11, 0, 0},
    {"right_from_column_80_ends_the_line", 5, 80, 28, 6, 1, 0, 0},
    {"left_moves", 5, 10, 29, 5, 9, 0, 0},
    {"left_from_column_1_wraps_to_row_above", 5, 1, 29, 4, 80, 0, 0},
    {"left_at_row_1_column_1_stays", 1, 1, 29, 1, 1, 0, 0},
    {"form_feed_clears", 5, 10, 12, 1, 1, 0, 0},
};

class WriteCharTest : public ConsoleTest, public ::testing::WithParamInterface<CharCase> {};

// Row 5 is filled with dots first, so a cell that was overwritten by mistake shows up as a missing
// dot. Each column is then compared, not just the one where a glyph is expected.
TEST_P(WriteCharTest, FollowsTheCharacterRule) {
  const CharCase& c = GetParam();
  console.clear_screen();
  console.move_cursor(5, 1);
  console.write_text(std::string(80, '.'));  // row 5 full of dots
  console.move_cursor(c.row, c.col);
  console.write_char(c.code);
  EXPECT_EQ(console.print_row(), c.end_row);
  EXPECT_EQ(console.print_col(), c.end_col);
  EXPECT_EQ(count_sounds(Sound::beep), c.beeps);
  // A form feed wipes the dots as well, so the column by column comparison below does not apply to
  // it.
  if (c.code == 12) {
    EXPECT_EQ(row(5), "");
    return;
  }
  for (int col = 1; col <= 80; ++col) {
    std::uint8_t expected = '.';
    if (col == c.stored_col) expected = c.code;
    // A tab writes blanks from its start column up to, but not including, its end column. When it
    // ends the line, end_col is 1 and no column would pass that test, so end_row == 6 extends the
    // range to column 80: from 75, columns 75 to 80 become blanks.
    if (c.code == 9 && c.row == 5 && col >= c.col && (col < c.end_col || c.end_row == 6)) expected = ' ';
    ASSERT_EQ(cell(5, col).char_code, expected) << "column " << col;
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, WriteCharTest, ::testing::ValuesIn(kCharCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The console is not cleared here, so it is still on row 0. Moving left must not wrap to a row
// above that.
TEST_F(ConsoleTest, LeftFromColumn1OfRow0Stays) {
  console.write_char(29);
  EXPECT_EQ(console.print_row(), 0);
  EXPECT_EQ(console.print_col(), 1);
}

// Moving right past the last column counts as a line end even though no cell is written, so on row
// 24 it scrolls just as a glyph there does.
TEST_F(ConsoleTest, RightFromColumn80OfRow24Scrolls) {
  label_rows();
  console.move_cursor(24, 80);
  console.write_char(28);
  EXPECT_EQ(row(1), "row 2");
  EXPECT_EQ(console.print_row(), 24);
}

TEST_F(ConsoleTest, ControlBytesOfAFileLineShowAsGlyphsExceptTheActingCodes) {
  console.clear_screen();
  console.move_cursor(3, 1);
  // Terminal control sequences as a catalog line could hold them.
  console.print_text("A\x1b[2J|\x1b]0;title\x07|\x1b[31m|\x08\x7f", false);
  // The text has 25 bytes but fills 24 cells, since BEL sounds instead of taking a cell. The print
  // column is therefore 25 afterwards. Escape, backspace and 127 have to be stored as plain codes
  // and not act as they would on a real terminal.
  const std::string text = screen().row_text(3);
  EXPECT_EQ(text.substr(0, 24), std::string("A\x1b[2J|\x1b]0;title|\x1b[31m|\x08\x7f"));
  EXPECT_EQ(cell(3, 2).char_code, 27);
  EXPECT_EQ(count_sounds(Sound::beep), 1);  // the BEL sounded and left no cell
  EXPECT_EQ(console.print_col(), 25);

  // Tab, the cursor moves and the form feed act on the model.
  console.move_cursor(4, 1);
  // The literal is split because a hex escape takes every hex digit after it, so \x1c followed
  // directly by c would be read as one number. The tab moves from column 2 to 9, b lands on 9, the
  // right move skips 10, c lands on 11, and two left moves bring d back to column 10.
  console.write_text(
      "a\tb\x1c"
      "c\x1d\x1d"
      "d");
  EXPECT_EQ(row(4), "a       bdc");
  // The x is written and then wiped by the form feed, which also moves the position to row 1,
  // column 1, where the y lands.
  console.write_text("x\x0cy");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(1), "y");
}

TEST_F(ConsoleTest, GlyphWrittenAboveRow1IsLostButTheColumnAdvances) {
  // The first 80 characters fall on row 0, which has no cells, but they still advance the column
  // and end that line. The other five land on row 1, leaving the column at 6.
  console.write_text(std::string(85, 'Z'));
  EXPECT_EQ(console.print_row(), 1);
  EXPECT_EQ(console.print_col(), 6);
  EXPECT_EQ(row(1), "ZZZZZ");
}

// ---- Print items and the fit rule ----

struct PrintCase {
  // One print item, starting on row 10. An item that does not fit in the rest of the row starts on
  // the next one, unless it is already at column 1, where a fresh row would gain nothing.
  const char* name;
  int col;
  int length;
  bool line_end;
  int start_row, start_col;  // where the first character lands
  int end_row, end_col;
};

// Twenty characters at column 61 end exactly at 80, so they fit, and filling column 80 moves the
// position to row 11. At 62 they would end at 81, so the item moves down first. Eighty characters
// with a line end go down twice, once for the full row and once for the line end, which gives row
// 12.
constexpr PrintCase kPrintCases[] = {
    {"twenty_at_70_moves_to_next_row", 70, 20, false, 11, 1, 11, 21},
    {"twenty_at_61_fits_and_ends_the_row", 61, 20, false, 10, 61, 11, 1},
    {"twenty_at_62_moves_to_next_row", 62, 20, false, 11, 1, 11, 21},
    {"eighty_at_1_with_line_end_leaves_an_empty_row", 1, 80, true, 10, 1, 12, 1},
    {"ninety_at_1_runs_on", 1, 90, false, 10, 1, 11, 11},
    {"ninety_at_5_starts_a_fresh_row", 5, 90, false, 11, 1, 12, 11},
    {"empty_with_line_end_moves_one_row", 40, 0, true, 10, 40, 11, 1},
    {"one_at_80_fits", 80, 1, false, 10, 80, 11, 1},
    {"two_at_80_moves", 80, 2, false, 11, 1, 11, 3},
};

class PrintTextTest : public ConsoleTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintTextTest, AppliesTheFitRule) {
  const PrintCase& c = GetParam();
  console.clear_screen();
  console.move_cursor(10, c.col);
  std::string text;
  for (int i = 0; i < c.length; ++i) text.push_back(static_cast<char>('a' + i % 26));
  console.print_text(text, c.line_end);
  if (c.length > 0) {
    EXPECT_EQ(cell(c.start_row, c.start_col).char_code, 'a');
  }
  // When the item moved down, the part of row 10 it left must stay empty: no first piece of the
  // text may be written there.
  if (c.start_row == 11) {
    EXPECT_EQ(row(10), "");
  }
  EXPECT_EQ(console.print_row(), c.end_row);
  EXPECT_EQ(console.print_col(), c.end_col);
}

INSTANTIATE_TEST_SUITE_P(Items, PrintTextTest, ::testing::ValuesIn(kPrintCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ConsoleTest, PrintNumberWritesSignDigitsAndOneBlank) {
  console.clear_screen();
  console.move_cursor(2, 5);
  // The marks show how many cells the number overwrites. For 1 these are three, a blank in place
  // of the sign, the digit and the trailing blank, so the fourth mark survives and the column goes
  // from 5 to 8.
  console.write_text("####");
  console.move_cursor(2, 5);
  console.print_number(Single::from_int(1), false);
  EXPECT_EQ(row(2).substr(4), " 1 #");
  EXPECT_EQ(console.print_col(), 8);

  console.move_cursor(3, 1);
  console.print_number(Single::from_int(-25), true);
  EXPECT_EQ(row(3), "-25");
  EXPECT_EQ(console.print_row(), 4);
}

TEST_F(ConsoleTest, PrintNumberCountsTheTrailingBlankForTheFitRule) {
  console.clear_screen();
  // " 123 " is five long: at column 76 it fits exactly, at 77 it moves.
  console.move_cursor(2, 76);
  console.print_number(Single::from_int(123), false);
  EXPECT_EQ(screen().row_text(2).substr(75), " 123 ");
  // From column 77 the five characters would end at 81, so the number moves to row 6 as a whole,
  // even though only its trailing blank would not fit. The row helper trims that blank, hence the
  // expected text without it.
  console.move_cursor(5, 77);
  console.print_number(Single::from_int(123), false);
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), " 123");
}

// ---- tab_to ----

struct TabCase {
  // One tab_to call from column col on row 10. new_row says whether the target lies left of the
  // start, in which case the line ends first and the blanks run from column 1 of row 11.
  const char* name;
  int col;
  int n;
  bool new_row;
  int end_col;
};

// Targets above 80 wrap by the row width, so 81 becomes column 1 and 90 becomes column 10, while
// 80 stays 80. Zero and negative numbers count as column 1. Being already at the target writes
// nothing and does not end the line.
constexpr TabCase kTabCases[] = {
    {"nine_from_1_writes_eight_blanks", 1, 9, false, 9},
    {"nine_from_12_ends_the_line_then_eight", 12, 9, true, 9},
    {"same_column_writes_nothing", 30, 30, false, 30},
    {"zero_is_column_1", 5, 0, true, 1},
    {"negative_is_column_1", 5, -7, true, 1},
    {"one_from_1_writes_nothing", 1, 1, false, 1},
    {"eighty_one_is_column_1", 5, 81, true, 1},
    {"ninety_is_column_10", 3, 90, false, 10},
    {"eighty_from_1", 1, 80, false, 80},
};

class TabToTest : public ConsoleTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabToTest, WritesBlanksToTheColumn) {
  const TabCase& c = GetParam();
  console.clear_screen();
  console.move_cursor(10, 1);
  // Both rows that the move can touch are filled with dots, so blanks can be told from cells left
  // alone on either one.
  console.write_text(std::string(80, '.'));
  console.move_cursor(11, 1);
  console.write_text(std::string(80, '.'));
  console.move_cursor(10, c.col);
  console.tab_to(c.n);
  const int end_row = c.new_row ? 11 : 10;
  EXPECT_EQ(console.print_row(), end_row);
  EXPECT_EQ(console.print_col(), c.end_col);
  const int from = c.new_row ? 1 : c.col;
  for (int col = 1; col <= 80; ++col) {
    // The target column itself is excluded: tab_to stops there without writing it, so its dot must
    // remain.
    const bool blank = col >= from && col < c.end_col;
    ASSERT_EQ(cell(end_row, col).char_code, blank ? ' ' : '.') << "column " << col;
  }
}

INSTANTIATE_TEST_SUITE_P(Columns, TabToTest, ::testing::ValuesIn(kTabCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- Positions and colours ----

struct PositionCase {
  int row, col;
  bool accepted;
};

TEST_F(ConsoleTest, MoveCursorAcceptsOnlyScreenPositions) {
  const PositionCase cases[] = {
      {1, 1, true},  {25, 80, true}, {26, 1, false}, {1, 81, false},
      {0, 1, false}, {1, 0, false},  {-1, 5, false}, {5, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    // A known position is set before each case. A refused move has to leave it at 7, 9, which
    // shows that neither number is stored before both have been checked.
    console.move_cursor(7, 9);
    const auto code = failure_code([&] { console.move_cursor(c.row, c.col); });
    if (c.accepted) {
      EXPECT_EQ(code, std::nullopt);
      EXPECT_EQ(console.print_row(), c.row);
      EXPECT_EQ(console.print_col(), c.col);
    } else {
      EXPECT_EQ(code, ErrorCode::illegal_function_call);
      EXPECT_EQ(console.print_row(), 7);
      EXPECT_EQ(console.print_col(), 9);
    }
  }
}

struct ColourCase {
  int fg, bg, border;
  bool accepted;
};

// The accepted ranges are 0 to 31 for the foreground and 0 to 15 for the background and the
// border. A refused call must change none of the three: with 7, 0, 16 only the border is out of
// range, yet the foreground stays 3.
TEST_F(ConsoleTest, SetColoursValidatesEachNumber) {
  const ColourCase cases[] = {
      {31, 15, 15, true}, {0, 0, 0, true},   {32, 0, 0, false}, {7, -1, 0, false},  {7, 16, 0, false},
      {7, 0, 16, false},  {-1, 0, 0, false}, {7, 0, -1, false}, {256, 0, 0, false}, {7, 255, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fg) + "," + std::to_string(c.bg) + "," + std::to_string(c.border));
    console.set_colours(3, 2, 1);
    const auto code = failure_code([&] { console.set_colours(c.fg, c.bg, c.border); });
    if (c.accepted) {
      EXPECT_EQ(code, std::nullopt);
      EXPECT_EQ(console.fg(), c.fg);
      EXPECT_EQ(console.bg(), c.bg);
      EXPECT_EQ(console.border(), c.border);
      EXPECT_EQ(screen().border, c.border);
    } else {
      EXPECT_EQ(code, ErrorCode::illegal_function_call);
      EXPECT_EQ(console.fg(), 3);
      EXPECT_EQ(console.bg(), 2);
      EXPECT_EQ(console.border(), 1);
      EXPECT_EQ(screen().border, 1);
    }
  }
}

// at_statement runs the operation and the number given to it is found in the Failure that comes
// out, next to the error code. The border value 99 is there only to cause a failure.
TEST_F(ConsoleTest, FailureCarriesTheStatementOfItsOperation) {
  try {
    at_statement(16, [&] { console.set_colours(7, 0, 99); });
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, ErrorCode::illegal_function_call);
    EXPECT_EQ(f.statement, 16);
  }
}

TEST_F(ConsoleTest, CellColoursFollowTheCurrentColours) {
  console.clear_screen();
  console.set_colours(31, 15, 15);  // blinking bright white on background 7
  console.move_cursor(1, 1);
  console.write_char('a');
  EXPECT_EQ(cell(1, 1), (ScreenCell{'a', 15, 7, true}));
  // Foreground 16 is colour 0 with blink, and background 8 is stored as 0. The console itself
  // keeps the numbers as they were set; only the cells hold the reduced colours and the blink
  // flag.
  console.set_colours(16, 8, 0);
  console.write_char('b');
  EXPECT_EQ(cell(1, 2), (ScreenCell{'b', 0, 0, true}));
  console.set_colours(9, 1, 0);
  console.write_char('c');
  EXPECT_EQ(cell(1, 3), (ScreenCell{'c', 9, 1, false}));
}

TEST_F(ConsoleTest, ClearScreenUsesTheCurrentColoursAndLaterTextOnlyItsCells) {
  console.set_colours(14, 1, 0);
  console.clear_screen();
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(cell(r, c), (ScreenCell{32, 14, 1, false}));
  }
  EXPECT_EQ(console.print_row(), 1);
  EXPECT_EQ(console.print_col(), 1);
  console.set_colours(15, 4, 0);
  // Cells 29 and 32 on either side of the text are checked too, since the new colours may reach
  // only the cells that are written and not the rest of the row.
  console.move_cursor(12, 30);
  console.print_text("Hi", false);
  EXPECT_EQ(cell(12, 30), (ScreenCell{'H', 15, 4, false}));
  EXPECT_EQ(cell(12, 31), (ScreenCell{'i', 15, 4, false}));
  EXPECT_EQ(cell(12, 32), (ScreenCell{32, 14, 1, false}));
  EXPECT_EQ(cell(12, 29), (ScreenCell{32, 14, 1, false}));
}

TEST_F(ConsoleTest, BorderChangesAtOnceAndCellsKeepTheirColours) {
  console.clear_screen();
  console.write_char('x');
  console.set_colours(2, 3, 9);
  EXPECT_EQ(screen().border, 9);
  EXPECT_EQ(cell(1, 1), (ScreenCell{'x', 7, 0, false}));
}

// ---- round_to_whole ----

struct RoundCase {
  double x;
  int whole;  // expected result when it fits
  bool overflows;
};

// The range is tested after rounding, not before: 32767.4 rounds to 32767 and is accepted, while
// 32767.5 would round to 32768 and overflows. On the negative side the last accepted result is
// -32768.
TEST(RoundToWhole, RoundsHalvesAwayFromZeroWithinTheIntegerRange) {
  const RoundCase cases[] = {
      {7.5, 8, false},         {6.5, 7, false},    {-7.5, -8, false},         {0.4999999, 0, false},
      {-0.5, -1, false},       {0.5, 1, false},    {-0.4, 0, false},          {2.5, 3, false},
      {32767.4, 32767, false}, {32767.5, 0, true}, {-32768.4, -32768, false}, {-32768.5, 0, true},
      {1e10, 0, true},         {0, 0, false},      {14.0, 14, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    const Single x = Single::from_double(c.x);
    // No case expects 12345, so a call that returned without giving a result could not pass by
    // chance.
    int got = 12345;
    const auto code = failure_code([&] { got = round_to_whole(x); });
    if (c.overflows) {
      EXPECT_EQ(code, ErrorCode::overflow);
    } else {
      EXPECT_EQ(code, std::nullopt);
      EXPECT_EQ(got, c.whole);
    }
  }
}

// ---- Keys ----

TEST_F(ConsoleTest, PollKeyReturnsAtOnceWithNothingOneCharacterOrNulAndScanCode) {
  EXPECT_EQ(console.poll_key(), "");
  type(KeyScript().type("a").key(keys::left).key(keys::up).key(keys::right).key(keys::down).type("\r"));
  EXPECT_EQ(console.poll_key(), "a");
  // The length is passed because the text starts with a NUL, which would otherwise end the string
  // at once and make it equal to the empty answer for no key.
  EXPECT_EQ(console.poll_key(), std::string("\0K", 2));
  EXPECT_EQ(console.poll_key(), std::string("\0H", 2));
  EXPECT_EQ(console.poll_key(), std::string("\0M", 2));
  EXPECT_EQ(console.poll_key(), std::string("\0P", 2));
  EXPECT_EQ(console.poll_key(), "\r");
  EXPECT_EQ(console.poll_key(), "");
}

// An extended key is a single event here: the 0 stands for the whole key, and the next call
// already gives q, not the scan code. A third read finds the script empty and throws instead of
// blocking.
TEST_F(ConsoleTest, WaitKeyGivesZeroForAnExtendedKeyAndDropsItsScanCode) {
  type(KeyScript().key(keys::left).type("q"));
  EXPECT_EQ(console.wait_key(), 0);
  EXPECT_EQ(console.wait_key(), 'q');
  EXPECT_THROW(console.wait_key(), ScriptExhausted);
}

TEST_F(ConsoleTest, AwaitKeyReturnsTheWholeKey) {
  type(KeyScript().key(keys::f1).type("\x03"));
  EXPECT_EQ(console.await_key(), keys::f1);
  EXPECT_EQ(console.await_key(), keys::ctrl_c);  // an ordinary key when read
}

TEST_F(ConsoleTest, BlockingReadShowsTheScreenFirst) {
  console.clear_screen();
  console.print_text("waiting", false);
  // The wait fails for lack of keys, but the screen must have been shown before that, or a user
  // would be asked for a key without seeing the prompt.
  EXPECT_THROW(console.wait_key(), ScriptExhausted);
  EXPECT_EQ(trimmed_row(terminal.last_shown(), 1), "waiting");
  EXPECT_FALSE(terminal.last_shown().cursor_shown);
}

// Each screen shown names the state of its cells: a front end that already
// holds that version does not look at the cells, so every change of a cell
// must give a new version and a show with no change must keep it.
struct VersionCase {
  // op runs on a console whose rows were just labelled and shown, and cells_change says whether
  // the next show must carry a new version. Cursor moves and colour settings count as no change
  // because they alter no cell.
  const char* name;
  std::function<void(Console&)> op;
  bool cells_change;
};

const VersionCase kVersionCases[] = {
    {"write_a_character", [](Console& c) { c.write_char('A'); }, true},
    {"clear_the_screen", [](Console& c) { c.clear_screen(); }, true},
    {"scroll",
     [](Console& c) {
       c.move_cursor(24, 1);
       c.line_end();
     },
     true},
    {"tab_writes_blanks",
     [](Console& c) {
       c.move_cursor(3, 1);
       c.tab_to(10);
     },
     true},
    {"move_the_cursor", [](Console& c) { c.move_cursor(5, 5); }, false},
    {"show_the_cursor", [](Console& c) { c.show_cursor(CursorShape::half_block); }, false},
    {"colours_alone", [](Console& c) { c.set_colours(14, 1, 3); }, false},
    {"nothing", [](Console&) {}, false},
};

TEST_F(ConsoleTest, ShownCellsChangeVersionExactlyWhenTheyChange) {
  for (const VersionCase& c : kVersionCases) {
    SCOPED_TRACE(c.name);
    // The same console serves every case, so the labels are written again to give each operation a
    // known screen. They also put text on row 3 for the tab to blank out.
    label_rows();
    console.refresh();
    // This is a copy, so the second refresh cannot alter the state that is compared with.
    const Screen before = terminal.last_shown();
    ASSERT_NE(before.cells_version, 0u);
    c.op(console);
    console.refresh();
    const Screen& after = terminal.last_shown();
    EXPECT_EQ(after.cells != before.cells, c.cells_change);
    EXPECT_EQ(after.cells_version != before.cells_version, c.cells_change);
  }
}

// ---- The bell ----

TEST_F(ConsoleTest, SecondBeepStartsWhenTheFirstToneHasEnded) {
  console.beep();
  console.beep();
  ASSERT_EQ(terminal.sounds().size(), 2u);
  EXPECT_EQ(terminal.sounds()[0].sound, Sound::beep);
  EXPECT_DOUBLE_EQ(terminal.sounds()[0].time, 0.0);
  EXPECT_DOUBLE_EQ(terminal.sounds()[1].time, beep_seconds);
  // A beep after the tone has ended starts at once.
  terminal.advance(5);
  console.beep();
  EXPECT_DOUBLE_EQ(terminal.sounds()[2].time, terminal.now());
  EXPECT_NEAR(beep_seconds, 0.22, 0.001);
}

TEST_F(ConsoleTest, ErrorSoundWaitsForTheBellAndLastsTwoTones) {
  console.beep();
  console.error_sound();
  console.beep();
  ASSERT_EQ(terminal.sounds().size(), 3u);
  EXPECT_EQ(terminal.sounds()[1].sound, Sound::error);
  EXPECT_DOUBLE_EQ(terminal.sounds()[1].time, beep_seconds);
  // The error sound takes up two tones, so the beep after it may start only once the first beep
  // and both tones have passed.
  EXPECT_DOUBLE_EQ(terminal.sounds()[2].time, beep_seconds + 2 * error_tone_seconds);
}

TEST_F(ConsoleTest, BeepWithCtrlBreakWaitingEndsWithTheBreakReport) {
  console.clear_screen();
  console.print_text("menu", false);
  // The Ctrl+C waits behind an ordinary key, so looking only at the next key would miss it. The
  // beep ends the program with status 130 before it makes any sound, and the report goes on the
  // line below the text.
  type(KeyScript().type("x\x03"));
  EXPECT_EQ(end_status([&] { console.beep(); }), 130);
  EXPECT_EQ(row(1), "menu");
  EXPECT_EQ(row(2), "*Break*");
  EXPECT_TRUE(terminal.sounds().empty());
}

// A terminal on which Ctrl+C is typed while the console waits for a tone to end.
class CtrlCDuringToneTerminal : public HeadlessTerminal {
 public:
  // The key is added after the base class has moved the clock, so it is not there when the second
  // beep begins. The break is found only if the console looks for one again after it has waited
  // for the first tone.
  void wait_until(double t) override {
    HeadlessTerminal::wait_until(t);
    add_keys({keys::ctrl_c});
  }
};

TEST(ConsoleBreak, CtrlCTypedWhileTheEarlierToneSoundsBreaksAtTheNextBeep) {
  CtrlCDuringToneTerminal terminal;
  Console console(terminal);
  console.clear_screen();
  console.beep();
  EXPECT_EQ(end_status([&] { console.beep(); }), 130);
  EXPECT_EQ(trimmed_row(console.screen(), 2), "*Break*");
  EXPECT_EQ(terminal.sounds().size(), 1u);
}

TEST_F(ConsoleTest, KeysWaitingAtABeepAreKeptForTheNextRead) {
  type(KeyScript().type("a").key(keys::down));
  console.beep();
  EXPECT_EQ(terminal.keys_left(), 2u);  // looked at for a break where they wait, not moved
  EXPECT_EQ(console.poll_key(), "a");
  EXPECT_EQ(console.wait_key(), 0);
  EXPECT_EQ(console.poll_key(), "");
}

// A terminal that counts the inputs read from it.
class CountingTerminal : public HeadlessTerminal {
 public:
  // Each call is counted, also one that returns no key, and then passed on unchanged. A beep that
  // used this function to look for a break would therefore raise the count.
  std::optional<InputEvent> read_input(bool wait, const PressMeaning& meaning) override {
    ++reads;
    return HeadlessTerminal::read_input(wait, meaning);
  }
  std::size_t reads = 0;
};

// A beep looks for a Ctrl+C among every key not yet read, however many, and
// moves none of them: a long backlog costs no memory at a beep, and each key
// is looked at once however many beeps there are.
TEST(ConsoleBreak, ACtrlCBehindALongBacklogBreaksAtABeepWithNoKeyRead) {
  CountingTerminal terminal;
  Console console(terminal);
  console.clear_screen();
  terminal.add_keys(std::vector<Key>(200000, keys::ordinary('x')), 0.0);
  terminal.add_keys({keys::ctrl_c});
  EXPECT_EQ(end_status([&] { console.beep(); }), 130);
  EXPECT_EQ(trimmed_row(console.screen(), 2), "*Break*");
  EXPECT_EQ(terminal.reads, 0u);
  // The count includes the Ctrl+C itself: it ends the program from where it waits and is not taken
  // out of the queue.
  EXPECT_EQ(terminal.keys_left(), 200001u);
}

TEST(ConsoleBreak, BeepsAmongABacklogWithNoCtrlCLeaveEveryKeyInItsOrder) {
  CountingTerminal terminal;
  Console console(terminal);
  std::vector<Key> backlog;
  for (int i = 0; i < 100000; ++i) backlog.push_back(keys::ordinary(static_cast<std::uint8_t>('a' + i % 26)));
  terminal.add_keys(backlog, 0.0);
  for (std::size_t i = 0; i < backlog.size(); ++i) {
    console.beep();
    ASSERT_EQ(console.wait_key(), backlog[i].code) << "key " << i;
  }
  // One read for each key and none for the beeps in between. The keys added next arrive after an
  // earlier beep has looked through the queue, so the search has to go on to new arrivals instead
  // of relying on its old result.
  EXPECT_EQ(terminal.reads, backlog.size());
  console.beep();
  terminal.add_keys({keys::ordinary('z'), keys::ctrl_c});
  EXPECT_EQ(console.wait_key(), 'z');
  EXPECT_EQ(end_status([&] { console.beep(); }), 130) << "a Ctrl+C that came after the backlog";
}

// Once read, Ctrl+C is just code 3 handed to the caller. The search at a beep covers only keys
// that still wait, so this one must not end the program later.
TEST_F(ConsoleTest, CtrlBreakAlreadyReadDoesNotStopALaterBeep) {
  type(KeyScript().type("\x03"));
  EXPECT_EQ(console.wait_key(), 3);
  console.beep();
  EXPECT_EQ(count_sounds(Sound::beep), 1);
}

// ---- Tones for a backlog of keys ----

// Keys that each answer with a sound, read as the program would: the key,
// then its sound.
class ToneBacklogTest : public ConsoleTest {
 protected:
  // Reads n keys that all arrived at `arrived`, answering each with the sound.
  void answer_keys(int n, double arrived, Sound sound) {
    // The arrival time is given apart from the clock, so keys can be older than the moment they
    // are read. Whether a tone is dropped depends on that age: how long after the arrival of the
    // key last read the tone would start.
    terminal.add_keys(std::vector<Key>(static_cast<std::size_t>(n), keys::up), arrived);
    for (int i = 0; i < n; ++i) {
      console.await_key();
      sound == Sound::beep ? console.beep() : console.error_sound();
    }
  }
  std::vector<double> sound_times() const {
    std::vector<double> times;
    for (const auto& e : terminal.sounds()) times.push_back(e.time);
    return times;
  }
};

TEST_F(ToneBacklogTest, PastedKeysSoundOnlyTheTonesThatStartWithinHalfASecond) {
  answer_keys(10000, 0.0, Sound::error);
  const double e = 2 * error_tone_seconds;
  // Each error sound waits for the one before, so the starts are 0, 0.11, 0.22, 0.33 and 0.44 s.
  // Dropped tones must not move the clock, or 10000 pasted keys would still hold the program up
  // for minutes.
  const std::vector<double> want = {0, e, 2 * e, 3 * e, 4 * e};  // a fifth would start at 0.55 s
  ASSERT_EQ(sound_times().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(sound_times()[i], want[i], 1e-9);
  EXPECT_NEAR(terminal.now(), 4 * e, 1e-9) << "no dropped tone is waited for";
}

TEST_F(ToneBacklogTest, BeepsForABacklogStopAfterHalfASecond) {
  answer_keys(20, 0.0, Sound::beep);
  EXPECT_EQ(count_sounds(Sound::beep), 3);  // at 0, 0.22 and 0.44 s
  // The clock stops at 0.44 s, the start of the third beep. The fourth would start at 0.66 s, more
  // than half a second after its key, so it is dropped without waiting.
  EXPECT_NEAR(terminal.now(), 2 * beep_seconds, 1e-9);
}

TEST_F(ToneBacklogTest, KeysTypedAtHumanSpeedKeepEveryToneAndItsSpacing) {
  for (int i = 0; i < 12; ++i) {
    // Keys 0.15 s apart leave room for an error sound of 0.11 s, so each tone starts the moment
    // its key is typed and no delay builds up.
    const double typed = 0.15 * i;
    terminal.wait_until(typed);
    answer_keys(1, typed, Sound::error);
    ASSERT_EQ(terminal.sounds().size(), static_cast<std::size_t>(i + 1));
    EXPECT_NEAR(terminal.sounds().back().time, typed, 1e-9);
  }
}

TEST_F(ToneBacklogTest, TonesComeBackForKeysTypedAfterTheBacklog) {
  answer_keys(30, 0.0, Sound::error);
  const std::size_t heard = terminal.sounds().size();
  terminal.advance(3.0);
  // The new key arrives at the current time, so its tone has no delay. Dropping is decided for
  // each tone by its own key and leaves no lasting silence after a backlog.
  answer_keys(1, terminal.now(), Sound::error);
  ASSERT_EQ(terminal.sounds().size(), heard + 1);
  EXPECT_DOUBLE_EQ(terminal.sounds().back().time, terminal.now());
}

TEST_F(ToneBacklogTest, ToneStartingHalfASecondAfterItsKeySoundsALaterOneDoesNot) {
  terminal.advance(1.0);
  // The limit is inclusive: a start exactly 0.5 s after the key still sounds. The next beep has to
  // wait for this one to end, which puts it 0.72 s after its key, and it is dropped.
  answer_keys(1, 0.5, Sound::beep);  // starts at 1.0 s, 0.5 s after its key
  answer_keys(1, 0.5, Sound::beep);  // would start at 1.22 s
  ASSERT_EQ(count_sounds(Sound::beep), 1);
  EXPECT_DOUBLE_EQ(terminal.sounds()[0].time, 1.0);
}

TEST_F(ToneBacklogTest, EveryBeepBeforeTheFirstKeySounds) {
  // With no key read there is no arrival time to measure from, so the limit does not apply. The
  // sixth beep starts at about 1.1 s and still sounds.
  for (int i = 0; i < 6; ++i) console.beep();
  EXPECT_EQ(count_sounds(Sound::beep), 6);
}

TEST_F(ToneBacklogTest, DroppedBeepStillBreaksOnAWaitingCtrlC) {
  answer_keys(5, 0.0, Sound::beep);
  ASSERT_EQ(count_sounds(Sound::beep), 3);
  terminal.add_keys({keys::up, keys::ctrl_c}, 0.0);
  console.clear_screen();
  // Reading the up key, which arrived at 0, makes the next beep too late to sound. The search for
  // a waiting Ctrl+C must still take place, so it cannot depend on whether the tone is played.
  console.await_key();
  EXPECT_EQ(end_status([&] { console.beep(); }), 130);
  EXPECT_EQ(row(2), "*Break*");
  EXPECT_EQ(count_sounds(Sound::beep), 3);
}

// ---- Program end ----

TEST_F(ConsoleTest, EndProgramWritesALineEndShowsTheCursorAndKeepsTheScreen) {
  console.set_colours(14, 1, 2);
  console.clear_screen();
  console.move_cursor(10, 30);
  console.print_text("bye", false);
  // end_program leaves by throwing ProgramEnd, which end_status catches and turns into the status.
  // The state checked below is what it left behind: the line end moved row 10 to 11, the cursor is
  // shown there, and the colours and border are not reset.
  EXPECT_EQ(end_status([&] { console.end_program(0); }), 0);
  EXPECT_EQ(console.print_row(), 11);
  EXPECT_EQ(console.print_col(), 1);
  const Screen& shown = terminal.last_shown();
  EXPECT_TRUE(shown.cursor_shown);
  EXPECT_EQ(shown.cursor_shape, CursorShape::underline);
  EXPECT_EQ(shown.cursor_row, 11);
  EXPECT_EQ(shown.cursor_col, 1);
  EXPECT_EQ(shown.cells, screen().cells);
  EXPECT_EQ(console.fg(), 14);
  EXPECT_EQ(console.bg(), 1);
  EXPECT_EQ(shown.border, 2);
}

TEST_F(ConsoleTest, EndProgramOnRow24Scrolls) {
  label_rows();
  console.move_cursor(24, 3);
  EXPECT_EQ(end_status([&] { console.end_program(1); }), 1);
  EXPECT_EQ(row(1), "row 2");
  EXPECT_EQ(row(25), "row 25");
  EXPECT_EQ(terminal.last_shown().cursor_row, 24);
}

// ---- The headless terminal ----

TEST(HeadlessTerminal, ScriptRunsOutWithAClearMessage) {
  HeadlessTerminal terminal(KeyScript().type("ab").keys());
  EXPECT_EQ(terminal.keys_left(), 2u);
  EXPECT_EQ(*terminal.read_input(false, {})->key(), keys::ordinary('a'));
  EXPECT_EQ(*terminal.read_input(true, {})->key(), keys::ordinary('b'));
  // An empty script gives nothing to a read that does not wait. A waiting read throws instead,
  // since no key could ever arrive and the test would hang.
  EXPECT_FALSE(terminal.read_input(false, {}).has_value());
  try {
    terminal.read_input(true, {});
    FAIL() << "no ScriptExhausted";
  } catch (const ScriptExhausted& e) {
    EXPECT_NE(std::string(e.what()).find("ran out"), std::string::npos);
  }
}

TEST(HeadlessTerminal, KeyScriptTypesBytesAndRepeatsKeys) {
  // The byte 0xE9 is above 127, so it is negative where char is signed. It has to come out as code
  // 0xE9 all the same.
  const auto k = KeyScript().type("\r\x1b\xe9").key(keys::up, 3).keys();
  const std::vector<Key> expected = {keys::enter, keys::escape, keys::ordinary(0xe9),
                                     keys::up,    keys::up,     keys::up};
  EXPECT_EQ(k, expected);
}

TEST(HeadlessTerminal, ClockMovesOnlyWhenToldAndSoundsCarryTheirTimes) {
  HeadlessTerminal terminal;
  terminal.sound(Sound::beep);
  terminal.advance(1.5);
  // Waiting for a time that has passed must not turn the clock back, so it stays at 1.5.
  terminal.wait_until(1.0);  // already past
  EXPECT_DOUBLE_EQ(terminal.now(), 1.5);
  terminal.wait_until(2.0);
  terminal.sound(Sound::error);
  ASSERT_EQ(terminal.sounds().size(), 2u);
  EXPECT_DOUBLE_EQ(terminal.sounds()[0].time, 0.0);
  EXPECT_DOUBLE_EQ(terminal.sounds()[1].time, 2.0);
}

}  // namespace
}  // namespace tarvo::testing
