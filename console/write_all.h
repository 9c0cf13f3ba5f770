#pragma once
// The one loop that writes bytes whole to a file descriptor.

#include <string_view>

namespace tarvo {

// Writes all of `bytes` to `fd`: a short write goes on with the rest, a
// write that a signal broke off (EINTR) is made again, and a descriptor that
// would block (EAGAIN) is waited for in poll(2). False when a write fails,
// with errno saying why. Async-signal-safe: it calls only write(2) and
// poll(2), so a signal handler may use it.
bool write_all(int fd, std::string_view bytes);

}  // namespace tarvo
