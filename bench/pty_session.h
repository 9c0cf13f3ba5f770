#pragma once
// The built program on a pseudo-terminal for the benchmarks: keys written to
// it, everything it writes read back with the time each part arrived, its CPU
// time and memory from /proc and wait4. Header only: each bench/*.cpp is a
// program of its own.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::bench {

// Seconds on the steady clock.
inline double seconds_now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The tarvo program: $TARVO_BINARY, else the one built beside this benchmark.
inline std::string tarvo_binary() {
  if (const char* b = std::getenv("TARVO_BINARY")) return b;
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tarvo").string();
}

// The shipped data folder: $TARVO_DATA, else data/ of the source tree.
inline std::filesystem::path shipped_data() {
  if (const char* d = std::getenv("TARVO_DATA")) return d;
#ifdef TARVO_SOURCE_DIR
  return std::filesystem::path(TARVO_SOURCE_DIR) / "data";
#else
  return std::filesystem::current_path() / "data";
#endif
}

// What came out of the program in one read: the bytes and when the first and
// the last of them arrived.
struct Output {
  std::string bytes;
  double first = 0;  // 0 when nothing came
  double last = 0;
};

class PtySession {
 public:
  // Starts the program in dir on a new pseudo-terminal of the given size and
  // TERM, with COLORTERM and NO_COLOR unset unless env ("NAME=value") sets
  // them, and with the arguments `args`.
  PtySession(const std::string& binary, const std::filesystem::path& dir,
             const std::string& term = "xterm-256color", int rows = 25, int cols = 80,
             const std::vector<std::string>& env = {}, const std::vector<std::string>& args = {}) {
    std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    started_ = seconds_now();
    pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      ::setenv("TERM", term.c_str(), 1);
      ::setenv("LANG", "C.UTF-8", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::unsetenv("COLORTERM");
      ::unsetenv("NO_COLOR");
      for (const std::string& e : env) {
        const std::size_t eq = e.find('=');
        ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
      }
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
  }
  ~PtySession() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  pid_t pid() const { return pid_; }
  double started() const { return started_; }

  // Types bytes on the terminal; returns when they are written.
  double write(std::string_view bytes) {
    double t = seconds_now();
    while (!bytes.empty()) {
      ssize_t n = ::write(master_, bytes.data(), bytes.size());
      if (n <= 0) throw std::runtime_error("write to the terminal failed");
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return t;
  }

  // Reads until nothing has come for `quiet` seconds (after at least one byte
  // when wait_first is set), or `limit` seconds have passed, or the program ended.
  Output read_until_quiet(double quiet, double limit = 5, bool wait_first = true) {
    Output out;
    const double deadline = seconds_now() + limit;
    char buf[65536];
    for (;;) {
      double now = seconds_now();
      if (now >= deadline) break;
      double wait = out.bytes.empty() && wait_first ? deadline - now : quiet;
      pollfd p{master_, POLLIN, 0};
      int r = ::poll(&p, 1, static_cast<int>(wait * 1000) + 1);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) {
        if (!out.bytes.empty() || !wait_first) break;
        continue;
      }
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;  // the program closed the terminal
      double t = seconds_now();
      if (out.bytes.empty()) out.first = t;
      out.last = t;
      out.bytes.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }

  // CPU time used so far, in seconds (scheduler nanoseconds where the kernel
  // keeps them, else clock ticks).
  double cpu_seconds() const {
    std::ifstream sched("/proc/" + std::to_string(pid_) + "/schedstat");
    long long ns = 0;
    if (sched >> ns) return static_cast<double>(ns) / 1e9;
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string s((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(s.substr(s.rfind(')') + 2));
    std::string f;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
      if (i == 14) utime = std::stoll(f);
      if (i == 15) stime = std::stoll(f);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }

  // Closes the terminal as a terminal window closes: the program's side hangs up.
  void close_terminal() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

  // Waits for the program to end, at most `limit` seconds (then kills it);
  // returns when it ended, or -1.
  double wait_end(double limit = 10) {
    const double deadline = seconds_now() + limit;
    for (;;) {
      if (master_ >= 0) read_until_quiet(0.001, 0.002, false);  // keep the terminal drained
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        reaped_ = true;
        return seconds_now();
      }
      if (seconds_now() >= deadline) return -1;
      if (master_ < 0) ::usleep(200);
    }
  }

  // Looks at the running program's peak resident memory (its high-water
  // mark, which wait_peak_kb reports); call it while the program runs.
  void note_memory() { high_water_ = std::max(high_water_, high_water_kb()); }
  // The running program's peak resident memory so far, in kilobytes, or -1.
  long peak_kb() {
    note_memory();
    return high_water_;
  }

  // Waits for the program to end (at most `limit` seconds, then kills it);
  // returns its peak resident memory in kilobytes, or -1. The peak is the
  // program's own high-water mark as last noted or seen before it ended
  // (getrusage's would count the benchmark's own memory, copied by the fork
  // before the program was started); where /proc has none, getrusage's.
  long wait_peak_kb(double limit = 10) {
    const double deadline = seconds_now() + limit;
    int status = 0;
    rusage usage{};
    for (;;) {
      read_until_quiet(0.01, 0.05, false);  // keep the terminal drained
      note_memory();
      pid_t r = ::wait4(pid_, &status, WNOHANG, &usage);
      if (r == pid_) break;
      if (seconds_now() >= deadline) {
        ::kill(pid_, SIGKILL);
        ::wait4(pid_, &status, 0, &usage);
        reaped_ = true;
        return -1;
      }
    }
    reaped_ = true;
    return high_water_ > 0 ? high_water_ : usage.ru_maxrss;
  }

 private:
  // VmHWM of the running program, in kilobytes, or -1.
  long high_water_kb() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  long high_water_ = -1;
  bool reaped_ = false;
  double started_ = 0;
};

// A program found on PATH, or "" when it is not there.
inline std::string program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', at), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(at, end - at)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    at = end + 1;
  }
  return {};
}

// A fresh temporary folder, removed with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name) {
    path_ =
        std::filesystem::temp_directory_path() / ("tarvo-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  // Writes a file of the folder.
  void write(const std::string& name, std::string_view content) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << content;
  }

 private:
  std::filesystem::path path_;
};

// The colour file used by the benchmarks (the shipped scheme).
inline constexpr std::string_view bench_colours = "7\r\n1\r\n1\r\n7\r\n0\r\n14\r\n11\r\n";

}  // namespace tarvo::bench
