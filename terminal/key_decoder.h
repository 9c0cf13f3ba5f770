#pragma once
// Turns the bytes a terminal sends for its keys (plain bytes, UTF-8, and the
// CSI and SS3 escape sequences of xterm, tmux, rxvt and the Linux console)
// into the PC keys of the console: character codes and scan codes. Pure:
// no terminal, no clock of its own.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.h"

namespace tarvo {

// What the bytes at the front of the input make.
struct DecodedKey {
  enum class Kind {
    key,         // one key, made of the first `length` bytes
    ignored,     // the first `length` bytes make nothing (a paste marker)
    incomplete,  // the bytes so far could still become a longer key
  };
  Kind kind = Kind::incomplete;
  Key key{};
  std::size_t length = 0;
};

// Decodes the key at the front of a non-empty byte string. With `final` set
// no more bytes belong to this key (the escape delay has passed, or the input
// has ended), so an incomplete sequence is taken as it is: a lone ESC is the
// Esc key, any other cut-off sequence the unknown key.
DecodedKey decode_key(std::string_view bytes, bool final);

// The decoder with its input buffer and the escape delay, driven by the
// caller's clock so the timing can be tested with made-up times.
class KeyDecoder {
 public:
  // How long the bytes of one escape sequence may pause before the bytes so
  // far count as they are (a lone ESC becomes the Esc key), in seconds.
  static constexpr double escape_delay = 0.025;

  // Adds bytes that were read at `time` (seconds on a steady clock).
  void feed(std::string_view bytes, double time);
  // The next key at `time`: a complete key at once; an incomplete sequence
  // only once no byte has come for escape_delay. Nothing when no key is ready.
  std::optional<Key> next(double time);
  // The next key when the input has ended: incomplete sequences are taken as they are.
  std::optional<Key> next_at_end();
  // When bytes are waiting, the time at which next() takes them as they are.
  std::optional<double> deadline() const;
  // When the key that next() or next_at_end() returned last arrived.
  double arrival() const { return last_byte_time_; }
  // Whether any byte is waiting.
  bool empty() const { return pending_.empty(); }

 private:
  std::optional<Key> take(bool final);

  std::string pending_;
  double last_byte_time_ = 0;
};

}  // namespace tarvo
