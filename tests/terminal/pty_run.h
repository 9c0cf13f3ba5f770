#pragma once
// The curses front end in a pseudo-terminal, for the tests of the terminal:
// a program (a small driver run by run_in_terminal, or the real program) in
// a forked child on the pseudo-terminal's slave side; the test holds the
// master side, reads what the child writes and reports, and sends keys and
// signals. Header only, for the test programs of this folder.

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

#include <algorithm>
#include <cerrno>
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

#include "terminal/tty_terminal.h"

namespace tarvo::pty {

// Where the driver in the child writes what happened, one line each.
inline int g_report_fd = -1;

inline void report(const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] ssize_t n = ::write(g_report_fd, text.data(), text.size());
}

inline void put_text(Screen& s, int row, int col, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    s.at(row, col + static_cast<int>(i)).char_code = static_cast<std::uint8_t>(text[i]);
  }
}

// How long the driver works on each key after an s.
inline constexpr auto kSlowKey = std::chrono::milliseconds(5);

// The program in the child: shows a screen, reports every key (and every
// press, as "p" row "," column), ends on q (normally) or x (as after an
// error report), beeps on b, makes the error sound on e; after s it works
// kSlowKey on each key before it reports it.
inline int driver(Terminal& t) {
  Screen s;
  put_text(s, 1, 1, "READY");
  for (int col = 1; col <= 80; ++col) s.at(2, col).char_code = static_cast<std::uint8_t>(col - 1);
  put_text(s, 3, 1, "\x1b[2J\x07<");
  s.at(4, 1).char_code = 219;
  s.at(4, 1).fg = 14;
  s.at(4, 1).bg = 1;
  t.show(s);
  report("ready");
  bool slow = false;
  for (;;) {
    const InputEvent in = *t.read_input(true, {});
    if (const CellPress* p = in.press()) {
      report(std::string("p").append(std::to_string(p->row)).append(",").append(std::to_string(p->col)));
      continue;
    }
    const Key k = *in.key();
    if (slow) std::this_thread::sleep_for(kSlowKey);
    report(std::string(k.extended ? "e" : "o").append(std::to_string(k.code)));
    if (k == keys::ordinary('s')) slow = true;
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

inline bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

inline double seconds_now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Generous bound for every wait: the steps themselves take milliseconds.
inline constexpr double kBound = 10.0;

// The driver as the program of the child.
inline int run_driver() { return run_in_terminal(driver); }

// The real program in the folder of the shipped data.
inline int run_tarvo_binary() {
  if (::chdir(TARVO_DATA_DIR) != 0) return 127;
  ::execl(TARVO_BINARY, TARVO_BINARY, static_cast<char*>(nullptr));
  return 127;
}

// The real program as a shell with job control runs it: in a process group
// of its own, in the terminal's foreground. This child waits for it as such a
// shell does, reports its pid ("pid N"), its stops ("stopped N") and its
// continues, and exits with its status. `option`, when given, is its one
// argument.
inline int run_tarvo_as_a_job(const char* option = nullptr) {
  if (::chdir(TARVO_DATA_DIR) != 0) return 127;
  const pid_t job = ::fork();
  if (job < 0) return 127;
  if (job == 0) {
    ::setpgid(0, 0);
    ::signal(SIGTTOU, SIG_IGN);  // taking the foreground from the background
    ::tcsetpgrp(0, ::getpid());
    ::signal(SIGTTOU, SIG_DFL);
    ::execl(TARVO_BINARY, TARVO_BINARY, option, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::setpgid(job, job);
  report("pid " + std::to_string(job));
  for (;;) {
    int status = 0;
    if (::waitpid(job, &status, WUNTRACED | WCONTINUED) < 0) {
      if (errno == EINTR) continue;
      return 127;
    }
    if (WIFSTOPPED(status)) {
      report("stopped " + std::to_string(WSTOPSIG(status)));
    } else if (WIFCONTINUED(status)) {
      report("continued");
    } else if (WIFEXITED(status)) {
      return WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      return 128 + WTERMSIG(status);
    }
  }
}

// The real program in another folder.
inline std::function<int()> run_tarvo_in(const std::filesystem::path& dir) {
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

  // Bytes a child wrote just before it ended can still be on their way
  // through the pty when its exit is seen: reads until 30 ms pass quietly.
  void drain_after_exit() {
    while (pump(30)) {
    }
  }

  // The number of bytes the child has read so far (from /proc), or -1.
  long long bytes_read_by_child() const { return child_io("rchar:"); }

  // The number of writes the child has made so far (from /proc), or -1.
  long long writes_by_child() const { return child_io("syscw:"); }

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

  // Types a long text, `piece` bytes a write: the terminal takes it only as
  // the child reads, so what the child writes and reports is read meanwhile.
  // False when the child stops taking it within the bound.
  bool send_long(const std::string& bytes, std::size_t piece) {
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    double last_progress = seconds_now();
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t n = ::write(master_, bytes.data() + at, std::min(piece, bytes.size() - at));
      if (n > 0) {
        at += static_cast<std::size_t>(n);
        last_progress = seconds_now();
      } else if (n < 0 && errno != EAGAIN) {
        break;
      } else if (seconds_now() - last_progress > kBound) {
        break;
      } else {
        pump(1);
      }
    }
    ::fcntl(master_, F_SETFL, flags);
    return seconds_now() - last_progress <= kBound;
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
        drain_after_exit();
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
        drain_after_exit();
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      }
      pump(20);
    }
    return -1;
  }

  // Reads until nothing has come for `quiet_ms`, at most the bound.
  void wait_quiet(int quiet_ms) {
    const double end = seconds_now() + kBound;
    while (pump(quiet_ms) && seconds_now() < end) {
    }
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
  // A field of /proc/PID/io, or -1.
  long long child_io(const std::string& name) const {
    std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
    std::string field;
    long long value = -1;
    while (io >> field >> value) {
      if (field == name) return value;
    }
    return -1;
  }

  int master_ = -1, slave_ = -1, report_read_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  termios before_{};
  std::string output_, reports_;
};

// What a terminal shows of bytes: everything but the CSI sequences.
inline std::string visible_text(const std::string& bytes) {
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

}  // namespace tarvo::pty
