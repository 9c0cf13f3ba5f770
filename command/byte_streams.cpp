/*
 * Puts descriptors and C++ streams behind the same read and write answers. Failures come back as
 * an empty optional or false; a descriptor's failure also leaves its errno text in error_.
 */
#include "command/byte_streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <istream>
#include <ostream>

#include "console/write_all.h"

namespace tarvo {

namespace {

// Waits until a descriptor that said EAGAIN can be read.
void wait_for_input(int fd) {
  // No time limit. A signal restarts the wait; another poll failure ends it, and the caller's next
  // read decides what happens.
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::optional<std::size_t> FdInput::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      wait_for_input(fd_);
      continue;
    }
    error_ = std::strerror(errno);
    return std::nullopt;
  }
}

bool FdOutput::write(std::string_view bytes) {
  if (write_all(fd_, bytes)) return true;
  error_ = std::strerror(errno);
  return false;
}

std::optional<std::size_t> StreamInput::read(char* buffer, std::size_t size) {
  try {
    std::streambuf* in = in_.rdbuf();
    // A stream without a buffer counts as one at its end, since 0 bytes means end of input.
    if (in == nullptr) return 0;
    return static_cast<std::size_t>(in->sgetn(buffer, static_cast<std::streamsize>(size)));
  } catch (const std::exception& e) {
    error_ = e.what();
    return std::nullopt;
  }
}

bool StreamOutput::write(std::string_view bytes) {
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out_.flush();
  return static_cast<bool>(out_);
}

}  // namespace tarvo
