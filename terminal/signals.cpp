#include "terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/write_all.h"

namespace tarvo {

namespace {

// What a signal does while the terminal is held.
enum class Rule {
  ends,       // the program ends through its normal door, the last screen kept
  resizes,    // the terminal's size is read again and the screen placed anew
  stops,      // the terminal is given back, the program stops, and takes the terminal again after
  continues,  // the program goes on after a stop nobody could catch (SIGSTOP): the terminal is taken again
  crashes,    // the terminal's modes come back, then the signal goes on
};

struct SignalRow {
  int signal;
  Rule rule;
  int through = 0;  // the last signal of a range that starts at `signal`; 0 none
};

// Every signal the front end takes over. Each one whose default is to end
// the program ends it through its door, the real-time signals included, and
// SIGPIPE too: while the terminal is held the program writes to the terminal
// alone, which tells of its end by a failed write, never by SIGPIPE. SIGKILL
// cannot be caught. Crash signals are those of a program that has failed (or
// is made to look so from outside): it cannot go on, so only the terminal is
// put right before the signal takes its course. Made at run time, since the
// real-time signals begin where the C library leaves them.
std::vector<SignalRow> signal_table() {
  std::vector<SignalRow> rows = {
      {SIGINT, Rule::ends},       {SIGTERM, Rule::ends},
      {SIGHUP, Rule::ends},       {SIGQUIT, Rule::ends},
      {SIGUSR1, Rule::ends},      {SIGUSR2, Rule::ends},
      {SIGALRM, Rule::ends},      {SIGVTALRM, Rule::ends},
      {SIGPROF, Rule::ends},      {SIGXCPU, Rule::ends},
      {SIGXFSZ, Rule::ends},      {SIGPIPE, Rule::ends},
      {SIGIO, Rule::ends},        {SIGRTMIN, Rule::ends, SIGRTMAX},
      {SIGWINCH, Rule::resizes},  {SIGTSTP, Rule::stops},
      {SIGTTIN, Rule::stops},     {SIGTTOU, Rule::stops},
      {SIGCONT, Rule::continues}, {SIGSEGV, Rule::crashes},
      {SIGBUS, Rule::crashes},    {SIGFPE, Rule::crashes},
      {SIGILL, Rule::crashes},    {SIGABRT, Rule::crashes},
      {SIGTRAP, Rule::crashes},   {SIGSYS, Rule::crashes},
  };
#ifdef SIGSTKFLT
  rows.push_back({SIGSTKFLT, Rule::ends});
#endif
#ifdef SIGPWR
  rows.push_back({SIGPWR, Rule::ends});
#endif
#ifdef SIGEMT
  rows.push_back({SIGEMT, Rule::ends});
#endif
  return rows;
}

// Set by the handlers, and what the crash handler needs: a signal handler
// can reach nothing but globals.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
volatile sig_atomic_t g_end_signal = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_stop_signal = 0;
volatile sig_atomic_t g_continued = 0;
int g_wake_fd = -1;  // write end of the self-pipe that wakes poll()

// What the crash handler needs, set up while the terminal is held: the modes
// to put back and the bytes that leave the program's screen.
volatile sig_atomic_t g_crash_armed = 0;
int g_crash_in_fd = -1, g_crash_out_fd = -1;
termios g_crash_modes{};
char g_crash_bytes[512];
std::size_t g_crash_length = 0;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

void wake() {
  if (g_wake_fd >= 0) {
    const char b = 0;
    [[maybe_unused]] ssize_t n = ::write(g_wake_fd, &b, 1);
  }
}

// What every handler but the crash one does: notes the signal in its flag
// and wakes the wait, leaving errno as it found it.
void note(volatile sig_atomic_t& flag, int value) {
  const int saved = errno;
  flag = value;
  wake();
  errno = saved;
}

extern "C" void on_ending_signal(int sig) { note(g_end_signal, sig); }
extern "C" void on_resize(int) { note(g_resized, 1); }
extern "C" void on_stop(int sig) { note(g_stop_signal, sig); }
extern "C" void on_continue(int) { note(g_continued, 1); }

// Only async-signal-safe calls (write_all is one): the disposition is back to the default
// (SA_RESETHAND), so raising the signal again ends the program as it would have.
extern "C" void on_crash(int sig) {
  if (g_crash_armed != 0) {
    g_crash_armed = 0;
    ::tcsetattr(g_crash_in_fd, TCSANOW, &g_crash_modes);
    write_all(g_crash_out_fd, std::string_view(g_crash_bytes, g_crash_length));
  }
  ::raise(sig);
}

struct sigaction action_for(Rule rule) {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  // No SA_RESTART: poll() returns at once, and a read or write the terminal
  // stops for job control (SIGTTIN, SIGTTOU) returns so the stop can be made.
  switch (rule) {
    case Rule::ends:
      sa.sa_handler = on_ending_signal;
      break;
    case Rule::resizes:
      sa.sa_handler = on_resize;
      break;
    case Rule::stops:
      sa.sa_handler = on_stop;
      break;
    case Rule::continues:
      sa.sa_handler = on_continue;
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
  g_stop_signal = 0;
  g_continued = 0;
  for (const SignalRow& row : signal_table()) {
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

bool SignalWatch::anything_noted() {
  return g_end_signal != 0 || g_resized != 0 || g_stop_signal != 0 || g_continued != 0;
}

int SignalWatch::ending_signal() { return g_end_signal; }

bool SignalWatch::take_resize() {
  if (g_resized == 0) return false;
  g_resized = 0;
  return true;
}

bool SignalWatch::resize_pending() { return g_resized != 0; }

int SignalWatch::take_stop() {
  const int sig = g_stop_signal;
  g_stop_signal = 0;
  return sig;
}

bool SignalWatch::take_continue() {
  if (g_continued == 0) return false;
  g_continued = 0;
  return true;
}

// The signal is blocked while its default action is put in and taken out
// again, so that one coming meanwhile finds a handler, and is raised in
// between: it takes effect as it is unblocked.
void SignalWatch::stop_now(int stop) {
  const auto index = static_cast<std::size_t>(stop);
  if (stop <= 0 || stop >= NSIG || !installed_[index]) return;
  sigset_t just_it, before;
  sigemptyset(&just_it);
  sigaddset(&just_it, stop);
  ::sigprocmask(SIG_BLOCK, &just_it, &before);
  struct sigaction by_default {};
  sigemptyset(&by_default.sa_mask);
  by_default.sa_handler = SIG_DFL;
  struct sigaction ours {};
  ::sigaction(stop, &by_default, &ours);
  ::raise(stop);
  ::sigprocmask(SIG_UNBLOCK, &just_it, nullptr);  // stopped here until SIGCONT
  ::sigprocmask(SIG_BLOCK, &just_it, nullptr);
  ::sigaction(stop, &ours, nullptr);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  g_stop_signal = 0;
  g_continued = 0;
}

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
