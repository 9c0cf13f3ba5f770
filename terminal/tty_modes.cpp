// The terminal's modes, taken and given back.

#include "internal/tty_modes.h"

#include <algorithm>
#include <iterator>

namespace tarvo {

namespace {

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

}  // namespace

TtyModes::TtyModes(int fd) : fd_(fd) { ok_ = ::tcgetattr(fd, &saved_) == 0; }

void TtyModes::take() {
  termios t = saved_;
  // With ISIG off, Ctrl-C arrives as byte 3 instead of raising SIGINT.
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  t.c_lflag |= NOFLSH;
  t.c_iflag &=
      ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  // A line feed now moves down without returning to the first column.
  t.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  ::tcsetattr(fd_, TCSANOW, &t);
  ::tcgetattr(fd_, &t);
  // tcsetattr succeeds even when only some changes took, so still_taken compares against what the
  // terminal reported back.
  raw_ = t;
}

void TtyModes::give_back() const { ::tcsetattr(fd_, TCSANOW, &saved_); }

void TtyModes::keep_present_as_saved() {
  termios now{};
  // On failure the earlier saved modes stay.
  if (::tcgetattr(fd_, &now) == 0) saved_ = now;
}

bool TtyModes::still_taken() const {
  termios now{};
  // Unreadable modes count as still taken, so went_on does not take the terminal again.
  return ::tcgetattr(fd_, &now) != 0 || same_modes(now, raw_);
}

}  // namespace tarvo
