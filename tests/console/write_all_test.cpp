// The one write-all loop: every byte in order through a pipe that is full
// again and again (short writes, EAGAIN), and the error of a write that fails.

#include "console/write_all.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace tarvo {
namespace {

TEST(WriteAll, EveryByteInOrderThroughAFullNonBlockingPipe) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::fcntl(fds[1], F_SETFL, O_NONBLOCK), 0);
  std::string bytes(1 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  std::string got;
  std::thread reader([&] {
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  });
  const bool written = write_all(fds[1], bytes);
  ::close(fds[1]);
  reader.join();
  ::close(fds[0]);
  EXPECT_TRUE(written);
  EXPECT_TRUE(got == bytes) << got.size() << " bytes of " << bytes.size();
}

TEST(WriteAll, AFailedWriteSaysWhy) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  struct sigaction ignore {
  }, saved{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &saved);
  errno = 0;
  EXPECT_FALSE(write_all(fds[1], "lost"));
  EXPECT_EQ(errno, EPIPE);
  ::sigaction(SIGPIPE, &saved, nullptr);
  ::close(fds[1]);

  errno = 0;
  EXPECT_FALSE(write_all(-1, "x"));
  EXPECT_EQ(errno, EBADF);
  EXPECT_TRUE(write_all(-1, ""));  // nothing to write is no write at all
}

}  // namespace
}  // namespace tarvo
