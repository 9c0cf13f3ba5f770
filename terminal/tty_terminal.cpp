// The real terminal: its modes, its input and what it shows put together;
// the signals acted on between keys and during waits; the waits in poll();
// the terminal given back at every end.

#include "terminal/tty_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/exit_status.h"
#include "internal/clock.h"
#include "internal/key_input.h"
#include "internal/screen_output.h"
#include "internal/tty_modes.h"
#include "pc/shown_text.h"
#include "terminal/screen_place.h"
#include "terminal/signals.h"

namespace tarvo {

namespace {

// The terminal held now: the exit handler that gives it back can reach
// nothing else, and a second terminal is refused while one is held.
TtyTerminal* g_active = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void restore_at_exit() {
  if (g_active != nullptr) g_active->restore();
}

}  // namespace

struct TtyTerminal::State {
  State(int in_fd, int out_fd, TerminalOptions asked)
      : options(asked),
        output_fd(out_fd),
        modes(in_fd),
        input(in_fd, terminal_gone),
        output(out_fd, asked.mouse, terminal_gone) {}

  TerminalOptions options;
  int output_fd;
  bool terminal_gone = false;  // end of input, or the terminal hung up or failed
  TtyModes modes;
  KeyInput input;
  ScreenOutput output;
  std::optional<SignalWatch> signals;
  bool restored = false;

  // The crash handler's modes and bytes, whenever they change.
  void arm_crash_exit() {
    signals->arm_crash_exit(input.fd(), output_fd, modes.saved(), output.crash_leave());
  }

  // The modes and the program's screen given back for a while (the program
  // stops): as at the end, but for the last screen, which the program draws
  // again when it goes on.
  void give_back_for_a_while() {
    modes.give_back();
    output.write(output.leave_text(false, false));
  }

  // Takes the terminal again after a stop, in the modes it has now as the
  // ones to give back (the shell's, which may have been changed meanwhile),
  // and draws the screen afresh on it.
  void take_again() {
    modes.keep_present_as_saved();
    arm_crash_exit();
    modes.take();
    output.start_again();
  }

  // A stop signal: the terminal given back, the stop, the terminal taken again.
  void stop(int sig) {
    give_back_for_a_while();
    signals->stop_now(sig);
    take_again();
  }

  // SIGCONT without a stop of the program's own (after SIGSTOP, which
  // nothing can catch): where the modes are no longer the program's (a shell
  // has put back its own), the terminal is taken again.
  void went_on() {
    if (!modes.still_taken()) take_again();
  }

  void resize() {
    SignalWatch::take_resize();
    output.resize();
  }

  // Acts on what the signal handlers noted (flags only, no system call
  // while none is set); true after an ending signal.
  bool act_on_signals() {
    if (SignalWatch::ending_signal() != 0) return true;
    if (const int sig = SignalWatch::take_stop(); sig != 0) stop(sig);
    if (SignalWatch::take_continue()) went_on();
    if (SignalWatch::resize_pending()) resize();
    return SignalWatch::ending_signal() != 0;
  }

  // The same, ending the program after an ending signal or once the terminal has gone.
  void take_signals() {
    if (act_on_signals() || terminal_gone) throw ProgramEnd{exit_break};
  }

  // Blocks in poll() until the terminal has input, a signal comes or the
  // timeout (ms, -1 none) passes; not at all when a signal is noted already.
  void wait_for_input(int timeout_ms) {
    signals->drain();
    if (SignalWatch::anything_noted()) return;
    pollfd fds[2] = {{input.fd(), POLLIN, 0}, {signals->wake_fd(), POLLIN, 0}};
    ::poll(fds, 2, timeout_ms);
  }

  // The screen's cell of a press at a terminal cell: none without mouse
  // reporting, or outside the screen.
  std::optional<CellPress> pressed_cell(CellPress terminal_cell) const {
    if (!options.mouse) return std::nullopt;
    return screen_cell_at(output.placement(), terminal_cell);
  }

