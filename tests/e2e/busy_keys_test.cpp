// Keys typed while the program is busy sounding the error tones of refused
// keys keep their order and meaning, and a long paste is taken at once.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/e2e/pane_session.h"

namespace tarvo::e2e {
namespace {

const std::string amount_prompt = "Enter the amount of units in ft/sec2 =>> ";

// At the ACCELERATION amount prompt with 12 typed.
std::vector<Step> twelve_at_the_amount_prompt() {
  return opening_steps() + std::vector<Step>{
                               {"1", {{2, 29, "CONVERSION MENU"}}},
                               {"<Enter>", {{2, 23, "ACCLERATION     velocity/time"}}},
                               {"<Enter>", {{21, 5, amount_prompt}}},
                               {"12", {{21, 5, amount_prompt + "12"}}},
                           };
}

// 5 ft/sec2 converted, and the prompt row blanked.
const std::vector<Expect> five_converted = {{4, 3, " 5 "}, {4, 20, " 18000 "}, {21, 5, std::string(60, ' ')}};

// Eight refused keys keep the program sounding error tones for about half a
// second; an ESC and a 5 typed 100 ms apart meanwhile are an ESC (which clears
// the entry) and a 5, not Alt+5.
TEST(BusyKeys, EscTypedWhileTheErrorTonesSoundClearsTheEntry) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  PaneSession session(term_80x25, {}, "esc-while-busy");
  std::string why;
  ASSERT_TRUE(session.steps(twelve_at_the_amount_prompt(), &why)) << why;
  TmuxPane& pane = session.pane();
  pane.send("<Up> <Up> <Up> <Up> <Up> <Up> <Up> <Up> <Escape>");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  pane.send("5 <Enter>");
  EXPECT_TRUE(session.step({"", five_converted}, &why)) << why;
}

// Ten kilobytes pasted at the prompt: the entry takes what it can hold, a few
// tones sound, and the ESC, 5 and Enter typed after it act within seconds
// (each refused key waiting for its tone, the paste would take 18 minutes).
TEST(BusyKeys, LongPasteIsTakenAtOnceAndTheKeysAfterItAct) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  PaneSession session(term_80x25, {}, "long-paste");
  std::string why;
  ASSERT_TRUE(session.steps(twelve_at_the_amount_prompt(), &why)) << why;
  TmuxPane& pane = session.pane();
  std::string paste;
  while (paste.size() < 10 * 1024) paste += "1234567890";
  const auto start = std::chrono::steady_clock::now();
  pane.paste(paste);
  pane.send("<Escape>");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // as typed: not Alt+5
  pane.send("5 <Enter>");
  EXPECT_TRUE(session.step({"", five_converted}, &why)) << why;
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(took, 3.0) << "the paste and the keys after it took " << took << " s";
}

}  // namespace
}  // namespace tarvo::e2e
