/*
 * Moves a command's bytes over descriptors or C++ streams, turning a failure into a return value,
 * with its reason left in error_ where one is known. The descriptor classes loop round the system
 * call: an interrupted call is repeated, and one that would block sleeps in poll first. The stream
 * classes make a single attempt.
 */
#include "command/byte_streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <istream>
#include <ostream>

namespace tarvo {

namespace {

// Waits until a descriptor that said EAGAIN is ready again.
void wait_for(int fd, short events) {
  pollfd p{fd, events, 0};
  while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::optional<std::size_t> FdInput::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    // A short count goes back as it is, and 0 is the end of input, not a failure.
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      wait_for(fd_, POLLIN);
      continue;
    }
    error_ = std::strerror(errno);
    return std::nullopt;
  }
}

bool FdOutput::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n >= 0) {
      // After a short write the loop goes on with the rest: if 4 of 10 bytes were taken, 6 remain.
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      wait_for(fd_, POLLOUT);
      continue;
    }
    error_ = std::strerror(errno);
    return false;
  }
  return true;
}

std::optional<std::size_t> StreamInput::read(char* buffer, std::size_t size) {
  try {
    std::streambuf* in = in_.rdbuf();
    if (in == nullptr) return 0;
    // Reading from the buffer directly lets its exceptions reach the catch below; in_.read() would
    // by default turn them into badbit.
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
