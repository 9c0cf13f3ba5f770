// Mouse reporting in a pseudo-terminal: off unless asked for (--mouse), then
// turned on at the start and taken back at every end, around a stop and
// after the continue; a click lands on the screen's cell under it, wherever
// the screen sits in a larger window, and one outside the screen is nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/terminal/pty_run.h"

namespace tarvo {
namespace {

using namespace pty;

constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";

// The bytes of a click of the first button at a terminal cell (from 1):
// the press and the release.
std::string click(int row, int col) {
  const std::string at = std::to_string(col) + ";" + std::to_string(row);
  return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

// The real program with --mouse, in the folder of the shipped data.
int run_tarvo_with_mouse() {
  if (::chdir(TARVO_DATA_DIR) != 0) return 127;
  ::execl(TARVO_BINARY, TARVO_BINARY, "--mouse", static_cast<char*>(nullptr));
  return 127;
}

// The driver of pty_run.h with mouse reporting on.
int run_driver_with_mouse() { return run_in_terminal(driver, TerminalOptions{true}); }

// Whether mouse reporting is off at the end of the output: turned off after
// it was last turned on.
bool mouse_left_off(const std::string& out) {
  const std::size_t on = out.rfind(kMouseOn);
  const std::size_t off = out.rfind(kMouseOff);
  return on != std::string::npos && off != std::string::npos && off > on;
}

TEST(PtyMouse, WithoutTheOptionNoMouseModeIsSentAndAClickIsNothing) {
  PtyRun run("xterm-256color", 25, 80, run_tarvo_binary);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_output("Hit any key")) << run.output();
  run.send("   ");
  ASSERT_TRUE(run.wait_for_output("Select either 1, 2 or 3"));
  const std::size_t at_menu = run.output().size();
  run.send(click(8, 30));  // on "1. Unit Conversion Package"
  run.send("\x1b");
  EXPECT_EQ(run.wait_exit(), 0);
  EXPECT_EQ(run.output().find("CONVERSION MENU", at_menu), std::string::npos) << "the click chose";
  EXPECT_EQ(run.output().find("\x1b[?1000"), std::string::npos);
  EXPECT_EQ(run.output().find("\x1b[?1006"), std::string::npos);
}

// How a run with --mouse ends, and what ends it.
struct Ending {
  const char* name;
  std::function<void(PtyRun&)> end;
  int status;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

const Ending kEndings[] = {
    {"exit_screen", [](PtyRun& r) { r.send("\x1b"); }, 0},
    // Ctrl+C at an amount prompt: *Break*
    {"ctrl_c",
     [](PtyRun& r) {
       r.send("1\r\r");
       ASSERT_TRUE(r.wait_for_output("Enter the amount of units in ft/sec2"));
       r.send("\x03");
     },
     130},
    {"sigterm", [](PtyRun& r) { r.signal(SIGTERM); }, 130},
    {"sighup", [](PtyRun& r) { r.signal(SIGHUP); }, 130},
    {"sigint", [](PtyRun& r) { r.signal(SIGINT); }, 130},
};

class PtyMouseEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(PtyMouseEnding, TurnsMouseReportingOnAtTheStartAndOffAtTheEnd) {
  PtyRun run("xterm-256color", 25, 80, run_tarvo_with_mouse);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_output("Hit any key")) << run.output();
  const std::size_t on = run.output().find(kMouseOn);
  ASSERT_NE(on, std::string::npos) << "no mouse mode at the start";
  EXPECT_LT(on, run.output().find("Hit any key"));
  run.send("   ");
  ASSERT_TRUE(run.wait_for_output("Select either 1, 2 or 3"));
  GetParam().end(run);
  EXPECT_EQ(run.wait_exit(), GetParam().status);
  EXPECT_TRUE(mouse_left_off(run.output()));
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
}

INSTANTIATE_TEST_SUITE_P(Endings, PtyMouseEnding, ::testing::ValuesIn(kEndings),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A crash gives the terminal its modes back from the signal handler, mouse
// reporting among them, before the signal goes on.
TEST(PtyMouse, ACrashTakesMouseReportingBackToo) {
  PtyRun run("xterm-256color", 25, 80, run_tarvo_with_mouse);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_output("Hit any key")) << run.output();
  run.signal(SIGSEGV);
  EXPECT_EQ(run.wait_signalled(), SIGSEGV);
  EXPECT_TRUE(mouse_left_off(run.output()));
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
}

// Stopped, the terminal is the shell's, its own selection too; continued,
// mouse reporting is on again, and a click chooses as before.
TEST(PtyMouse, OffWhileStoppedAndOnAgainAfterTheContinue) {
  PtyRun run("xterm-256color", 25, 80, [] { return run_tarvo_as_a_job("--mouse"); });
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_output("Hit any key")) << run.output();
  ASSERT_TRUE(run.wait_until([&] { return run.reports().find('\n') != std::string::npos; }));
  const pid_t job = std::stoi(run.reports().substr(4));

