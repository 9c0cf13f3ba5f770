// tarvo --mouse in a real terminal: tmux learns from the program that it
// wants mouse reports in the SGR form and forgets it when the program ends;
// clicks (the bytes a terminal sends for them, written to the pane) choose
// all the way through a conversion in a window larger than the screen.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/pane_session.h"

namespace tarvo::e2e {
namespace {

// A click of the first button on the screen's cell (r, c) of a 100x30 pane,
// where the screen's row 1, column 1 is the pane's row 3, column 11.
std::string click(int r, int c) {
  const std::string at = std::to_string(c + 10) + ";" + std::to_string(r + 2);
  return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

TEST(MouseInTmux, ClicksChooseAllTheWayAndTheModesComeAndGo) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  PaneSession session(term_100x30, {}, "mouse", Launch{"", {}, {}, true, {"--mouse"}});
  TmuxPane& pane = session.pane();
  std::string why;
  ASSERT_TRUE(session.step({"", {{21, 20, "Hit any key to continue =>> "}}}, &why)) << why;
  EXPECT_EQ(pane.format("#{mouse_standard_flag}#{mouse_sgr_flag}"), "11")
      << "tmux was not asked for mouse reports";

  const struct {
    std::string clicks;
    Step then;
  } steps[] = {
      {click(1, 1), {"", {{3, 1, "Catalog & Unit Conversion   Version 2.0"}}}},
      {click(25, 80), {"", {{2, 1, "TECHNICAL POWER AND SUPPORT"}}}},
      {click(12, 40), {"", main_menu_texts()}},
      {click(8, 30), {"", {{2, 29, "CONVERSION MENU"}, {5, 3, "ACCELERATION", 0, 7}}}},
      {click(4, 40), {"", {{2, 26, "PRESSURE    force/area"}, {6, 3, "psi (gauge)", 0, 7}}}},
      {click(6, 25), {"", {{21, 5, "Enter the amount of units in mmHg =>> "}, {6, 20, "mmHg", 0, 7}}}},
      {"", {"2 <Enter>", {{8, 20, " 2666.448"}, {16, 3, " 2.631579E-03"}, {6, 20, "mmHg", 0, 7}}}},
      {click(24, 70), {"", {{2, 29, "CONVERSION MENU"}, {5, 3, "ACCELERATION", 0, 7}}}},
      {click(24, 60), {"", main_menu_texts()}},
  };
  for (const auto& s : steps) {
    if (!s.clicks.empty()) pane.send_bytes(s.clicks);
    ASSERT_TRUE(session.step(s.then, &why)) << why << "\n" << pane.capture().dump();
  }
  pane.send_bytes(click(24, 30));  // "Exit with the <ESC> key."
  EXPECT_EQ(pane.wait_exit_status(), 0);
  EXPECT_EQ(pane.modes_after(), pane.modes_before());
  EXPECT_EQ(pane.format("#{mouse_standard_flag}#{mouse_sgr_flag}"), "00") << "mouse reports left on";
}

// Without the option, nothing asks tmux for mouse reports.
TEST(MouseInTmux, NoMouseModeWithoutTheOption) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  PaneSession session(term_100x30, {}, "no-mouse");
  std::string why;
  ASSERT_TRUE(session.step({"", {{21, 20, "Hit any key to continue =>> "}}}, &why)) << why;
  EXPECT_EQ(session.pane().format("#{mouse_any_flag}#{mouse_standard_flag}#{mouse_sgr_flag}"), "000");
}

}  // namespace
}  // namespace tarvo::e2e
