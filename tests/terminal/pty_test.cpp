// The curses front end in a pseudo-terminal: raw mode, keys through the real
// terminal driver, and the terminal restored at every end. The program under
// test is a small driver run by run_in_terminal in a forked child, or the
// real program, on the pseudo-terminal's slave side; the test holds the
// master side (pty_run.h).
#include "terminal/tty_terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/terminal/pty_run.h"

namespace tarvo {
namespace {

using namespace pty;

TEST(PtyKeys, ControlKeysAreOrdinaryKeysInRawMode) {
  PtyRun run("xterm-256color");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready")) << run.output();
  const termios raw = run.modes_now();
  EXPECT_EQ(raw.c_lflag & (ISIG | ICANON | ECHO | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);

  run.send("\x03\x1c\x1a\x13\x11\x16\x1b[A\x1b[1;5D\x7f\r\xc3\xa9");
  ASSERT_TRUE(run.wait_for_report("o130")) << run.reports();
  run.send("\x1b");  // alone: taken as Esc after the escape delay
  ASSERT_TRUE(run.wait_for_report("o27")) << run.reports();
  run.send("q");
  EXPECT_EQ(run.wait_exit(), 0);
  EXPECT_EQ(run.reports(), "ready\no3\no28\no26\no19\no17\no22\ne72\ne115\no8\no13\no130\no27\no113\n");
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
}

// A paste longer than the front end reads ahead: the terminal holds the rest
// back until there is room, and every key comes once and in order, however
// the reads split its sequences and characters.
TEST(PtyKeys, APasteLongerThanTheReadAheadComesWholeAndInOrder) {
  PtyRun run("xterm-256color");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready")) << run.output();
  const std::string unit =
      "ab\x1b[A\xc3\xa9\x1bOP\xe2\x94\x80"
      "9\r";
  const std::string reported = "o97\no98\ne72\no130\ne59\no196\no57\no13\n";
  std::string paste;
  std::string want = "ready\n";
  while (paste.size() < std::size_t{3} << 20) {
    paste += unit;
    want += reported;
  }
  ASSERT_TRUE(run.send_long(paste, 300 * unit.size())) << "the paste was not taken";
  run.send("q");
  EXPECT_EQ(run.wait_exit(), 0);
  want += "o113\n";
  const std::string& got = run.reports();
  const auto differs = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
  EXPECT_EQ(got.size(), want.size());
  EXPECT_TRUE(differs.first == got.end() && differs.second == want.end())
      << "the reports differ at byte " << (differs.first - got.begin()) << ": "
      << got.substr(static_cast<std::size_t>(differs.first - got.begin()), 40);
}

TEST(PtyProgram, RealProgramEndsNormallyAndLeavesTheExitScreen) {
  PtyRun run("xterm-256color", 25, 80, run_tarvo_binary);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_output("Hit any key")) << run.output();
  run.send("   \x1b");  // past the three opening screens, then Esc in the main menu
  EXPECT_EQ(run.wait_exit(), 0);
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
  const std::size_t left = run.output().rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  EXPECT_NE(run.output().find("Thank you for using a TARVO product.", left), std::string::npos);
}

TEST(PtyProgram, RealProgramEndsOnSigterm) {
  PtyRun run("xterm", 25, 80, run_tarvo_binary);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_output("Hit any key")) << run.output();
  run.signal(SIGTERM);
  EXPECT_EQ(run.wait_exit(), 130);
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
}

struct EndCase {
  const char* name;
  const char* keys;  // typed after the driver is ready, or nothing
  int signal;        // sent after the driver is ready, or 0
  int status;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

const EndCase kEnds[] = {
    {"normal_end", "q", 0, 0},     {"error_report", "x", 0, 1},   {"sigterm", "", SIGTERM, 130},
    {"sighup", "", SIGHUP, 130},   {"sigint", "", SIGINT, 130},   {"sigquit", "", SIGQUIT, 130},
    {"sigusr1", "", SIGUSR1, 130}, {"sigalrm", "", SIGALRM, 130}, {"sigxcpu", "", SIGXCPU, 130},
};

class PtyEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(PtyEnds, TerminalModesComeBackAsTheyWere) {
  const EndCase& c = GetParam();
  PtyRun run("xterm-256color");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready")) << run.output();
  EXPECT_FALSE(same_modes(run.modes_now(), run.modes_before()));
  if (*c.keys) run.send(c.keys);
  if (c.signal) run.signal(c.signal);
  EXPECT_EQ(run.wait_exit(), c.status);
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
  // The screen comes back on the normal screen after curses leaves its own.
  const std::size_t left = run.output().rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  EXPECT_NE(run.output().find("READY", left), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Ends, PtyEnds, ::testing::ValuesIn(kEnds),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Terminal types with and without colours, an alternate screen and DECSCUSR.
class PtyTerminalTypes : public ::testing::TestWithParam<const char*> {};

TEST_P(PtyTerminalTypes, RunsAndRestores) {
  PtyRun run(GetParam());
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready")) << run.output();
  run.send("\x1b[B");
  ASSERT_TRUE(run.wait_for_report("e80"));
  run.send("q");
  EXPECT_EQ(run.wait_exit(), 0);
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
  EXPECT_NE(run.output().find("FAREWELL"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Types, PtyTerminalTypes,
                         ::testing::Values("xterm", "xterm-256color", "tmux-256color", "screen", "linux",
                                           "rxvt", "vt100"),
                         [](const auto& param_info) {
                           std::string name = param_info.param;
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

// A crash cannot show the last screen, but the terminal must not be left raw
// on curses' own screen; the signal then ends the program as it would have.
class PtyCrash : public ::testing::TestWithParam<int> {};

TEST_P(PtyCrash, TerminalModesComeBackAndTheSignalGoesOn) {
  PtyRun run("xterm-256color");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready")) << run.output();
  const std::size_t shown = run.output().size();
  run.signal(GetParam());
  EXPECT_EQ(run.wait_signalled(), GetParam());
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
  EXPECT_NE(run.output().find("\x1b[?1049l", shown), std::string::npos);  // the normal screen
  EXPECT_NE(run.output().find("\x1b[?25h", shown), std::string::npos);    // the cursor shown
}

INSTANTIATE_TEST_SUITE_P(Crash, PtyCrash, ::testing::Values(SIGSEGV, SIGABRT, SIGBUS, SIGFPE),
                         [](const auto& param_info) {
                           return std::string(::sigabbrev_np(param_info.param));
                         });

TEST(PtyEnd, ClosedTerminalEndsAtOnceWithoutSpinning) {
  PtyRun run("xterm-256color");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready")) << run.output();
  run.close_master();
  double cpu = 0;
  EXPECT_EQ(run.wait_exit(&cpu), 130);
  EXPECT_LT(cpu, 1.0);
}

// Terminal types on which no screen can be shown: unknown, or unable to place the cursor.
class PtyRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(PtyRefused, OneLineExitTwoAndNothingElse) {
  PtyRun run(GetParam());
  ASSERT_TRUE(run.started());
  EXPECT_EQ(run.wait_exit(), 2);
  EXPECT_NE(run.output().find("cannot use the terminal type"), std::string::npos);
  EXPECT_EQ(run.output().find('\x1b'), std::string::npos) << run.output();
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
}

// The last type's name holds a title-setting sequence, which the message must not pass on.
INSTANTIATE_TEST_SUITE_P(Types, PtyRefused,
                         ::testing::Values("no-such-terminal-type", "dumb", "x\x1b]0;title\x07"),
                         [](const auto& param_info) {
                           std::string name;
                           for (char ch : std::string(param_info.param)) {
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

TEST(PtyOutput, CellCodesNeverReachTheTerminalAsControls) {
  PtyRun run("xterm-256color");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready"));
  run.send("bq");
  EXPECT_EQ(run.wait_exit(), 0);
  const std::string& out = run.output();
  // Code 27 [ 2 J and code 7 on row 3 show as glyphs, in curses and in the final screen.
  EXPECT_NE(out.find("←[2J•<"), std::string::npos);
  EXPECT_NE(out.find("☺☻♥♦"), std::string::npos);
  // The one bell is the beep asked for.
  std::size_t bells = 0;
  for (char ch : out) bells += ch == '\x07';
  EXPECT_EQ(bells, 1u);
  EXPECT_NE(out.find("\x1b[?2004l"), std::string::npos);  // bracketed paste off
}

TEST(PtyResize, SmallTerminalAsksToBeEnlargedAndGoesOn) {
  PtyRun run("xterm-256color");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready"));
  run.resize(20, 60);
  ASSERT_TRUE(run.wait_for_output("Please enlarge the terminal")) << run.output();
  const std::size_t asked = run.output().find("Please enlarge the terminal");
  // The notice is wrapped at the terminal's width, not cut off.
  ASSERT_TRUE(run.wait_for_output("rows.", asked)) << run.output().substr(asked);
  const long long read_so_far = run.bytes_read_by_child();
  if (read_so_far < 0) GTEST_SKIP() << "no /proc/PID/io to see the child read";
  run.send("z");  // nobody sees the screen: the key is dropped
  ASSERT_TRUE(run.wait_child_read_beyond(read_so_far));
  run.resize(30, 100);
  ASSERT_TRUE(run.wait_for_output("READY", asked));
  run.send("q");
  EXPECT_EQ(run.wait_exit(), 0);
  EXPECT_EQ(run.reports(), "ready\no113\n");
}

// A file the program reads that never ends, or whose writer never writes: an
// ending signal, the terminal closing or a Ctrl+C still end the program at
// once, with the terminal restored and the last screen kept.
enum class Source { zero_catalog, zero_colour_file, silent_fifo_catalog };
enum class Stop { signal, close_terminal, ctrl_c };

struct EndlessCase {
  const char* name;
  Source source;
  Stop stop;
  int signal;  // for Stop::signal
};

void PrintTo(const EndlessCase& c, std::ostream* os) { *os << c.name; }

const EndlessCase kEndless[] = {
    {"catalog_of_nuls_sigterm", Source::zero_catalog, Stop::signal, SIGTERM},
    {"catalog_of_nuls_sighup", Source::zero_catalog, Stop::signal, SIGHUP},
    {"catalog_of_nuls_sigint", Source::zero_catalog, Stop::signal, SIGINT},
    {"catalog_of_nuls_terminal_closed", Source::zero_catalog, Stop::close_terminal, 0},
    {"catalog_of_nuls_ctrl_c", Source::zero_catalog, Stop::ctrl_c, 0},
    {"colour_file_of_nuls_sigterm", Source::zero_colour_file, Stop::signal, SIGTERM},
    {"colour_file_of_nuls_ctrl_c", Source::zero_colour_file, Stop::ctrl_c, 0},
    {"silent_fifo_sigterm", Source::silent_fifo_catalog, Stop::signal, SIGTERM},
    {"silent_fifo_sigquit", Source::silent_fifo_catalog, Stop::signal, SIGQUIT},
    {"silent_fifo_terminal_closed", Source::silent_fifo_catalog, Stop::close_terminal, 0},
    {"silent_fifo_ctrl_c", Source::silent_fifo_catalog, Stop::ctrl_c, 0},
};

class PtyEndlessInput : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(PtyEndlessInput, EndsAtOnceWithTheTerminalRestored) {
  const EndlessCase& c = GetParam();
  namespace fs = std::filesystem;
  const fs::path dir = testing::fixture_dir(std::string("endless-") + c.name);
  for (const auto& entry : fs::directory_iterator(testing::data_dir())) fs::copy(entry.path(), dir);
  const fs::path endless = dir / (c.source == Source::zero_colour_file ? "TARVO.DAT" : "PS&D.cat");
  fs::remove(endless);
  int writer = -1;  // the FIFO's writer, which never writes
  if (c.source == Source::silent_fifo_catalog) {
    ASSERT_EQ(::mkfifo(endless.c_str(), 0600), 0);
    writer = ::open(endless.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
  } else {
    fs::create_symlink("/dev/zero", endless);
  }

  PtyRun run("xterm-256color", 25, 80, run_tarvo_in(dir));
  ASSERT_TRUE(run.started());
  if (c.source != Source::zero_colour_file) {
    ASSERT_TRUE(run.wait_for_output("Hit any key")) << run.output();
    run.send("   2");  // past the opening screens to the catalog menu
    ASSERT_TRUE(run.wait_for_output("Enter an option number")) << run.output();
    const long long before = run.bytes_read_by_child();
    run.send("1");
    if (c.source == Source::zero_catalog) {
      ASSERT_TRUE(run.wait_child_read_beyond(before + (16 << 20))) << "the catalog is not being read";
    } else {
      ASSERT_TRUE(run.wait_until([&] { return run.child_has_open(endless); })) << "the FIFO is not open";
    }
  } else {
    ASSERT_TRUE(run.wait_child_read_beyond(16 << 20)) << "the colour file is not being read";
  }
  // The read has run for more than half a second when the program is stopped.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  run.drain();
  const double stopped = seconds_now();
  switch (c.stop) {
    case Stop::signal:
      run.signal(c.signal);
      break;
    case Stop::close_terminal:
      run.close_master();
      break;
    case Stop::ctrl_c:
      run.send("\x03");
      break;
  }
  EXPECT_EQ(run.wait_exit(), 130);
  const double took = seconds_now() - stopped;
  EXPECT_LT(took, 0.5) << "the program took " << took << " s to end";
  if (writer >= 0) ::close(writer);
  if (c.stop == Stop::close_terminal) return;  // no terminal is left to restore
  EXPECT_TRUE(same_modes(run.modes_now(), run.modes_before()));
  const std::size_t left = run.output().rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  const std::string after = run.output().substr(left);
  if (c.stop == Stop::ctrl_c) {
    EXPECT_NE(after.find("*Break*"), std::string::npos) << after;
  } else if (c.source != Source::zero_colour_file) {
    // The viewer cleared the screen as the read began, and the user saw it so.
    EXPECT_EQ(after.find("Enter an option number"), std::string::npos)
        << "the cleared screen was never shown";
    EXPECT_EQ(visible_text(after).find_first_not_of(" \r\n"), std::string::npos) << after;
    EXPECT_NE(after.find("\x1b[24;1H"), std::string::npos) << "the last screen is gone";
  }
}

INSTANTIATE_TEST_SUITE_P(Endless, PtyEndlessInput, ::testing::ValuesIn(kEndless),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PtyResize, TheNoticeFitsTwentyColumnsAndFiveRows) {
  PtyRun run("xterm-256color");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready"));
  run.resize(5, 20);
  ASSERT_TRUE(run.wait_for_output("rows.")) << run.output();
  const std::string& out = run.output();
  for (const char* line : {"Please enlarge the", "terminal to at least", "80 columns and 24"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line;
  }
  run.resize(25, 80);
  ASSERT_TRUE(run.wait_for_output("READY", out.rfind("rows.")));
  run.send("q");
  EXPECT_EQ(run.wait_exit(), 0);
}

// The Linux console's bell gets the beep's tone at the start, the two tones
// of the error sound one after the other, and its own defaults at the end.
TEST(PtyBell, LinuxConsoleBellTakesTheProgramsTones) {
  const std::string beep_tone = "\x1b[10;800]\x1b[11;220]";
  PtyRun run("linux");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready"));
  // The report can come before the screen's bytes are through the pty.
  ASSERT_TRUE(run.wait_for_output("READY")) << run.output();
  const std::size_t ready = run.output().find("READY");
  EXPECT_LT(run.output().find(beep_tone), ready) << "the tone is set before the first screen";

  std::size_t from = run.output().size();
  run.send("e");
  ASSERT_TRUE(run.wait_for_output("\x1b[10;1000]\x1b[11;55]\a", from)) << run.output().substr(from);
  const double first = seconds_now();
  // The second tone follows with no key typed, when the first has ended.
  ASSERT_TRUE(run.wait_for_output("\x1b[10;500]\a" + beep_tone, from)) << run.output().substr(from);
  EXPECT_GE(seconds_now() - first, 0.04);

  from = run.output().size();
  run.send("b");
  ASSERT_TRUE(run.wait_for_output(beep_tone + "\a", from));
  from = run.output().size();
  run.send("q");
  EXPECT_EQ(run.wait_exit(), 0);
  const std::string end = run.output().substr(from);
  EXPECT_NE(end.find("\x1b[10]\x1b[11]"), std::string::npos) << "the console's bell keeps the program's tone";
}

TEST(PtyBell, OtherTerminalsGetThePlainBell) {
  PtyRun run("xterm-256color");
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready"));
  run.send("eb");
  ASSERT_TRUE(run.wait_for_report("o98"));
  run.send("q");
  EXPECT_EQ(run.wait_exit(), 0);
  for (const char* linux_bell :
       {"\x1b[10;800]", "\x1b[10;1000]", "\x1b[11;220]", "\x1b[11;55]", "\x1b[10]"}) {
    EXPECT_EQ(run.output().find(linux_bell), std::string::npos) << linux_bell + 1;
  }
  EXPECT_EQ(std::count(run.output().begin(), run.output().end(), '\a'), 2);
}

// The parameters of every SGR sequence in the bytes that set a colour.
std::vector<std::string> colour_sgrs(const std::string& out) {
  std::vector<std::string> found;
  for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < out.size() && (std::isdigit(static_cast<unsigned char>(out[end])) || out[end] == ';')) ++end;
    if (end >= out.size() || out[end] != 'm') continue;
    const std::string params = out.substr(at + 2, end - at - 2);
    std::size_t p = 0;
    while (p <= params.size()) {
      const std::size_t q = std::min(params.find(';', p), params.size());
      const int n = q > p ? std::stoi(params.substr(p, q - p)) : 0;
      if ((n >= 30 && n <= 38) || (n >= 40 && n <= 48) || (n >= 90 && n <= 107)) {
        found.push_back(params);
        break;
      }
      p = q + 1;
    }
  }
  return found;
}

// NO_COLOR wins over a terminal's colours and over COLORTERM: the real
// program through its opening screens and main menu sends no colour at all,
// and its highlights show reversed.
TEST(PtyColours, NoColorSendsNoColourSequences) {
  PtyRun run("xterm-256color", 25, 80, run_tarvo_binary, {"NO_COLOR=1", "COLORTERM=truecolor"});
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_output("Hit any key")) << run.output();
  run.send("   ");
  ASSERT_TRUE(run.wait_for_output("Select either")) << run.output();
  run.send("\x1b");
  EXPECT_EQ(run.wait_exit(), 0);
  EXPECT_EQ(colour_sgrs(run.output()), std::vector<std::string>{});
  EXPECT_NE(run.output().find("7mSelect either"), std::string::npos) << "the highlight is not reversed";
}

// A terminal that takes 24-bit colour gets the PC colours exactly, both
// while the program runs and in the screen left after it.
TEST(PtyColours, ColortermTruecolorSendsExactRgb) {
  PtyRun run("xterm-256color", 25, 80, run_driver, {"COLORTERM=truecolor"});
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready"));
  // Yellow on blue: the block of row 4.
  EXPECT_TRUE(run.wait_for_output("\x1b[38;2;255;255;85;48;2;0;0;170m█")) << run.output();
  const std::size_t from = run.output().size();
  run.send("q");
  EXPECT_EQ(run.wait_exit(), 0);
  const std::string end = run.output().substr(from);
  const std::size_t left = end.rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  EXPECT_NE(end.find("38;2;255;255;85;48;2;0;0;170m█", left), std::string::npos);
  EXPECT_EQ(run.output().find("\x1b[38;5;"), std::string::npos) << "no 256-colour shade stands in";
}

// The driver's first screen on terminals of every kind: the block of row 4
// (yellow on blue) in the terminal's own strings, one sequence for its look
// where they are the standard ones, each string on its own where not.
struct LookCase {
  const char* name;
  const char* term;
  std::vector<std::string> env;
  const char* block;  // the bytes from the cell before the block (light grey on black) to the block
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

const LookCase kLooks[] = {
    {"xterm_256color", "xterm-256color", {}, "\x1b[93;44m█"},
    {"tmux_256color", "tmux-256color", {}, "\x1b[93;44m█"},
    {"xterm_8_colours", "xterm", {}, "\x1b[0;1;33;44m█"},
    {"linux_console", "linux", {}, "\x1b[0;1;33;44m█"},
    {"screen", "screen", {}, "\x1b[0;1;33;44m█"},
    {"vt100_no_colours", "vt100", {}, "\x1b[0;1;7m█"},
    {"no_color", "xterm-256color", {"NO_COLOR=1"}, "\x1b[0;1;7m█"},
    {"colours_as_38_5", "rxvt-unicode-256color", {}, "\x1b[38;5;11m\x1b[48;5;4m█"},
};

class PtyLooks : public ::testing::TestWithParam<LookCase> {};

TEST_P(PtyLooks, TheFirstScreenInTheTerminalsOwnStrings) {
  const LookCase& c = GetParam();
  PtyRun run(c.term, 25, 80, run_driver, c.env);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.wait_for_report("ready")) << run.output();
  EXPECT_TRUE(run.wait_for_output(c.block)) << run.output();
  run.send("q");
  EXPECT_EQ(run.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Types, PtyLooks, ::testing::ValuesIn(kLooks),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tarvo