  const std::size_t before_stop = run.output().size();
  ::kill(job, SIGTSTP);
  ASSERT_TRUE(run.wait_for_report("stopped " + std::to_string(SIGTSTP))) << run.reports();
  ASSERT_TRUE(run.wait_for_output("\x1b[?1049l", before_stop));
  EXPECT_TRUE(mouse_left_off(run.output())) << "stopped with mouse reporting on";

  const std::size_t before_continue = run.output().size();
  ::kill(job, SIGCONT);
  ASSERT_TRUE(run.wait_for_output("Hit any key", before_continue));
  EXPECT_NE(run.output().find(kMouseOn, before_continue), std::string::npos)
      << "mouse reporting not on again";
  run.send(click(1, 1));  // the logo screen: a click anywhere goes on
  EXPECT_TRUE(run.wait_for_output("Catalog & Unit Conversion   Version 2.0", before_continue));

  ::kill(job, SIGTERM);
  EXPECT_EQ(run.wait_exit(), 130);
  EXPECT_TRUE(mouse_left_off(run.output()));
}

// Where the screen sits: 100x30 centres it at terminal row 3, column 11; a
// terminal of 24 rows shows rows 1-24 only. The driver reports each press
// as the screen's cell, and "o97" for the key that ends each round.
struct Placing {
  const char* name;
  int rows, cols;
  std::vector<std::pair<int, int>> clicks;  // terminal cells
  std::string reports;                      // what the driver reports for them
};

void PrintTo(const Placing& p, std::ostream* os) { *os << p.name; }

const Placing kPlacings[] = {
    {"window_100x30",
     30,
     100,
     {{3, 11}, {27, 90}, {10, 35}, {2, 11}, {3, 10}, {28, 50}, {27, 91}, {1, 1}, {30, 100}},
     "p1,1\np25,80\np8,25\no97\n"},
    {"window_80x25", 25, 80, {{1, 1}, {25, 80}, {13, 40}}, "p1,1\np25,80\np13,40\no97\n"},
    {"window_80x24_has_no_row_25", 24, 80, {{24, 80}, {1, 1}}, "p24,80\np1,1\no97\n"},
    {"too_small_a_window_takes_no_click", 20, 70, {{1, 1}, {10, 35}}, ""},
};

class PtyMousePlacing : public ::testing::TestWithParam<Placing> {};

TEST_P(PtyMousePlacing, AClickLandsOnTheScreensCellUnderIt) {
  const Placing& p = GetParam();
  PtyRun run("xterm-256color", p.rows, p.cols, run_driver_with_mouse);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready")) << run.output();
  for (const auto& [row, col] : p.clicks) run.send(click(row, col));
  run.send("a");
  if (p.reports.empty()) {
    // Nobody sees the screen: keys and clicks alike are dropped.
    run.wait_quiet(100);
    EXPECT_EQ(run.reports(), "ready\n");
  } else {
    ASSERT_TRUE(run.wait_for_report("o97")) << run.reports();
    EXPECT_EQ(run.reports(), "ready\n" + p.reports);
  }
  run.send("q");
  if (!p.reports.empty()) {
    EXPECT_EQ(run.wait_exit(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, PtyMousePlacing, ::testing::ValuesIn(kPlacings),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Without mouse reporting the front end takes no press, whatever comes.
TEST(PtyMouse, TheDriverWithoutTheOptionTakesNoPress) {
  PtyRun run("xterm-256color", 25, 80, run_driver);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready"));
  run.send(click(5, 5) + "a");
  ASSERT_TRUE(run.wait_for_report("o97"));
  EXPECT_EQ(run.reports(), "ready\no97\n");
  run.send("q");
  EXPECT_EQ(run.wait_exit(), 0);
}

// The real program in a 100x30 window, chosen through by clicks alone:
// "1. Unit Conversion Package", PRESSURE, mmHg; then 2 typed.
TEST(PtyMouse, TheRealProgramInA100x30WindowIsChosenThroughByClicks) {
  PtyRun run("xterm-256color", 30, 100, run_tarvo_with_mouse);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_output("Hit any key")) << run.output();
  // Screen cell (r, c) is terminal cell (r + 2, c + 10).
  run.send(click(3, 11) + click(15, 50) + click(27, 90));  // the three opening screens: anywhere on them
  ASSERT_TRUE(run.wait_for_output("Select either 1, 2 or 3"));
  std::size_t from = run.output().size();
  run.send(click(2, 50));  // the margin above the screen: nothing
  run.send(click(8 + 2, 25 + 10));
  ASSERT_TRUE(run.wait_for_output("CONVERSION MENU", from)) << visible_text(run.output().substr(from));
  from = run.output().size();
  run.send(click(5 + 2, 40 + 10));
  ASSERT_TRUE(run.wait_for_output("force/area", from));
  from = run.output().size();
  run.send(click(6 + 2, 20 + 10));
  ASSERT_TRUE(run.wait_for_output("Enter the amount of units in mmHg", from));
  from = run.output().size();
  run.send("2\r");
  EXPECT_TRUE(run.wait_for_output("2666.448", from)) << "dyne/cm2 not converted";
  run.signal(SIGTERM);
  EXPECT_EQ(run.wait_exit(), 130);
  EXPECT_TRUE(mouse_left_off(run.output()));
}

}  // namespace
}  // namespace tarvo
