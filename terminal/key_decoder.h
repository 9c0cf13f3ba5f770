#pragma once
// Turns the bytes a terminal sends for its keys (plain bytes, UTF-8, and the
// CSI and SS3 escape sequences of xterm, tmux, rxvt and the Linux console)
// into the PC keys of the console: character codes and scan codes; and
// xterm's SGR mouse reports (mode 1006) into presses. Pure: no terminal, no
// clock of its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/input.h"
#include "pc/key.h"

namespace tarvo {

// What the bytes at the front of the input make.
struct DecodedKey {
  enum class Kind : std::uint8_t {
    key,         // one key, made of the first `length` bytes
    press,       // a press of the pointer's first button, made of the first `length` bytes
    ignored,     // the first `length` bytes make nothing (a paste marker, any other mouse report)
    incomplete,  // the bytes so far could still become a longer key
  };
  Kind kind = Kind::incomplete;
  Key key{};
  // Of a press: the terminal's row and column, from 1 (a report's numbers
  // have at most four digits).
  std::uint16_t press_row = 0, press_col = 0;
  std::size_t length = 0;
  CellPress press() const { return CellPress{press_row, press_col}; }
};

// Decodes the key at the front of a non-empty byte string. With `final` set
// no more bytes belong to this key (the escape delay has passed, or the input
// has ended), so an incomplete sequence is taken as it is: a lone ESC is the
// Esc key, any other cut-off sequence the unknown key.
DecodedKey decode_key(std::string_view bytes, bool final);

// The decoder with its input buffer and the escape delay, driven by the
// caller's clock so the timing can be tested with made-up times. Each byte
// keeps the time it arrived, so bytes read together after a busy spell still
// decode as they were typed: the bytes of one key never span a pause of
// escape_delay. The bytes wait as they came (one byte each, and one time for
// each run of bytes that arrived together) and are decoded as keys are
// taken. Every byte is looked at a bounded number of times, however the
// input is split and however long a sequence runs; and the keys, presses and
// their arrival times are the same however the bytes are split and whenever
// keys are asked for, as long as no byte is fed with a time before the
// latest clock a key was asked for with.
class KeyDecoder {
 public:
  // How long the bytes of one escape sequence may pause before the bytes so
  // far count as they are (a lone ESC becomes the Esc key), in seconds.
  static constexpr double escape_delay = 0.025;
  // The longest escape sequence read by what it holds. A longer one (no key
  // of any terminal is a fifth as long) is the unknown key, or nothing for a
  // mouse report, through its final byte; while it goes on, only enough of it
  // is kept to say so.
  static constexpr std::size_t longest_sequence = 128;

  // Room for this many waiting bytes, so that a caller that lets no more
  // wait never has the buffer moved to a larger one.
  void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
  // Adds bytes that arrived at `time` (seconds on a steady clock, never
  // before the bytes fed earlier).
  void feed(std::string_view bytes, double time);
  // The next key or press at `time`: a complete one at once; an incomplete
  // sequence once a pause of escape_delay follows it. Nothing when none is
  // ready. A press is at the terminal's row and column.
  std::optional<Input> next_input(double time) { return taken(false, time); }
  // The next key or press when the input has ended: incomplete sequences are
  // taken as they are.
  std::optional<Input> next_input_at_end() { return taken(true, 0); }
  // The same for keys alone: presses are passed over.
  std::optional<Key> next(double time);
  std::optional<Key> next_at_end();
  // When bytes are waiting, the time at which next() takes them as they are.
  std::optional<double> deadline() const;
  // When the key or press taken last arrived (its first byte).
  double arrival() const { return arrival_; }
  // Whether any byte is waiting.
  bool empty() const { return head_ == bytes_.size(); }
  // How many bytes wait (of a long sequence, those kept of it).
  std::size_t held() const { return bytes_.size() - head_; }
  // How many byte looks the decoding has taken so far, all bytes together.
  std::size_t bytes_examined() const { return examined_; }

 private:
  // The bytes of bytes_ from the end of the stamp before up to `end` arrived at `time`.
  struct Stamp {
    std::size_t end;
    double time;
  };
  // The bytes from head_ the key there may take, and the stamp of the last of them.
  struct Span {
    std::size_t length;
    std::size_t last_stamp;
  };

  // Takes the next key or press into `in`; false when none is ready.
  bool take(bool at_end, double time, Input& in);
  // The same as an optional, inline so that the caller reads what it needs
  // of it in place.
  std::optional<Input> taken(bool at_end, double time) {
    Input in;
    if (!take(at_end, time, in)) return std::nullopt;
    return in;
  }
  Span key_span();
  void shorten_long_sequence();
  void drop_taken_bytes();
  // Moves the waiting bytes to the front of the buffer.
  void compact();

  std::string bytes_;            // bytes_[head_, end) wait to be decoded
  std::vector<Stamp> stamps_;    // the arrival times of bytes_, in order
  std::size_t first_stamp_ = 0;  // the stamp holding head_
  std::size_t head_ = 0;
  std::size_t scanned_ = 0;     // bytes from head_ known to be an unfinished CSI sequence
  std::size_t scan_stamp_ = 0;  // while scanned_ is set, the stamp of the last of them
  double arrival_ = 0;
  std::size_t examined_ = 0;
};

}  // namespace tarvo
