#pragma once
// The terminal's modes: those it had when the program took it, to give back,
// and the program's raw ones.

#include <termios.h>

namespace tarvo {

class TtyModes {
 public:
  // The modes of the terminal on fd as they are now, to give back; false
  // from ok() when fd is no terminal.
  explicit TtyModes(int fd);
  bool ok() const { return ok_; }

  // Raw input: no echo, no signal, flow-control or literal-next keys, no
  // translation of the Enter key, a byte at a time; a line feed written is
  // only a line feed.
  void take();
  // The modes the terminal had.
  void give_back() const;
  // After a stop, before the terminal is taken again: the modes it has now
  // (the shell's, which may have been changed meanwhile) become the ones to
  // give back.
  void keep_present_as_saved();
  // Whether the terminal is in the program's modes still; after a SIGCONT
  // the program did not stop for itself, a shell may have put back its own.
  bool still_taken() const;

  // The modes to give back, for the crash handler.
  const termios& saved() const { return saved_; }

 private:
  int fd_;
  bool ok_ = false;
  termios saved_{};  // the modes to give back
  termios raw_{};    // the modes the program runs in, as the terminal took them
};

}  // namespace tarvo
