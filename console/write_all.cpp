/*
 * Drains a byte view into a descriptor by cutting off what each write took.
 */
#include "console/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tarvo {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // Without this wait, a full non-blocking descriptor would keep the loop spinning.
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, -1);  // EINTR or not, the write is tried again
    } else if (errno != EINTR) {
      // Part of the bytes may already be out.
      return false;
    }
  }
  return true;
}

}  // namespace tarvo
