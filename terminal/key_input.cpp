// The terminal's input, read in bulk and decoded.

#include "internal/key_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "console/exit_status.h"
#include "console/terminal.h"
#include "internal/clock.h"

namespace tarvo {

namespace {

// While keys that were read already wait to be taken, the terminal is read
// again at most this often (and whenever none is left): each byte keeps the
// time it came to within a small part of the escape delay, and the keys in
// between cost no system call.
constexpr double kInputInterval = 0.001;

// Keys taken from bytes already read look at the clock only every so many
// keys, as reading it costs more than taking one of them. (The clock a key is
// decoded by may then be behind, never ahead: no sequence is taken whole
// before its time.)
constexpr int kKeysPerLook = 8;

}  // namespace

void KeyInput::read_waiting_bytes() {
  last_read_ = terminal_clock();
  while (!gone_) {
    pollfd p{fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, 0);
    if (r <= 0) return;
    if (p.revents & POLLNVAL) {
      gone_ = true;
      return;
    }
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n > 0) {
      decoder_.feed(std::string_view(buffer_.data(), static_cast<std::size_t>(n)), terminal_clock());
    } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      return;
    } else {
      gone_ = true;  // end of input, or the terminal has hung up
    }
  }
}

void KeyInput::read_when_due() {
  last_look_ = terminal_clock();
  if (last_look_ - last_read_ >= kInputInterval) read_waiting_bytes();
}

std::optional<Input> KeyInput::next_input() {
  if (++keys_since_look_ >= kKeysPerLook) {
    keys_since_look_ = 0;
    last_look_ = terminal_clock();
  }
  if (last_look_ - last_read_ < kInputInterval) {
    if (std::optional<Input> in = decoder_.next_input(last_look_)) return in;
  }
  read_waiting_bytes();
  if (gone_) throw ProgramEnd{exit_break};
  keys_since_look_ = 0;
  return decoder_.next_input(last_look_ = terminal_clock());
}

}  // namespace tarvo
