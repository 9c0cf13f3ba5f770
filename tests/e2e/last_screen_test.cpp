// What stays in the terminal after the program has ended: the last screen's
// rows where the user last saw them and the cursor where the console left it,
// at 80x24, 80x25 and 100x30, with and without an alternate screen.

#include <signal.h>

#include <gtest/gtest.h>

#include "tests/e2e/pane_session.h"

namespace tarvo::e2e {
namespace {

struct LastScreenCase {
  const char* name;
  Folder folder;
  std::vector<Step> steps;
  bool sigterm;               // else the steps end the program
  std::vector<Expect> texts;  // where they stay, as rows and columns of the program's screen
  int marker_row;             // where the shell's marker shows: the cursor after the end
  int marker_col;             // 0: column 1 of the terminal (after the line end of a signal)
};

const std::vector<Step> to_amount_prompt =
    acceleration_amount_prompt_steps() +
    std::vector<Step>{{"12", {{21, 5, "Enter the amount of units in ft/sec2 =>> 12"}}}};

const std::vector<LastScreenCase>& last_screen_cases() {
  static const std::vector<LastScreenCase> cases = {
      {"ExitScreen",
       {},
       opening_steps() + std::vector<Step>{{"<Escape>", {{5, 10, "Thank you for using a TARVO product."}}}},
       false,
       {{5, 10, "Thank you for using a TARVO product."},
        {6, 10, repeat("█", 36)},
        {14, 10, "TARVO product, please contact us at:"},
        {16, 10, "TARVO/QUILLBARROW"}},
       23,
       1},
      {"MissingColourFile", {false, {}}, {}, false, {{1, 1, "File not found in line 10000"}}, 3, 1},
      {"ColourReport",
       {false, {{"TARVO.DAT", "7 1 1 7 0 14 40\r\n"}}},
       {{"", {{11, 29, "Engineering Software"}}}},
       false,
       {{11, 29, "Engineering Software"}, {13, 1, "Illegal function call in line 10172"}},
       15,
       1},
      {"SigtermAtAmountPrompt",
       {},
       opening_steps() + to_amount_prompt,
       true,
       {{2, 23, "ACCLERATION     velocity/time"}, {21, 5, "Enter the amount of units in ft/sec2 =>> 12"}},
       22,
       0},
  };
  return cases;
}

struct Size {
  TermSetup term;
  int origin_row, origin_col;  // where the program's row 1, column 1 shows (0-based)
};

const Size kSizes[] = {{term_80x24, 0, 0}, {term_80x25, 0, 0}, {term_100x30, 2, 10}};

struct LastScreenParam {
  const LastScreenCase* c;
  Size size;
  bool alternate_screen;
};

void PrintTo(const LastScreenParam& p, std::ostream* os) {
  *os << p.c->name << " on " << term_name(p.size.term)
      << (p.alternate_screen ? "" : " without alternate screen");
}

std::vector<LastScreenParam> last_screen_params() {
  std::vector<LastScreenParam> out;
  for (const auto& c : last_screen_cases())
    for (const Size& s : kSizes)
      for (bool alt : {true, false}) out.push_back({&c, s, alt});
  return out;
}

class LastScreen : public ::testing::TestWithParam<LastScreenParam> {};

TEST_P(LastScreen, RowsAndCursorStayWhereTheyWere) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  const LastScreenParam& p = GetParam();
  const LastScreenCase& c = *p.c;
  Launch launch;
  launch.alternate_screen = p.alternate_screen;
  PaneSession session(p.size.term, c.folder, c.name, launch);
  std::string why;
  ASSERT_TRUE(session.steps(c.steps, &why)) << why;
  TmuxPane& pane = session.pane();
  if (c.sigterm) {
    const pid_t pid = pane.wait_program_pid();
    ASSERT_GT(pid, 0) << "the program never started";
    ::kill(pid, SIGTERM);
  }
  ASSERT_TRUE(pane.wait_exit_status().has_value()) << pane.capture().dump();

  const int marker_y = p.size.origin_row + c.marker_row - 1;
  const int marker_x = c.marker_col == 0 ? 0 : p.size.origin_col + c.marker_col - 1;
  PaneScreen last;
  const bool marked = pane.wait_for([&](const PaneScreen& s) {
    last = s;
    return s.text(marker_y, marker_x, 2) == "ZZ";
  });
  EXPECT_TRUE(marked) << "the cursor was not left on row " << marker_y + 1 << ", column " << marker_x + 1
                      << " of the terminal:\n"
                      << last.dump();
  for (const Expect& e : c.texts) {
    const int y = p.size.origin_row + e.row - 1, x = p.size.origin_col + e.col - 1;
    const int n = static_cast<int>(std::count_if(e.text.begin(), e.text.end(), [](char ch) {
      return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
    EXPECT_EQ(last.text(y, x, n), e.text) << "on row " << y + 1 << ", column " << x + 1 << ":\n"
                                          << last.dump();
  }
  // Nothing scrolled into the terminal's history: not the screen once more,
  // nor a row of it pushed off the top.
  EXPECT_EQ(pane.format("#{history_size}"), "0") << pane.capture(true).dump();
}

INSTANTIATE_TEST_SUITE_P(RealTerminal, LastScreen, ::testing::ValuesIn(last_screen_params()),
                         [](const ::testing::TestParamInfo<LastScreenParam>& param_info) {
                           return std::string(param_info.param.c->name) + "_" +
                                  term_name(param_info.param.size.term) +
                                  (param_info.param.alternate_screen ? "" : "_NoAlternateScreen");
                         });

}  // namespace
}  // namespace tarvo::e2e
