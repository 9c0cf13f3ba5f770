#include "terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>

namespace tarvo {

namespace {

// What a signal does while the terminal is held.
enum class Rule {
  ends,     // the program ends through its normal door, the last screen kept
  resizes,  // the terminal's size is read again and the screen placed anew
  ignored,  // nothing (SIGPIPE: a closed terminal shows as a failed write)
  crashes,  // the terminal's modes come back, then the signal goes on
};

struct SignalRow {
  int signal;
  Rule rule;
  int through = 0;  // the last signal of a range that starts at `signal`; 0 none
};

// Every signal the front end takes over. Crash signals are those of a
// program that has failed (or is made to look so from outside): it cannot go
// on, so only the terminal is put right before the signal takes its course.
const SignalRow kSignalTable[] = {
    {SIGINT, Rule::ends},     {SIGTERM, Rule::ends},    {SIGHUP, Rule::ends},     {SIGQUIT, Rule::ends},
    {SIGUSR1, Rule::ends},    {SIGUSR2, Rule::ends},    {SIGALRM, Rule::ends},    {SIGVTALRM, Rule::ends},
    {SIGPROF, Rule::ends},    {SIGXCPU, Rule::ends},    {SIGXFSZ, Rule::ends},    {SIGWINCH, Rule::resizes},
    {SIGPIPE, Rule::ignored}, {SIGSEGV, Rule::crashes}, {SIGBUS, Rule::crashes},  {SIGFPE, Rule::crashes},
    {SIGILL, Rule::crashes},  {SIGABRT, Rule::crashes}, {SIGTRAP, Rule::crashes}, {SIGSYS, Rule::crashes},
};

// Set by the handlers.
volatile sig_atomic_t g_end_signal = 0;
volatile sig_atomic_t g_resized = 0;
int g_wake_fd = -1;  // write end of the self-pipe that wakes poll()

// What the crash handler needs, set up while the terminal is held: the modes
// to put back and the bytes that leave the program's screen.
volatile sig_atomic_t g_crash_armed = 0;
int g_crash_in_fd = -1, g_crash_out_fd = -1;
termios g_crash_modes{};
char g_crash_bytes[512];
std::size_t g_crash_length = 0;

void wake() {
  if (g_wake_fd >= 0) {
    const char b = 0;
    [[maybe_unused]] ssize_t n = ::write(g_wake_fd, &b, 1);
  }
}

extern "C" void on_ending_signal(int sig) {
  const int saved = errno;
  g_end_signal = sig;
  wake();
  errno = saved;
}

extern "C" void on_resize(int) {
  const int saved = errno;
  g_resized = 1;
  wake();
  errno = saved;
}

// Only async-signal-safe calls: the disposition is back to the default
// (SA_RESETHAND), so raising the signal again ends the program as it would have.
extern "C" void on_crash(int sig) {
  if (g_crash_armed != 0) {
    g_crash_armed = 0;
    ::tcsetattr(g_crash_in_fd, TCSANOW, &g_crash_modes);
    [[maybe_unused]] ssize_t n = ::write(g_crash_out_fd, g_crash_bytes, g_crash_length);
  }
  ::raise(sig);
}

struct sigaction action_for(Rule rule) {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  switch (rule) {
    case Rule::ends:
      sa.sa_handler = on_ending_signal;  // no SA_RESTART: poll() returns at once
      break;
    case Rule::resizes:
      sa.sa_handler = on_resize;
      break;
    case Rule::ignored:
      sa.sa_handler = SIG_IGN;
      break;
    case Rule::crashes:
      sa.sa_handler = on_crash;
      sa.sa_flags = SA_RESETHAND | SA_NODEFER;
      break;
  }
  return sa;
}

}  // namespace

SignalWatch::SignalWatch() : saved_(std::make_unique<struct sigaction[]>(NSIG)) {
  int wake_pipe[2];
  if (::pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("no pipe for signals");
  wake_read_ = wake_pipe[0];
  wake_write_ = wake_pipe[1];
  g_wake_fd = wake_write_;
  g_end_signal = 0;
  g_resized = 0;
  for (const SignalRow& row : kSignalTable) {
    const struct sigaction sa = action_for(row.rule);
    for (int sig = row.signal; sig <= std::max(row.signal, row.through); ++sig) {
      if (sig <= 0 || sig >= NSIG || installed_[static_cast<std::size_t>(sig)]) continue;
      if (::sigaction(sig, &sa, &saved_[static_cast<std::size_t>(sig)]) == 0) {
        installed_.set(static_cast<std::size_t>(sig));
      }
    }
  }
}

SignalWatch::~SignalWatch() { restore(); }

void SignalWatch::arm_crash_exit(int in_fd, int out_fd, const termios& modes, std::string_view leave) {
  g_crash_armed = 0;
  if (leave.size() > sizeof g_crash_bytes) leave = {};
  std::copy(leave.begin(), leave.end(), g_crash_bytes);  // bytes to write, not a C string
  g_crash_length = leave.size();
  g_crash_modes = modes;
  g_crash_in_fd = in_fd;
  g_crash_out_fd = out_fd;
  g_crash_armed = 1;
}

void SignalWatch::drain() const {
  char buf[64];
  while (::read(wake_read_, buf, sizeof buf) > 0) {
  }
}

int SignalWatch::ending_signal() { return g_end_signal; }

bool SignalWatch::take_resize() {
  if (g_resized == 0) return false;
  g_resized = 0;
  return true;
}

bool SignalWatch::resize_pending() { return g_resized != 0; }

void SignalWatch::restore() {
  g_crash_armed = 0;
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!installed_[static_cast<std::size_t>(sig)]) continue;
    ::sigaction(sig, &saved_[static_cast<std::size_t>(sig)], nullptr);
    installed_.reset(static_cast<std::size_t>(sig));
  }
  g_wake_fd = -1;
  for (int* fd : {&wake_read_, &wake_write_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

}  // namespace tarvo
