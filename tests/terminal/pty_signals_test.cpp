// The front end in a pseudo-terminal against what comes from outside while
// it holds the terminal: every signal that would end a program, the stop
// signals and the continue after them, the terminal closing or a signal while
// keys wait in a backlog, and a fast file's page drawn in one write.
#include <gtest/gtest.h>

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/terminal/pty_run.h"

namespace tarvo {
namespace {

using namespace pty;

// A signal to send and the name of its case.
struct SignalCase {
  int signal;
  std::string name;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

std::string signal_case_name(int sig) {
  if (sig >= SIGRTMIN && sig <= SIGRTMAX) return "RTMIN_plus_" + std::to_string(sig - SIGRTMIN);
  return ::sigabbrev_np(sig);
}

// Every signal whose default action ends a program (signal(7)'s Term and
// Core signals), but SIGKILL, which nothing catches, and the signals of a
// crash, which keep a way of their own (pty_test.cpp); and every real-time
// signal.
std::vector<SignalCase> ending_signals() {
  std::vector<int> all = {SIGHUP,  SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM,
                          SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSTKFLT, SIGPWR};
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) all.push_back(sig);
  std::vector<SignalCase> cases;
  for (int sig : all) cases.push_back({sig, signal_case_name(sig)});
  return cases;
}

class PtyEndingSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(PtyEndingSignal, EndsWith130TheModesRestoredAndTheLastScreenKept) {
  PtyRun run("xterm-256color", 25, 80, run_tarvo_binary);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_output("Hit any key")) << run.output();
  EXPECT_FALSE(same_modes(run.modes_now(), run.modes_before()));
  const std::size_t shown = run.output().size();
  run.signal(GetParam().signal);
  EXPECT_EQ(run.wait_exit(), 130) << "not ended through the program's own door";
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
  const std::size_t left = run.output().rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  ASSERT_GE(left, shown);
  EXPECT_NE(run.output().find("Hit any key", left), std::string::npos) << "the last screen is gone";
}

INSTANTIATE_TEST_SUITE_P(Signals, PtyEndingSignal, ::testing::ValuesIn(ending_signals()),
                         [](const auto& param_info) { return param_info.param.name; });

class PtyStopSignal : public ::testing::TestWithParam<SignalCase> {};

// Stopped, the terminal is the shell's again: its modes, its screen, the
// cursor shown. Continued, the program takes the terminal back, raw, draws
// its screen afresh, and still ends as ever.
TEST_P(PtyStopSignal, GivesTheTerminalBackWhileStoppedAndTakesItAgainAfter) {
  const int sig = GetParam().signal;
  PtyRun run("xterm-256color", 25, 80, [] { return run_tarvo_as_a_job(); });
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_output("Hit any key")) << run.output();
  ASSERT_TRUE(run.wait_until([&] { return run.reports().find('\n') != std::string::npos; }));
  ASSERT_EQ(run.reports().rfind("pid ", 0), 0u) << run.reports();
  const pid_t job = std::stoi(run.reports().substr(4));
  const termios raw = run.modes_now();
  ASSERT_FALSE(same_modes(raw, run.modes_before()));

  const std::size_t before_stop = run.output().size();
  ::kill(job, sig);
  ASSERT_TRUE(run.wait_for_report("stopped " + std::to_string(sig))) << run.reports();
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before())) << "stopped with the terminal still raw";
  // The report can come before the program's last bytes are through the pty.
  EXPECT_TRUE(run.wait_for_output("\x1b[?1049l", before_stop)) << "the program's screen is not left";
  EXPECT_TRUE(run.wait_for_output("\x1b[?25h", before_stop)) << "the cursor is left hidden";

  const std::size_t before_continue = run.output().size();
  ::kill(job, SIGCONT);
  ASSERT_TRUE(run.wait_for_output("Hit any key", before_continue)) << "the screen is not drawn again";
  EXPECT_TRUE(run.wait_until([&] { return same_modes(run.modes_now(), raw); })) << "not raw again";
  EXPECT_NE(run.output().find("\x1b[?1049h", before_continue), std::string::npos);

  ::kill(job, SIGTERM);
  EXPECT_EQ(run.wait_exit(), 130);
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
  const std::size_t left = run.output().rfind("\x1b[?1049l");
  ASSERT_GT(left, before_continue);
  EXPECT_NE(run.output().find("Hit any key", left), std::string::npos) << "the last screen is gone";
}

