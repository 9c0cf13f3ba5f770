#pragma once
// The terminal's input: read in bulk, up to kReadAhead bytes ahead of the
// keys taken (the terminal keeps the rest of a longer paste until there is
// room), and decoded into keys and presses by the time each byte came.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "pc/input.h"
#include "terminal/key_decoder.h"

namespace tarvo {

class KeyInput {
 public:
  // The input of the terminal on fd; `gone` is the front end's note that the
  // terminal has gone (end of input, a hang-up, the output closed), which
  // this sets when the input ends.
  KeyInput(int fd, bool& gone) : fd_(fd), gone_(gone) { decoder_.reserve(kReadAhead + buffer_.size()); }

  int fd() const { return fd_; }

  // How many bytes read may wait to be taken as keys: the terminal is read
  // only while fewer wait. A paste of this length or less is read at once,
  // as it comes; the rest of a longer one as its keys are taken.
  static constexpr std::size_t kReadAhead = std::size_t{1} << 20;

  // Reads every byte that is waiting, without blocking, as much at a time
  // as the terminal holds, while fewer than kReadAhead wait. A signal
  // returns at once, so that it is acted on first (a stop for reading from
  // the background, above all). Bytes the terminal holds back while
  // kReadAhead bytes wait (the rest of a long paste, and what is typed
  // behind it) count as arrived when it began to hold them back, until it
  // has sent them all (see note_quiet).
  void read_waiting_bytes();
  // Reads the input when it has not been read for kInputInterval.
  void read_when_due();
  // The next key or press of the bytes read so far, reading the terminal
  // first when none is complete or the last read is kInputInterval old; ends
  // the program (ProgramEnd) once the terminal has gone, whatever keys are left.
  std::optional<Input> next_input();

  // When the last input taken arrived.
  double arrival() const { return decoder_.arrival(); }
  // When the escape delay ends for bytes that may begin a sequence (or the
  // terminal's holding bytes back ends, for the keys that wait for it).
  std::optional<double> deadline() const;
  // Whether no byte read waits to be taken.
  bool empty() const { return decoder_.empty(); }
  // How many bytes read wait to be taken as keys: fewer than kReadAhead and
  // one read's.
  std::size_t bytes_waiting() const { return decoder_.held(); }
  // Whether a Ctrl+C is among the keys read and not yet taken (after reading
  // the input when it is due).
  bool break_waiting();
  // When the clock was last looked at for a key.
  double last_look() const { return last_look_; }

 private:
  // The clock keys are decoded by: while the terminal holds bytes back, the
  // time it began to (those bytes count as arrived then), so that no key
  // waiting for its next bytes is taken as it is before they are read.
  double decoding_clock() const { return held_back_since_ ? *held_back_since_ : last_look_; }

  // Decodes bytes read, and looks for the Ctrl+C keys among them.
  void feed(std::string_view bytes, double time);
  void note_quiet();

  int fd_;
  bool& gone_;
  KeyDecoder decoder_;  // the bytes read, decoded as keys are taken
  // The same bytes decoded as they are read, for the Ctrl+C keys among them:
  // both decode the same bytes by the same times into the same keys.
  KeyDecoder scout_;
  std::size_t breaks_read_ = 0;                        // Ctrl+C keys the bytes read make
  std::size_t breaks_taken_ = 0;                       // those of them taken
  double last_read_ = -1e9;                            // when the terminal's input was last read
  double last_look_ = -1e9;                            // when the clock was last looked at for a key
  int keys_since_look_ = 0;                            // keys taken since then
  std::optional<double> held_back_since_;              // since when the terminal holds bytes back
  std::optional<double> quiet_since_;                  // since when nothing has come, while it does
  std::array<char, std::size_t{64} * 1024> buffer_{};  // what one read of the input takes
};

}  // namespace tarvo
