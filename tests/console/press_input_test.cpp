// Presses through the console: a press stands for the keys the waiting
// screen gives it, taken before anything that came after the press, each as
// if typed when the press came; a press that means nothing is passed over
// without a sound. Line entry takes no press, and tells a front end that a
// press on its row is where typing goes on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless_terminal.h"
#include "console/line_entry.h"
#include "tests/console/console_fixture.h"

namespace tarvo::testing {
namespace {

// Down and Enter for a press on row 5, nothing elsewhere.
PressKeys row_5_is_down_enter(CellPress p) {
  if (p.row != 5) return {};
  return {{keys::down, keys::enter}};
}

class PressInput : public ConsoleTest {
 protected:
  void give(const KeyScript& script, std::optional<double> arrived = std::nullopt) {
    terminal.add_inputs(script.inputs(), arrived);
  }
};

TEST_F(PressInput, APressIsItsKeysBeforeWhatCameAfterIt) {
  give(KeyScript().type("a").click(5, 10).type("b"));
  EXPECT_EQ(console.await_key(row_5_is_down_enter), keys::ordinary('a'));
  EXPECT_EQ(console.await_key(row_5_is_down_enter), keys::down);
  EXPECT_EQ(console.await_key(), keys::enter);  // the press's keys, whatever the next read means
  EXPECT_EQ(console.await_key(row_5_is_down_enter), keys::ordinary('b'));
  EXPECT_EQ(terminal.keys_left(), 0u);
}

TEST_F(PressInput, APressOnNothingIsPassedOverSilently) {
  give(KeyScript().click(6, 1).click(5, 1).type("c"));
  EXPECT_EQ(console.await_key(), keys::ordinary('c'));  // no meaning: both presses are nothing
  give(KeyScript().click(6, 1).type("d"));
  EXPECT_EQ(console.wait_key(row_5_is_down_enter), 'd');
  EXPECT_TRUE(terminal.sounds().empty());
}

TEST_F(PressInput, WaitKeyAndPollKeyTakeThePressAsTheOthersDo) {
  give(KeyScript().click(5, 1));
  EXPECT_EQ(console.wait_key(row_5_is_down_enter), 0);  // Down, an extended key
  EXPECT_EQ(console.wait_key(), 13);
  give(KeyScript().click(5, 1).type("e"));
  EXPECT_EQ(console.poll_key(), "e");  // polling means no press
  EXPECT_EQ(console.poll_key(), "");
}

// A press's keys arrived when it did: a tone they lead to more than half a
// second later is not sounded, as for keys typed ahead.
TEST_F(PressInput, ItsKeysArriveWhenThePressDid) {
  give(KeyScript().click(5, 1), 0.0);
  terminal.advance(2.0);
  EXPECT_EQ(console.await_key(row_5_is_down_enter), keys::down);
  console.beep();
  EXPECT_EQ(console.await_key(), keys::enter);
  console.beep();
  EXPECT_EQ(count_sounds(Sound::beep), 0);
  give(KeyScript().click(5, 1));
  console.await_key(row_5_is_down_enter);
  console.beep();
  EXPECT_EQ(count_sounds(Sound::beep), 1);
}

// A terminal that asks, each time the program waits, what a press on a few
// cells would lead to: typed entry or not.
class AskingTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  std::optional<InputEvent> read_input(bool wait, const PressMeaning& meaning) override {
    if (wait && meaning) {
      std::string seen;
      for (const CellPress p : {CellPress{21, 5}, CellPress{21, 60}, CellPress{22, 1}, CellPress{1, 1}}) {
        const PressKeys k = meaning(p);
        seen += k.typing_follows ? "T" : "-";
        seen += k.keys.empty() ? "" : "k";
      }
      asked.push_back(seen);
    }
    return HeadlessTerminal::read_input(wait, meaning);
  }
  std::vector<std::string> asked;
};

TEST(PressInLineEntry, NoPressIsAKeyAndOneOnTheEntrysRowIsWhereTypingGoesOn) {
  AskingTerminal terminal(KeyScript().type("12").click(21, 30).click(3, 3).type("3\r").inputs());
  Console console(terminal);
  console.move_cursor(21, 5);
  EXPECT_EQ(input_line(console, "? "), "123");
  EXPECT_EQ(trimmed_row(console.screen(), 21), "    ? 123");
  ASSERT_FALSE(terminal.asked.empty());
  for (const std::string& seen : terminal.asked) EXPECT_EQ(seen, "TT--") << "row 21 only, and no keys";
  EXPECT_TRUE(terminal.sounds().empty());
}

TEST(PressInLineEntry, AMeaningGivenTakesThePlaceOfTheEntrysOwn) {
  HeadlessTerminal terminal(KeyScript().type("ab").click(1, 1).inputs());
  Console console(terminal);
  console.move_cursor(20, 1);
  EXPECT_EQ(input_line(console, "> ", [](CellPress) { return PressKeys{{keys::enter}}; }), "ab");
}

}  // namespace
}  // namespace tarvo::testing
