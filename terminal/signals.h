#pragma once
// The signals the terminal front end takes over while it holds the
// terminal. A signal that would end the program is noted and wakes the wait
// (a self-pipe beside the terminal in poll()), so that the program leaves
// through its normal door: the terminal restored, the last screen kept. A
// resize, a stop (SIGTSTP, SIGTTIN, SIGTTOU) and a continue are noted the
// same way; the front end gives the terminal back before it stops and takes
// it again after. A crash signal cannot be left to the program: its handler
// gives the terminal its modes back and leaves the program's screen, and the
// signal then takes its course. What each signal gets is one table in
// signals.cpp; a signal is added there and nowhere else.
//
// Every note is a flag the handlers set, so looking at them costs no system
// call: the front end looks between any two keys.

#include <termios.h>

#include <bitset>
#include <csignal>
#include <memory>
#include <string_view>

namespace tarvo {

class SignalWatch {
 public:
  // Installs the handlers and makes the pipe they wake; throws
  // std::runtime_error when there is no pipe. One at a time.
  SignalWatch();
  // Puts back the handlers that were there before.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // After a crash signal, the terminal on in_fd gets `modes` back and
  // `leave` (at most 512 bytes) is written to out_fd before the signal goes on.
  void arm_crash_exit(int in_fd, int out_fd, const termios& modes, std::string_view leave);

  // Readable once a signal has come: poll it beside the terminal.
  int wake_fd() const { return wake_read_; }
  // Empties the pipe.
  void drain() const;
  // Whether any signal has been noted that its take_ function has not taken
  // (an ending one always counts): a wait must not begin then.
  static bool anything_noted();
  // The ending signal that has come, 0 none.
  static int ending_signal();
  // Whether the terminal has changed its size since the last call.
  static bool take_resize();
  // Whether a resize has come that take_resize has not taken.
  static bool resize_pending();
  // The stop signal (SIGTSTP, SIGTTIN or SIGTTOU) that has come since the
  // last call, 0 none.
  static int take_stop();
  // Whether SIGCONT has come since the last call.
  static bool take_continue();

  // Stops the program as `stop` does when nobody catches it (the kernel may
  // pass over it, in a process group that no shell could continue), and
  // returns once the program goes on; stops and continues noted meanwhile
  // are dropped, having been acted on.
  void stop_now(int stop);

  // Puts back the earlier handlers now; safe to call twice.
  void restore();

 private:
  int wake_read_ = -1, wake_write_ = -1;
  std::unique_ptr<struct sigaction[]> saved_;  // by signal number
  std::bitset<NSIG> installed_;
};

}  // namespace tarvo
