// The curses front end in a pseudo-terminal: raw mode, keys through the real
// terminal driver, and the terminal restored at every end. The program under
// test is a small driver run by run_in_terminal in a forked child, on the
// pseudo-terminal's slave side; the test holds the master side.
#include "terminal/ncurses_terminal.h"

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

namespace tarvo {
namespace {

// Where the driver in the child writes what happened, one line each.
int g_report_fd = -1;

void report(const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] ssize_t n = ::write(g_report_fd, text.data(), text.size());
}

void put_text(Screen& s, int row, int col, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    s.at(row, col + static_cast<int>(i)).char_code = static_cast<std::uint8_t>(text[i]);
  }
}

// The program in the child: shows a screen, reports every key, ends on q
// (normally) or x (as after an error report), beeps on b, makes the error
// sound on e.
int driver(Terminal& t) {
  Screen s;
  put_text(s, 1, 1, "READY");
  for (int col = 1; col <= 80; ++col) s.at(2, col).char_code = static_cast<std::uint8_t>(col - 1);
  put_text(s, 3, 1, "\x1b[2J\x07<");
  s.at(4, 1).char_code = 219;
  s.at(4, 1).fg = 14;
  s.at(4, 1).bg = 1;
  t.show(s);
  report("ready");
  for (;;) {
    const Key k = t.read_key(true)->key;
    report(std::string(k.extended ? "e" : "o").append(std::to_string(k.code)));
    if (k == keys::ordinary('q') || k == keys::ordinary('x')) {
      put_text(s, 21, 1, "FAREWELL");
      s.cursor_shown = true;
      s.cursor_row = 22;
      s.cursor_col = 1;
      t.show(s);
      return k.code == 'q' ? 0 : 1;
    }
    if (k == keys::ordinary('b')) t.sound(Sound::beep);
    if (k == keys::ordinary('e')) t.sound(Sound::error);
    t.show(s);
  }
}

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

double seconds_now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Generous bound for every wait: the steps themselves take milliseconds.
constexpr double kBound = 10.0;

// The driver as the program of the child.
int run_driver() { return run_in_terminal(driver); }

// The real program in the folder of the shipped data.
int run_tarvo_binary() {
  if (::chdir(TARVO_DATA_DIR) != 0) return 127;
  ::execl(TARVO_BINARY, TARVO_BINARY, static_cast<char*>(nullptr));
  return 127;
}

// The real program in another folder.
std::function<int()> run_tarvo_in(const std::filesystem::path& dir) {
  return [dir] {
    if (::chdir(dir.c_str()) != 0) return 127;
    ::execl(TARVO_BINARY, TARVO_BINARY, static_cast<char*>(nullptr));
    return 127;
  };
}

