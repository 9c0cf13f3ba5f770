// input_line on the console: prompt, entry on the screen, sounds, the cursor,
// rows that run on and scroll, the item rule and "?Redo from start".

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "console/headless_terminal.h"
#include "console/line_entry.h"
#include "tests/console/console_fixture.h"

namespace tarvo::testing {
namespace {

// Scripted keys are queued on a headless terminal, input_line runs against them, and the returned
// item is checked together with the cells, print position, cursor and sounds it leaves behind.
// Keys have to be queued and the print position set before the call, because the entry starts
// where the console prints next. A script that ends without Enter stops the call in the middle of
// the entry, which is how the tests see a half-typed row and its cursor. Several entries in one
// test share the console, so a later one starts where the earlier one ended. The scrolling tests
// instead build a fresh console for each run through run_entry, so that rows moved by one run
// can't disturb the next.
class LineEntryTest : public ConsoleTest {
 protected:
  void SetUp() override { console.clear_screen(); }

  // input_line's item, or nothing when the script ran out while it waited.
  std::optional<std::string> enter(std::string_view prompt) {
    // The terminal throws when the program waits and no key is left. Catching it here keeps the
    // console as it stood, so a test can go on to examine the unfinished entry.
    try {
      return input_line(console, prompt);
    } catch (const ScriptExhausted&) {
      return std::nullopt;
    }
  }
  // Columns count from 1, hence c - 1. Blanks at the end are kept, unlike with row(), so this is
  // the one to use where blanked cells matter.
  std::string at(int r, int c, int n) const { return screen().row_text(r).substr(c - 1, n); }
};

// The refused entry stays on row 21, the report takes row 22 and the prompt comes again on row 23,
// so the accepted entry leaves the print position on row 24. A redo makes no sound.
TEST_F(LineEntryTest, CommaIsRedoneAndTheNextEntryReturned) {
  console.move_cursor(21, 1);
  type(KeyScript().type("1,5\r12\r"));
  EXPECT_EQ(enter("Amount? "), "12");
  EXPECT_EQ(row(21), "Amount? 1,5");
  EXPECT_EQ(row(22), "?Redo from start");
  EXPECT_EQ(row(23), "Amount? 12");
  EXPECT_EQ(console.print_row(), 24);
  EXPECT_EQ(console.print_col(), 1);
  EXPECT_TRUE(terminal.sounds().empty());
  EXPECT_FALSE(screen().cursor_shown);
}

// From row 21 the first entry and its report take rows 21 and 22, the second pair rows 23 and 24.
// The line end after the report on row 24 moves rows 1 to 24 up by one: "top" is lost, "P? 1,5"
// goes from row 21 to row 20, and row 25 stays where it is.
TEST_F(LineEntryTest, SecondRedoOnRow24ScrollsTheWholeScreen) {
  console.move_cursor(1, 1);
  console.write_text("top");
  console.move_cursor(2, 1);
  console.write_text("second");
  console.move_cursor(25, 1);
  console.write_text("bottom");
  console.move_cursor(21, 1);
  type(KeyScript().type("1,5\r2,3\r"));
  EXPECT_EQ(enter("P? "), std::nullopt);  // waits on the third prompt
  EXPECT_EQ(row(1), "second");
  EXPECT_EQ(row(20), "P? 1,5");
  EXPECT_EQ(row(21), "?Redo from start");
  EXPECT_EQ(row(22), "P? 2,3");
  EXPECT_EQ(row(23), "?Redo from start");
  EXPECT_EQ(row(24), "P?");
  EXPECT_EQ(row(25), "bottom");
  const Screen& shown = terminal.last_shown();
  EXPECT_TRUE(shown.cursor_shown);
  EXPECT_EQ(shown.cursor_row, 24);
  // "P? " fills columns 1 to 3, so the third entry waits in column 4.
  EXPECT_EQ(shown.cursor_col, 4);
}

// An entry of three blanks counts as empty, and neither entry is redone: two entries from row 3
// end on row 5, with no rows spent on a report.
TEST_F(LineEntryTest, EmptyAndBlankEntriesGiveTheEmptyText) {
  console.move_cursor(3, 1);
  type(KeyScript().type("\r   \r"));
  EXPECT_EQ(enter("? "), "");
  EXPECT_EQ(enter("? "), "");
  EXPECT_EQ(console.print_row(), 5);
}

// A quote that is never closed still protects the blanks after it. On row 4 the text after the
// closing quote has the entry refused, so the report stands on row 5 and "x" comes from the second
// prompt.
TEST_F(LineEntryTest, QuotedEntryKeepsItsBlanksAndTextAfterTheQuoteIsRedone) {
  console.move_cursor(3, 1);
  type(KeyScript().type("\"  ab\r\"abc\"def\rx\r"));
  EXPECT_EQ(enter(""), "  ab");
  EXPECT_EQ(enter(""), "x");
  EXPECT_EQ(row(5), "?Redo from start");
}

TEST_F(LineEntryTest, EscapeBlanksTheEntryAndEditingGoesOn) {
  console.move_cursor(5, 1);
  console.write_text(std::string(40, '.'));
  console.move_cursor(5, 1);
  type(KeyScript().type("abcdef\x1b"));
  EXPECT_EQ(enter("? "), std::nullopt);
  // The dots show how far the blanking reaches. The prompt takes columns 1 and 2 and "abcdef"
  // columns 3 to 8, so Esc blanks 3 to 8 and the dots from column 9 on survive.
  EXPECT_EQ(at(5, 1, 11), "?       ...");
  EXPECT_EQ(terminal.last_shown().cursor_col, 3);

  console.move_cursor(6, 1);
  console.write_text(std::string(40, '.'));
  console.move_cursor(6, 1);
  // The literal is split because a hex escape takes in as many hex digits as follow it, and "d" is
  // one: unsplit, it would be read as \x1bd.
  type(
      KeyScript().type("abcdef\x1b"
                       "d\r"));
  EXPECT_EQ(enter("? "), "d");
  EXPECT_EQ(at(6, 1, 11), "? d     ...");
}

// Three keys here can't change the entry: Backspace with nothing typed, Right at the end of the
// text, and Up. Just one sound is expected from all of them together.
TEST_F(LineEntryTest, KeysThatDoNothingAreSilentButRefusedKeysSoundTheErrorSound) {
  console.move_cursor(3, 1);
  type(KeyScript().type("\b").type("a").key(keys::right).key(keys::up).type("\r"));
  EXPECT_EQ(enter("? "), "a");
  // An assertion that stops the test, since the next line indexes the first sound.
  ASSERT_EQ(terminal.sounds().size(), 1u);
  EXPECT_EQ(terminal.sounds()[0].sound, Sound::error);
}

// Two steps left from the end of "abc" put the cursor on "b". Typing replaces it at first; after
// Ins the same position takes "XY" in front of "b" and moves the rest along.
TEST_F(LineEntryTest, OverwriteAndInsertShowOnTheScreen) {
  console.move_cursor(3, 1);
  type(KeyScript().type("abc").key(keys::left, 2).type("X\r"));
  EXPECT_EQ(enter("> "), "aXc");
  EXPECT_EQ(row(3), "> aXc");
  type(KeyScript().type("abc").key(keys::left, 2).key(keys::ins).type("XY\r"));
  EXPECT_EQ(enter("> "), "aXYbc");
  EXPECT_EQ(row(4), "> aXYbc");
}

TEST_F(LineEntryTest, BackspaceAndCtrlEndBlankTheFreedCells) {
  console.move_cursor(3, 1);
  console.write_text(std::string(20, '.'));
  console.move_cursor(3, 1);
  // The cursor goes back to "e" and Backspace removes the "d" before it. The text closes up to
  // five characters, so column 6 must turn blank while the dots from column 7 stay.
  type(KeyScript().type("abcdef").key(keys::left, 2).type("\b\r"));
  EXPECT_EQ(enter(""), "abcef");
  EXPECT_EQ(at(3, 1, 8), "abcef ..");

  console.move_cursor(4, 1);
  console.write_text(std::string(20, '.'));
  console.move_cursor(4, 1);
  // Four steps left put the cursor on "c", and Ctrl+End removes "cdef", freeing columns 3 to 6.
  type(KeyScript().type("abcdef").key(keys::left, 4).key(keys::ctrl_end).type("\r"));
  EXPECT_EQ(enter(""), "ab");
  EXPECT_EQ(at(4, 1, 8), "ab    ..");
}

TEST_F(LineEntryTest, CursorIsShownWhileEditingAndHiddenAfter) {
  console.move_cursor(7, 10);
  type(KeyScript().type("abc").key(keys::left));
  EXPECT_EQ(enter("? "), std::nullopt);
  Screen shown = terminal.last_shown();
  EXPECT_TRUE(shown.cursor_shown);
  EXPECT_EQ(shown.cursor_shape, CursorShape::underline);
  EXPECT_EQ(shown.cursor_row, 7);
  // The prompt starts in column 10, so "abc" lies in columns 12 to 14 and the cursor would stand
  // in 15; Left takes it to 14.
  EXPECT_EQ(shown.cursor_col, 14);

  // Ins changes the cursor's shape as soon as it is pressed, before anything is inserted.
  type(KeyScript().key(keys::ins));
  console.move_cursor(8, 1);
  EXPECT_EQ(enter(""), std::nullopt);
  shown = terminal.last_shown();
  EXPECT_EQ(shown.cursor_shape, CursorShape::half_block);
  EXPECT_EQ(shown.cursor_col, 1);

  type(KeyScript().type("\r"));
  EXPECT_EQ(enter(""), "");
  EXPECT_FALSE(screen().cursor_shown);
}

// The prompt fills column 1, so the typed characters are in columns 2 and 3.
TEST_F(LineEntryTest, TypedCharactersTakeTheCurrentColours) {
  console.set_colours(14, 1, 0);
  console.move_cursor(3, 1);
  type(KeyScript().type("ab\r"));
  EXPECT_EQ(enter("?"), "ab");
  EXPECT_EQ(cell(3, 2), (ScreenCell{'a', 14, 1, false}));
  EXPECT_EQ(cell(3, 3), (ScreenCell{'b', 14, 1, false}));
}

// The stop is counted in screen columns, prompt included: after "Ab" the Tab fills columns 3 to 7
// and "x" lands in column 8. Those blanks lead the entry and are not part of the item.
TEST_F(LineEntryTest, TabTypesBlanksToAColumnThatIsAMultipleOf8) {
  console.move_cursor(3, 1);
  type(KeyScript().type("\tx\r"));
  EXPECT_EQ(enter("Ab"), "x");
  EXPECT_EQ(row(3), "Ab     x");
  EXPECT_EQ(cell(3, 8).char_code, 'x');
}

// 255 characters are three full rows and 15 more. The other 45 of the 300 are refused with one
// error sound apiece, and Enter still ends the entry.
TEST_F(LineEntryTest, EntryStopsAt255Characters) {
  console.move_cursor(1, 1);
  type(KeyScript().type(std::string(300, 'x') + "\r"));
  EXPECT_EQ(enter(""), std::string(255, 'x'));
  EXPECT_EQ(row(1), std::string(80, 'x'));
  EXPECT_EQ(row(3), std::string(80, 'x'));
  EXPECT_EQ(row(4), std::string(15, 'x'));
  EXPECT_EQ(count_sounds(Sound::error), 45);
  EXPECT_EQ(console.print_row(), 5);
  EXPECT_EQ(console.print_col(), 1);
}

// Ten thousand characters pasted at once: the entry keeps its first 255,
// a few error tones sound for the rest, and the keys after the paste are
// taken within half a second of it.
TEST_F(LineEntryTest, LongPasteIsTakenAtOnceAndKeepsWhatTheEntryHolds) {
  console.move_cursor(21, 1);
  std::vector<Key> paste;
  for (int i = 0; i < 10000; ++i) paste.push_back(keys::ordinary(static_cast<std::uint8_t>('0' + i % 10)));
  terminal.add_keys(paste, 0.0);
  // Esc has to empty the full entry before the 5 can be accepted. The item "5" thus proves that
  // the keys behind the paste were reached.
  type(KeyScript().key(keys::escape).type("5\r"));
  EXPECT_EQ(enter("Amount? "), "5");
  // 9745 of the pasted keys don't fit, far more than the few tones allowed here.
  EXPECT_LE(count_sounds(Sound::error), 5);
  EXPECT_LE(terminal.now(), tone_latest_start);
  // After the eight cells of the prompt, 255 characters end in column 23 of row 24. Nothing
  // scrolls, so the prompt is still on row 21.
  EXPECT_EQ(row(21), "Amount? 5");
}

// Prompt and text fill the 80 columns of row 3 exactly, which puts the end position on row 4.
// Enter there leaves row 4 empty and goes on to row 5.
TEST_F(LineEntryTest, EntryThatFillsTheRowEndsBelowItsEndPosition) {
  console.move_cursor(3, 1);
  type(KeyScript().type(std::string(78, 'y') + "\r"));
  EXPECT_EQ(enter("> "), std::string(78, 'y'));
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(console.print_row(), 5);
}

// The text covers row 3 and 20 cells of row 4. Ninety steps left put the cursor in column 11 of
// row 3, so the line end leads to row 4, where the rest of the entry still stands. The item is the
// whole text, wherever the cursor was.
TEST_F(LineEntryTest, EnterWritesTheLineEndBelowTheCursorRow) {
  console.move_cursor(3, 1);
  type(KeyScript().type(std::string(100, 'z')).key(keys::left, 90).type("\r"));
  EXPECT_EQ(enter(""), std::string(100, 'z'));
  EXPECT_EQ(console.print_row(), 4);
  EXPECT_EQ(console.print_col(), 1);
}

// A prompt too long for its row is not moved to the next one as a whole: 11 characters fill
// columns 70 to 80, nine run on into row 11, and the entry follows them.
TEST_F(LineEntryTest, PromptIsWrittenWithoutTheFitRule) {
  console.move_cursor(10, 70);
  type(KeyScript().type("5\r"));
  EXPECT_EQ(enter("0123456789ABCDEFGHIJ"), "5");
  EXPECT_EQ(at(10, 70, 11), "0123456789A");
  EXPECT_EQ(row(11), "BCDEFGHIJ5");
}

// One input_line call from its first key to where the script ends, on a
// console of its own.
struct EntryRun {
  std::optional<std::string> item;  // nothing: the script ran out while it waited
  Screen screen;                    // the console's screen after the run
  Screen shown;                     // the screen as the terminal last showed it
  int print_row = 0, print_col = 0;
  std::string row(int r) const { return trimmed_row(screen, r); }
  std::string at(int r, int c, int n) const { return screen.row_text(r).substr(c - 1, n); }
};

// The setup runs after the screen is cleared and before the entry starts. Results are copied into
// the run because terminal and console end with this call, and they are copied even when the
// script runs out.
EntryRun run_entry(const std::function<void(Console&)>& setup, const KeyScript& keys,
                   std::string_view prompt) {
  HeadlessTerminal terminal(keys.keys());
  Console console(terminal);
  console.clear_screen();
  setup(console);
  EntryRun run;
  try {
    run.item = input_line(console, prompt);
  } catch (const ScriptExhausted&) {
  }
  run.screen = console.screen();
  run.shown = terminal.last_shown();
  run.print_row = console.print_row();
  run.print_col = console.print_col();
  return run;
}

TEST(LineEntryScroll, EntryThatRunsPastRow24KeepsItsPlaceWhenTheScreenScrolls) {
  auto setup = [](Console& c) {
    c.move_cursor(23, 1);
    c.write_text("row 23");
    c.move_cursor(25, 1);
    c.write_text("row 25");
    // The prompt takes columns 70 and 71, which leaves nine cells on row 24.
    c.move_cursor(24, 70);
  };
  const std::string typed = "abcdefghijklmnopqrst";

  EntryRun run = run_entry(setup, KeyScript().type(typed), "> ");
  // The ninth character filled column 80 of row 24 and scrolled the screen.
  EXPECT_EQ(run.row(22), "row 23");
  EXPECT_EQ(run.at(23, 70, 11), "> abcdefghi");
  EXPECT_EQ(run.row(24), "jklmnopqrst");
  EXPECT_EQ(run.row(25), "row 25");
  EXPECT_EQ(run.shown.cursor_row, 24);
  EXPECT_EQ(run.shown.cursor_col, 12);

  // Fifteen of twenty characters go, across the row break. Five remain in columns 72 to 76, so the
  // cursor is back on the upper row in column 77.
  run = run_entry(setup, KeyScript().type(typed + std::string(15, '\b')), "> ");
  EXPECT_EQ(run.at(23, 70, 11), "> abcde    ");
  EXPECT_EQ(run.row(24), "");
  EXPECT_EQ(run.shown.cursor_row, 23);
  EXPECT_EQ(run.shown.cursor_col, 77);

  // Esc starts the entry again where it began, one row up since the scroll.
  run = run_entry(setup, KeyScript().type(typed + "\x1bZ\r"), "> ");
  EXPECT_EQ(run.item, "Z");
  EXPECT_EQ(run.at(23, 70, 11), "> Z        ");
  EXPECT_EQ(run.row(24), "");
  EXPECT_EQ(run.row(22), "row 23");
  EXPECT_EQ(run.print_row, 24);

  // Typing on after a scroll writes where the entry's cells are now; Enter
  // with the cursor on row 24 scrolls once more.
  run = run_entry(setup, KeyScript().type(typed).key(keys::left, 12).type("XY\r"), "> ");
  // Twelve steps left from the end reach "i", the last cell of the upper row. X replaces it and Y
  // replaces "j" in column 1 of the next row, so the overwriting crosses the break.
  EXPECT_EQ(run.item, "abcdefghXYklmnopqrst");
  EXPECT_EQ(run.at(22, 70, 11), "> abcdefghX");
  EXPECT_EQ(run.row(23), "Yklmnopqrst");
  EXPECT_EQ(run.row(21), "row 23");
}

// Row 25 doesn't scroll, so an entry that fills it goes on in row 24, which the scroll has just
// emptied: six characters fit from column 75, four follow above them.
TEST(LineEntryScroll, EntryOnRow25RunsOnIntoRow24) {
  auto setup = [](Console& c) {
    c.move_cursor(23, 1);
    c.write_text("row 23");
    c.move_cursor(25, 75);
  };
  EntryRun run = run_entry(setup, KeyScript().type("abcdefghij"), "");
  EXPECT_EQ(run.at(25, 75, 6), "abcdef");
  EXPECT_EQ(run.row(22), "row 23");
  EXPECT_EQ(run.row(24), "ghij");

  // Eight backspaces take the cursor from row 24 back to row 25, leaving "ab" in columns 75 and
  // 76.
  run = run_entry(setup, KeyScript().type("abcdefghij" + std::string(8, '\b') + "\r"), "");
  EXPECT_EQ(run.item, "ab");
  // The Enter line end on row 25 scrolled once more; row 25 stayed.
  EXPECT_EQ(run.at(25, 75, 6), "ab    ");
  EXPECT_EQ(run.row(21), "row 23");
  EXPECT_EQ(run.row(23), "");
  EXPECT_EQ(run.row(24), "");
  EXPECT_EQ(run.print_row, 24);
}

// The report goes on a row of its own below the entry, and the cursor is left visible on the row
// after it, in its underline shape.
TEST_F(LineEntryTest, CtrlCEndsTheProgramWithTheBreakReport) {
  console.move_cursor(5, 1);
  type(KeyScript().type("12\x03"));
  EXPECT_EQ(end_status([&] { input_line(console, "? "); }), 130);
  EXPECT_EQ(row(5), "? 12");
  EXPECT_EQ(row(6), "*Break*");
  const Screen& shown = terminal.last_shown();
  EXPECT_TRUE(shown.cursor_shown);
  EXPECT_EQ(shown.cursor_shape, CursorShape::underline);
  EXPECT_EQ(shown.cursor_row, 7);
  EXPECT_EQ(shown.cursor_col, 1);
}

TEST_F(LineEntryTest, AlternativeControlCodesEditTheScreenToo) {
  console.move_cursor(3, 1);
  // 29 left, 18 insert, 28 right, 127 delete, 14 end, 1 typed by Ctrl+Page Down.
  type(KeyScript().type("abcd\x1d\x1d\x1d\x12X\x1c\x7f\x0e").key(keys::ctrl_page_down).type("\r"));
  // Three steps left reach "b", X is inserted before it, one step right reaches "c", which is
  // deleted; the cursor then goes to the end, where the character with code 1 is added.
  EXPECT_EQ(enter(""), "aXbd\x01");
  EXPECT_EQ(row(3), "aXbd\x01");
}

}  // namespace
}  // namespace tarvo::testing
