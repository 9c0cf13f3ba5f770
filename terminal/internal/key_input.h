#pragma once
// The terminal's input: read in bulk, as much as it holds at a time, and
// decoded into keys and presses by the time each byte came.

#include <array>
#include <cstddef>
#include <optional>

#include "pc/input.h"
#include "terminal/key_decoder.h"

namespace tarvo {

class KeyInput {
 public:
  // The input of the terminal on fd; `gone` is the front end's note that the
  // terminal has gone (end of input, a hang-up, the output closed), which
  // this sets when the input ends.
  KeyInput(int fd, bool& gone) : fd_(fd), gone_(gone) {}

  int fd() const { return fd_; }

  // Reads every byte that is waiting, without blocking, as much at a time
  // as the terminal holds. A signal returns at once, so that it is acted on
  // first (a stop for reading from the background, above all).
  void read_waiting_bytes();
  // Reads the input when it has not been read for kInputInterval.
  void read_when_due();
  // The next key or press of the bytes read so far, reading the terminal
  // first when none is complete or the last read is kInputInterval old; ends
  // the program (ProgramEnd) once the terminal has gone, whatever keys are left.
  std::optional<Input> next_input();

  // When the last input taken arrived.
  double arrival() const { return decoder_.arrival(); }
  // When the escape delay ends for bytes that may begin a sequence.
  std::optional<double> deadline() const { return decoder_.deadline(); }
  // Whether no byte read waits to be taken.
  bool empty() const { return decoder_.empty(); }
  // When the clock was last looked at for a key.
  double last_look() const { return last_look_; }

 private:
  int fd_;
  bool& gone_;
  KeyDecoder decoder_;
  double last_read_ = -1e9;                            // when the terminal's input was last read
  double last_look_ = -1e9;                            // when the clock was last looked at for a key
  int keys_since_look_ = 0;                            // keys taken since then
  std::array<char, std::size_t{64} * 1024> buffer_{};  // what one read of the input takes
};

}  // namespace tarvo
