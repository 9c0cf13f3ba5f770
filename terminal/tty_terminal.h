#pragma once
// The real terminal, a tty: the console's screen drawn by the painter in the
// terminal's own strings (its terminfo description, read once), in the PC
// colours and code page 437 glyphs, one write a frame (internal/
// screen_output.h); keys read as raw bytes and decoded to PC keys
// (internal/key_input.h); the terminal's modes (internal/tty_modes.h); the
// terminal's bell; the steady clock. Restores the terminal at every end and
// leaves the last screen visible on it.

#include <functional>
#include <memory>
#include <stdexcept>

#include "console/terminal.h"

namespace tarvo {

// Thrown when the terminal cannot be taken over (not a terminal, a terminal
// type without a description, or one that cannot place the cursor).
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How the program takes the terminal beyond what the terminal decides.
struct TerminalOptions {
  // Mouse reporting (xterm's modes 1000 and 1006): a click is a press on the
  // cell under it. Off, the terminal's own text selection works as ever.
  bool mouse = false;
};

class TtyTerminal : public Terminal {
 public:
  // Takes over the terminal on in_fd and out_fd: what it is and can do
  // (terminal_traits.h), the signals (signals.h: SIGWINCH, SIGTERM, SIGHUP,
  // SIGINT and every other signal that would end the program, and those of a
  // crash, which give the terminal back before the crash goes on), raw mode
  // (no echo, no signal, flow-control or literal-next keys), and in one
  // write its screen of its own, the cursor hidden, bracketed paste off
  // (mouse reporting on, when asked for) and the terminal cleared. One at a time.
  explicit TtyTerminal(int in_fd = 0, int out_fd = 1, TerminalOptions options = {});
  // Restores the terminal if restore() has not been called.
  ~TtyTerminal() override;
  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  // Sends the cells that changed since the last show, and the cursor.
  void show(const Screen& screen) override;
  // Blocks in poll() without a timeout (but the escape delay) while waiting.
  // A click (with mouse reporting on) is a press on the screen's cell under
  // it; one outside the screen, or while it is not shown, is dropped.
  // Throws ProgramEnd{exit_break} after SIGTERM, SIGHUP, SIGINT or another ending
  // signal, and when the terminal has closed or its input has ended.
  std::optional<InputEvent> read_input(bool wait, const PressMeaning& meaning) override;
  // The terminal bell, for the beep and the error sound alike.
  void sound(Sound s) override;
  double now() override;
  // Sleeps in poll(), reading the bytes that come meanwhile so their keys keep
  // the time they arrived; throws ProgramEnd{exit_break} like read_input when a signal
  // ends the program or the terminal has gone.
  void wait_until(double t) override;
  // Acts on signals as read_input does (ProgramEnd after an ending one),
  // reads the bytes that have come (dropping every key while the screen is
  // too small to be seen) and looks among the keys read ahead.
  bool break_waiting() override;
  // Reads the bytes that have come and acts on a resize; true after an
  // ending signal or once the terminal has gone.
  bool interrupted() override;

  // Gives the terminal back in the modes it had before, and leaves the last
  // screen shown visible on the terminal's normal screen. Safe to call twice.
  void restore();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// Runs a program on the real terminal on standard input and output and
// restores the terminal however the program ends. Returns the program's exit
// status, ProgramEnd's status, exit_usage when the terminal cannot be taken
// over (after a one-line message on stderr), exit_internal after an
// unexpected exception (console/exit_status.h).
int run_in_terminal(const std::function<int(Terminal&)>& program, TerminalOptions options = {});

}  // namespace tarvo