// One run of a program (the driver, unless told) on a fresh pseudo-terminal,
// with COLORTERM and NO_COLOR unset unless `env` ("NAME=value") sets them.
class PtyRun {
 public:
  explicit PtyRun(const char* term, int rows = 25, int cols = 80,
                  const std::function<int()>& program = run_driver,
                  const std::vector<std::string>& env = {}) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
    ::tcgetattr(slave_, &before_);
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return;
    report_read_ = pipe_fds[0];
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(master_);
      ::close(report_read_);
      ::setsid();
      ::ioctl(slave_, TIOCSCTTY, 0);
      ::dup2(slave_, 0);
      ::dup2(slave_, 1);
      ::dup2(slave_, 2);
      if (slave_ > 2) ::close(slave_);
      g_report_fd = pipe_fds[1];
      const rlimit no_core{0, 0};  // a crash signal sent by a test leaves no core file
      ::setrlimit(RLIMIT_CORE, &no_core);
      ::setenv("TERM", term, 1);
      ::unsetenv("COLORTERM");
      ::unsetenv("NO_COLOR");
      for (const std::string& e : env) {
        const std::size_t eq = e.find('=');
        ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
      }
      std::setlocale(LC_ALL, "C.UTF-8");
      ::_exit(program());
    }
    ::close(pipe_fds[1]);
  }

  ~PtyRun() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {master_, slave_, report_read_}) {
      if (fd >= 0) ::close(fd);
    }
  }

  bool started() const { return pid_ > 0; }

  // One round of reading what the child has written and reported, waiting
  // at most timeout_ms for something; false when nothing came.
  bool pump(int timeout_ms) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {report_read_, POLLIN, 0}};
    if (::poll(fds, 2, timeout_ms) <= 0) return false;
    bool got = false;
    char buf[4096];
    if (fds[0].revents & POLLIN) {
      const ssize_t r = ::read(master_, buf, sizeof buf);
      if (r > 0) output_.append(buf, static_cast<std::size_t>(r));
      got = got || r > 0;
    }
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      const ssize_t r = ::read(report_read_, buf, sizeof buf);
      if (r > 0) reports_.append(buf, static_cast<std::size_t>(r));
      if (r == 0) {  // the child has gone
        ::close(report_read_);
        report_read_ = -1;
      }
      got = got || r > 0;
    }
    return got;
  }

  // Reads until `done` says so, looking again at least every 10 ms; false
  // when the bound passes first.
  template <typename Done>
  bool pump_until(Done done) {
    const double end = seconds_now() + kBound;
    while (!done()) {
      if (seconds_now() > end) return false;
      pump(10);
    }
    return true;
  }

  void drain() {
    while (pump(0)) {
    }
  }

  // The number of bytes the child has read so far (from /proc), or -1.
  long long bytes_read_by_child() const {
    std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
    std::string field;
    long long value = -1;
    while (io >> field >> value) {
      if (field == "rchar:") return value;
    }
    return -1;
  }

  // Whether the child holds a file open whose path is `path`.
  bool child_has_open(const std::filesystem::path& path) const {
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", ec)) {
      std::error_code link_ec;
      if (std::filesystem::read_symlink(fd.path(), link_ec) == path) return true;
    }
    return false;
  }

  // Waits until the child has read more than `bytes` bytes.
  bool wait_child_read_beyond(long long bytes) {
    return pump_until([&] { return bytes_read_by_child() > bytes; });
  }

  bool wait_for_report(const std::string& line) {
    return pump_until([&] { return reports_.find(line + "\n") != std::string::npos; });
  }

  template <typename Done>
  bool wait_until(Done done) {
    return pump_until(done);
  }

  bool wait_for_output(const std::string& text, std::size_t from = 0) {
    return pump_until([&] { return output_.find(text, from) != std::string::npos; });
  }

  void send(const std::string& bytes) {
    [[maybe_unused]] ssize_t n = ::write(master_, bytes.data(), bytes.size());
  }

  void resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &ws);
  }

  void signal(int sig) { ::kill(pid_, sig); }

  void close_master() {
    ::close(master_);
    master_ = -1;
  }

  // The child's exit status, reading its output meanwhile; nothing when it
  // has not exited within the bound or did not exit normally.
  std::optional<int> wait_exit(double* cpu_seconds = nullptr) {
    int status = 0;
    rusage usage{};
    const double end = seconds_now() + kBound;
    while (seconds_now() < end) {
      const pid_t r = ::wait4(pid_, &status, WNOHANG, &usage);
      if (r == pid_) {
        exited_ = true;
        drain();
        if (cpu_seconds != nullptr) {
          *cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        }
        if (!WIFEXITED(status)) return std::nullopt;
        return WEXITSTATUS(status);
      }
      pump(20);  // not gone yet: keep its output flowing
    }
    return std::nullopt;
  }

  // The signal that ended the child, reading its output meanwhile; 0 when it
  // exited normally, -1 when it has not ended within the bound.
  int wait_signalled() {
    int status = 0;
    const double end = seconds_now() + kBound;
    while (seconds_now() < end) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        drain();
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      }
      pump(20);
    }
    return -1;
  }

  termios modes_now() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
  }

  const termios& modes_before() const { return before_; }
  const std::string& output() const { return output_; }
  const std::string& reports() const { return reports_; }

 private:
  int master_ = -1, slave_ = -1, report_read_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  termios before_{};
  std::string output_, reports_;
};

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
                         [](const auto& info) { return std::string(info.param.name); });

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
                         [](const auto& info) {
                           std::string name = info.param;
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
                         [](const auto& info) { return std::string(::sigabbrev_np(info.param)); });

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
                         [](const auto& info) {
                           std::string name;
                           for (char ch : std::string(info.param)) {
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

// What a terminal shows of bytes: everything but the CSI sequences.
std::string visible_text(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      i += 2;
      while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7e)) ++i;
      continue;
    }
    text += bytes[i];
  }
  return text;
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
                         [](const auto& info) { return std::string(info.param.name); });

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
  const std::size_t ready = run.output().find("READY");
  ASSERT_NE(ready, std::string::npos);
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
  EXPECT_NE(run.output().find("\x1b[38;2;255;255;85;48;2;0;0;170m█"), std::string::npos) << run.output();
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
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvo
