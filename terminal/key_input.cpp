// The terminal's input, read in bulk and decoded.

#include "internal/key_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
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

// Whether every byte is a key of its own and none a Ctrl+C: no ESC, no byte
// 3 and no byte of a UTF-8 character (one of which is code 3, the heart).
bool plain_keys(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b != 0x03 && b != 0x1B && b < 0x80;
  });
}

}  // namespace

void KeyInput::feed(std::string_view bytes, double time) {
  decoder_.feed(bytes, time);
  if (scout_.empty() && plain_keys(bytes)) return;  // nothing for the scout to find, nor to keep
  scout_.feed(bytes, time);
  while (const std::optional<Key> k = scout_.next(time)) {
    if (*k == keys::ctrl_c) ++breaks_read_;
  }
}

void KeyInput::read_waiting_bytes() {
  last_read_ = terminal_clock();
  while (!gone_) {
    pollfd p{fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, 0);
    if (r == 0) note_quiet();
    if (r <= 0) return;
    if (p.revents & POLLNVAL) {
      gone_ = true;
      return;
    }
    if (decoder_.held() >= kReadAhead) {
      // The terminal keeps what waits for now, as arrived at this look. A
      // hang-up ends the program whatever keys are left.
      if (p.revents & (POLLHUP | POLLERR)) gone_ = true;
      if (!held_back_since_) held_back_since_ = last_read_;
      quiet_since_.reset();
      return;
    }
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n > 0) {
      feed(std::string_view(buffer_.data(), static_cast<std::size_t>(n)),
           held_back_since_ ? *held_back_since_ : terminal_clock());
      quiet_since_.reset();
    } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      return;
    } else {
      gone_ = true;  // end of input, or the terminal has hung up
    }
  }
}

// Nothing waits at a look. While the terminal has held bytes back, that is
// the end of the holding once every key is taken or no byte has come for the
// escape delay: the terminal may take a moment to send more when room has
// been made, but a pause the decoder would count ends it.
void KeyInput::note_quiet() {
  if (!held_back_since_) return;
  if (!quiet_since_) quiet_since_ = last_read_;
  if (decoder_.empty() || last_read_ - *quiet_since_ >= KeyDecoder::escape_delay) {
    held_back_since_.reset();
    quiet_since_.reset();
  }
}

std::optional<double> KeyInput::deadline() const {
  std::optional<double> at = decoder_.deadline();
  if (held_back_since_ && quiet_since_) {
    const double holding_ends = *quiet_since_ + KeyDecoder::escape_delay;
    if (!at || *at < holding_ends) at = holding_ends;
  }
  return at;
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
  std::optional<Input> in;
  if (last_look_ - last_read_ < kInputInterval) in = decoder_.next_input(decoding_clock());
  if (!in) {
    read_waiting_bytes();
    if (gone_) throw ProgramEnd{exit_break};
    keys_since_look_ = 0;
    last_look_ = terminal_clock();
    in = decoder_.next_input(decoding_clock());
  }
  if (in) {
    if (is_break(*in)) ++breaks_taken_;
  }
  return in;
}

bool KeyInput::break_waiting() {
  read_when_due();
  return breaks_read_ > breaks_taken_;
}

}  // namespace tarvo