INSTANTIATE_TEST_SUITE_P(Signals, PtyStopSignal,
                         ::testing::Values(SignalCase{SIGTSTP, "TSTP"}, SignalCase{SIGTTIN, "TTIN"},
                                           SignalCase{SIGTTOU, "TTOU"}),
                         [](const auto& param_info) { return param_info.param.name; });

// A backlog of keys the driver takes slowly (kSlowKey each, about ten
// seconds for all): the terminal closing or an ending signal ends it after
// the key it is working on, or a few more, not at the end of the backlog.
enum class Stop { close_terminal, sigterm, sighup };

struct BacklogCase {
  const char* name;
  Stop stop;
  int most_keys_after;  // keys the driver may still take after the stop
};

void PrintTo(const BacklogCase& c, std::ostream* os) { *os << c.name; }

const BacklogCase kBacklogs[] = {
    // The closing shows on the next read of the input, which comes every
    // few keys while keys already read wait.
    {"terminal_closed", Stop::close_terminal, 10},
    // A signal is looked for before every key.
    {"sigterm", Stop::sigterm, 2},
    {"sighup", Stop::sighup, 2},
};

class PtyBacklog : public ::testing::TestWithParam<BacklogCase> {};

TEST_P(PtyBacklog, EndsBetweenTwoKeysOfTheBacklog) {
  const BacklogCase& c = GetParam();
  constexpr int backlog = 2000;
  PtyRun run("xterm-256color");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready")) << run.output();
  run.send("s");
  ASSERT_TRUE(run.wait_for_report("o115"));
  run.send(std::string(backlog, 'a'));
  ASSERT_TRUE(run.wait_for_report("o97"));
  const auto keys_taken = [&] {
    std::size_t n = 0;
    for (std::size_t at = run.reports().find("o97\n"); at != std::string::npos;
         at = run.reports().find("o97\n", at + 1)) {
      ++n;
    }
    return static_cast<int>(n);
  };
  run.drain();
  const int before = keys_taken();
  switch (c.stop) {
    case Stop::close_terminal:
      run.close_master();
      break;
    case Stop::sigterm:
      run.signal(SIGTERM);
      break;
    case Stop::sighup:
      run.signal(SIGHUP);
      break;
  }
  EXPECT_EQ(run.wait_exit(), 130);
  EXPECT_LE(keys_taken() - before, c.most_keys_after) << "of " << backlog << " keys";
  EXPECT_LT(keys_taken(), backlog / 2);
  if (c.stop != Stop::close_terminal) {
    EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
  }
}

INSTANTIATE_TEST_SUITE_P(Backlog, PtyBacklog, ::testing::ValuesIn(kBacklogs),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A catalog file that reads fast is drawn a page at a time: one write for
// each page, none while its lines are read.
TEST(PtyCatalogPage, AFastFileIsDrawnInOneWriteAPage) {
  namespace fs = std::filesystem;
  const fs::path dir = testing::fixture_dir("fast-catalog-page");
  for (const auto& entry : fs::directory_iterator(testing::data_dir())) fs::copy(entry.path(), dir);
  {
    std::ofstream out(dir / "PS&D.cat", std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= 50; ++i)
      out << "TQ-" << 1000 + i << "   A line of a catalog file that reads fast\r\n";
  }
  PtyRun run("xterm-256color", 25, 80, run_tarvo_in(dir));
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_output("Hit any key")) << run.output();
  run.send("   2");
  ASSERT_TRUE(run.wait_for_output("Enter an option number")) << run.output();
  if (run.writes_by_child() < 0) GTEST_SKIP() << "no /proc/PID/io to count the child's writes";
  // The keys that show the first page and the second; the pause prompt
  // comes with the first, the second changes only the cells that differ.
  for (const char* key : {"1", " "}) {
    SCOPED_TRACE(std::string("page after \"") + key + "\"");
    run.wait_quiet(100);
    const long long writes = run.writes_by_child();
    const std::size_t from = run.output().size();
    run.send(key);
    ASSERT_TRUE(run.wait_until([&] { return run.output().size() > from; }));
    run.wait_quiet(100);
    EXPECT_EQ(run.writes_by_child() - writes, 1);
  }
  std::size_t from = run.output().size();
  run.send("\x1b");  // the pause, back to the catalog menu
  ASSERT_TRUE(run.wait_for_output("Enter an option number", from));
  from = run.output().size();
  run.send("\x1b");  // the main menu
  ASSERT_TRUE(run.wait_for_output("Select either", from));
  run.send("\x1b");  // the exit screen
  EXPECT_EQ(run.wait_exit(), 0);
}

}  // namespace
}  // namespace tarvo