  // When the next wait must end: the key decoder's escape delay, or a tone due.
  std::optional<double> next_deadline() const {
    std::optional<double> at = input.deadline();
    if (const auto tone = output.tone_deadline(); tone && (!at || *tone < *at)) at = tone;
    return at;
  }
};

TtyTerminal::TtyTerminal(int in_fd, int out_fd, TerminalOptions options)
    : s_(std::make_unique<State>(in_fd, out_fd, options)) {
  if (g_active != nullptr) throw TerminalUnavailable("the terminal is already in use");
  State& s = *s_;
  if (!s.modes.ok() || !::isatty(out_fd)) {
    throw TerminalUnavailable("standard input and standard output must be a terminal");
  }
  s.output.take_terminal_type();
  try {
    s.signals.emplace();
  } catch (const std::runtime_error& e) {
    throw TerminalUnavailable(e.what());
  }
  s.arm_crash_exit();
  s.modes.take();
  g_active = this;
  static const bool registered = std::atexit(restore_at_exit) == 0;
  (void)registered;
  s.output.start();
}

TtyTerminal::~TtyTerminal() { restore(); }

// While more keys wait, a frame is drawn only when the last is a frame's
// interval old: a paste or keys typed ahead are taken without a frame each,
// and the screen is drawn before the program waits (read_input, wait_until),
// sounds or ends, so the one the user is left with is always the last.
void TtyTerminal::show(const Screen& screen) {
  State& s = *s_;
  if (s.restored) return;
  s.output.keep(screen);
  if (SignalWatch::resize_pending()) {
    s.resize();
  } else {
    s.output.draw_or_defer(!s.input.empty(), s.input.last_look());
  }
}

std::optional<InputEvent> TtyTerminal::read_input(bool wait, const PressMeaning&) {
  State& s = *s_;
  if (s.restored) throw ProgramEnd{exit_break};
  for (;;) {
    s.take_signals();
    s.output.sound_due_tone(terminal_clock());
    if (const std::optional<Input> in = s.input.next_input()) {
      if (s.output.placement().too_small) continue;  // nobody sees the screen: the key is dropped
      if (const CellPress* p = std::get_if<CellPress>(&*in)) {
        if (const std::optional<CellPress> cell = s.pressed_cell(*p))
          return InputEvent{*cell, s.input.arrival()};
        continue;
      }
      return InputEvent{*in, s.input.arrival()};
    }
    s.output.draw_due_frame();
    if (!wait) return std::nullopt;
    int timeout_ms = -1;
    if (const auto deadline = s.next_deadline()) {
      timeout_ms = std::max(0, static_cast<int>(std::ceil((*deadline - terminal_clock()) * 1000.0)));
    }
    s.wait_for_input(timeout_ms);
  }
}

void TtyTerminal::sound(Sound sound) {
  State& s = *s_;
  if (s.restored) return;
  s.output.play(sound, terminal_clock());
}

double TtyTerminal::now() { return terminal_clock(); }

void TtyTerminal::wait_until(double t) {
  State& s = *s_;
  if (!s.restored) s.output.draw_due_frame();
  for (;;) {
    if (!s.restored) {
      s.take_signals();
      s.output.sound_due_tone(terminal_clock());
      s.input.read_waiting_bytes();  // keys typed meanwhile keep the time they came
      s.take_signals();
    }
    const double left = t - terminal_clock();
    if (left <= 0) return;
    const std::optional<double> tone = s.restored ? std::nullopt : s.output.tone_deadline();
    const double until = tone ? std::max(0.0, std::min(left, *tone - terminal_clock())) : left;
    const int timeout_ms = static_cast<int>(std::ceil(until * 1000.0));
    if (s.restored) {
      ::poll(nullptr, 0, timeout_ms);
    } else {
      s.wait_for_input(timeout_ms);
    }
  }
}

bool TtyTerminal::break_waiting() {
  State& s = *s_;
  if (s.restored) throw ProgramEnd{exit_break};
  s.take_signals();
  s.output.sound_due_tone(terminal_clock());
  if (s.output.placement().too_small) {
    // Nobody sees the screen: what was typed is dropped, as read_input drops it.
    while (s.input.next_input()) s.take_signals();
  }
  return s.input.break_waiting();
}

bool TtyTerminal::interrupted() {
  State& s = *s_;
  if (s.restored) return true;
  if (s.act_on_signals()) return true;
  s.input.read_when_due();
  return s.terminal_gone;
}

void TtyTerminal::restore() {
  State& s = *s_;
  if (s.restored) return;
  s.restored = true;
  s.modes.give_back();
  s.output.write(s.output.leave_text(true, SignalWatch::ending_signal() != 0));
  s.signals.reset();
  if (g_active == this) g_active = nullptr;
}

int run_in_terminal(const std::function<int(Terminal&)>& program, TerminalOptions options) {
  std::unique_ptr<TtyTerminal> terminal;
  try {
    terminal = std::make_unique<TtyTerminal>(0, 1, options);
  } catch (const TerminalUnavailable& e) {
    std::fprintf(stderr, "tarvo: %s\n", e.what());
    return exit_usage;
  }
  int status = exit_normal;
  std::string failure;
  try {
    status = program(*terminal);
  } catch (const ProgramEnd& end) {
    status = end.exit_status;
  } catch (const std::exception& e) {
    failure = e.what();
    status = exit_internal;
  } catch (...) {
    failure = "unknown exception";
    status = exit_internal;
  }
  terminal->restore();
  if (!failure.empty()) std::fprintf(stderr, "tarvo: internal error: %s\n", masked(failure).c_str());
  return status;
}

}  // namespace tarvo
