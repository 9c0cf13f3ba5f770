// The main menu's keys: the three choices, ESC, and every other key.

#include <gtest/gtest.h>

#include <string>

#include "console/headless_terminal.h"
#include "tests/shell/screen_check.h"
#include "tests/support/run_program.h"

namespace tarvo::testing {
namespace {

// Past the three opening pauses.
KeyScript at_main_menu() { return KeyScript().type("   "); }

// The main menu as first drawn, waiting for its key.
const RunResult& fresh_menu() {
  // The static result is made on the first call and shared by the tests that run later in the same
  // process, so the reference stays valid after return and the program runs only once for the
  // menu.
  static const RunResult r = run_tarvo(at_main_menu(), scheme_dir());
  return r;
}

::testing::AssertionResult same_as_fresh_menu(const RunResult& r) {
  const RunResult& m = fresh_menu();
  // An ended program is reported before the screens are compared, because the other checks only
  // make sense while the menu waits for a key.
  if (!r.script_ran_out) return ::testing::AssertionFailure() << "the program ended";
  if (!(r.screen.cells == m.screen.cells)) {
    std::string rows;
    for (int row = 1; row <= 25; ++row) rows.append("\n").append(r.row(row));
    return ::testing::AssertionFailure() << "screen differs from the main menu:" << rows;
  }
  // Equal cells do not show where the next text would go or in which colours. A beep that moved
  // the print position or changed the colours would pass the cell check and fail here.
  if (r.print_row != m.print_row || r.print_col != m.print_col) {
    return ::testing::AssertionFailure() << "print position " << r.print_row << ", " << r.print_col;
  }
  if (r.fg != m.fg || r.bg != m.bg || r.border != m.border) {
    return ::testing::AssertionFailure() << "colours " << r.fg << ", " << r.bg << ", " << r.border;
  }
  return ::testing::AssertionSuccess();
}

TEST(MainMenu, WaitsBehindItsLastPromptInTheTextColours) {
  const RunResult& m = fresh_menu();
  EXPECT_TRUE(m.script_ran_out);
  EXPECT_EQ(m.print_row, 24);
  // The prompt has 24 characters from column 25, so its last one is in column 48 and printing
  // stops at 25 + 24 = 49.
  EXPECT_EQ(m.print_col, 49);
  EXPECT_EQ(m.fg, kText.fg);
  EXPECT_EQ(m.bg, kText.bg);
  // The highlight covers only the prompt's own characters.
  EXPECT_EQ(m.screen.at(24, 48).bg, kHighlight.bg);
  EXPECT_EQ(m.screen.at(24, 49).bg, kText.bg);
  // The selection prompt has 23 characters in columns 25 to 47; columns 24 and 48 are its
  // neighbours on either side.
  EXPECT_EQ(m.screen.at(22, 24).bg, kText.bg);
  EXPECT_EQ(m.screen.at(22, 48).bg, kText.bg);
}

// The name ends up in the test's name, so it must be unique in the table and hold only letters,
// digits and underscores.
struct OtherKey {
  const char* name;
  Key key;
};

void PrintTo(const OtherKey& k, std::ostream* os) { *os << k.name; }

// Zero and Four lie just outside the range of choices 1 to 3, and 255 is the highest code a byte
// can hold.
const OtherKey kOtherKeys[] = {
    {"LetterA", keys::ordinary('a')},
    {"LetterX", keys::ordinary('X')},
    {"Blank", keys::ordinary(' ')},
    {"Zero", keys::ordinary('0')},
    {"Four", keys::ordinary('4')},
    {"Enter", keys::enter},
    {"Tab", keys::tab},
    {"Backspace", keys::backspace},
    {"Code255", keys::ordinary(255)},
    {"Up", keys::up},
    {"Down", keys::down},
    {"Left", keys::left},
    {"Right", keys::right},
    {"F1", keys::f1},
    {"Home", keys::home},
    {"Del", keys::del},
    {"UnknownExtended", keys::unknown},
};

class MainMenuOtherKey : public ::testing::TestWithParam<OtherKey> {};

TEST_P(MainMenuOtherKey, BeepsOnceAndLeavesTheScreenAsItWas) {
  // at_main_menu() gives a new script on every call, so the added key stays in this run.
  const RunResult r = run_tarvo(at_main_menu().key(GetParam().key), scheme_dir());
  EXPECT_EQ(r.beeps(), 1);
  EXPECT_EQ(r.error_sounds(), 0);
  EXPECT_TRUE(same_as_fresh_menu(r));
}

INSTANTIATE_TEST_SUITE_P(Keys, MainMenuOtherKey, ::testing::ValuesIn(kOtherKeys),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(MainMenu, OneBeepPerKeyExtendedKeysIncluded) {
  KeyScript script = at_main_menu();
  script.type("x").key(keys::up).type("y").key(keys::right, 3).type("7");
  const RunResult r = run_tarvo(script, scheme_dir());
  // One each for x, Up, y and 7 and three for Right: 1 + 1 + 1 + 3 + 1 = 7. An extended key
  // counted as two would give more.
  EXPECT_EQ(r.beeps(), 7);
  EXPECT_TRUE(same_as_fresh_menu(r));
}

// Each choice comes back to a main menu drawn afresh on a cleared screen.
TEST(MainMenu, EveryChoiceReturnsToTheCompleteMenu) {
  // Conversion and catalog are left with ESC, the category pages with one key for each of three
  // pages. The literals are split after \x1b because a hex escape takes in every hex digit that
  // follows: "\x1b2" would be a single character.
  const struct {
    const char* name;
    KeyScript keys;
  } cases[] = {
      {"conversion", at_main_menu().type("1\x1b")},
      {"catalog", at_main_menu().type("2\x1b")},
      {"category pages", at_main_menu().type("3   ")},
      {"pages with escapes", at_main_menu().type("3\x1b\x1b\x1b")},
      {"every choice in turn", at_main_menu().type("1\x1b"
                                                   "2\x1b"
                                                   "3   ")},
      {"a beep after coming back", at_main_menu().type("3   q")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(same_as_fresh_menu(run_tarvo(c.keys, scheme_dir())));
  }
}

TEST(MainMenu, EscapeEndsTheProgramAtOnce) {
  const RunResult r = run_tarvo(at_main_menu().type("\x1b"), scheme_dir());
  EXPECT_FALSE(r.script_ran_out);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.beeps(), 0);
  // The text starts at column 10, hence nine leading blanks; the row is compared without its
  // trailing blanks.
  EXPECT_EQ(r.row(5), "         Thank you for using a TARVO product.");
}

// The choices leave the main menu: each shows its own first screen.
TEST(MainMenu, ChoicesOpenTheirScreens) {
  const RunResult pages = run_tarvo(at_main_menu().type("3"), scheme_dir());
  EXPECT_EQ(pages.row(1), "                         PROGRAM CATEGORIES");
  const RunResult conversion = run_tarvo(at_main_menu().type("1"), scheme_dir());
  // Row 2 holds the main menu's title, so a different row 2 is enough to show that another screen
  // was drawn.
  EXPECT_NE(conversion.row(2), fresh_menu().row(2));
  const RunResult catalog = run_tarvo(at_main_menu().type("2"), scheme_dir());
  EXPECT_NE(catalog.row(2), fresh_menu().row(2));
  for (const RunResult* r : {&pages, &conversion, &catalog}) {
    EXPECT_TRUE(r->script_ran_out);
    EXPECT_EQ(r->beeps(), 0);
  }
}

}  // namespace
}  // namespace tarvo::testing
