// The terminal's input read ahead of the keys taken, on a socket pair: no
// more than kReadAhead bytes and one read wait, however long the input is
// (the writer waits meanwhile, as a terminal holds back the rest of a long
// paste); every key comes once, in order, whatever the reads split; and a
// Ctrl+C among the keys read is seen before they are taken.
#include "terminal/internal/key_input.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace tarvo {
namespace {

// Two connected sockets: the input's end and the writer's.
struct SocketPair {
  SocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
  ~SocketPair() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  SocketPair(const SocketPair&) = delete;
  SocketPair& operator=(const SocketPair&) = delete;
  int fds[2] = {-1, -1};
};

class KeyInputTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (writer_.joinable()) writer_.join();
  }

  // Writes the bytes from another thread, waiting whenever the reader lets
  // them wait.
  void write_all(std::string bytes) {
    writer_ = std::thread([this, all = std::move(bytes)] {
      for (std::size_t at = 0; at < all.size();) {
        const ssize_t n = ::write(fds_[1], all.data() + at, all.size() - at);
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
      }
    });
  }

  // The next key or press, waiting for bytes when none is ready.
  Input next() {
    for (;;) {
      if (std::optional<Input> in = input_.next_input()) return *in;
      pollfd p{fds_[0], POLLIN, 0};
      ::poll(&p, 1, 10);
    }
  }

  SocketPair pair_;
  int* fds_ = pair_.fds;
  bool gone_ = false;
  KeyInput input_{fds_[0], gone_};
  std::thread writer_;
};

// Keys of every length, and characters of several bytes, again and again.
const std::string kUnit =
    "ab\x1b[A\xc3\xa9\x1bOP\xc3\xbc"
    "9";
const std::vector<Input> kUnitKeys = {
    keys::ordinary('a'), keys::ordinary('b'), keys::up, keys::ordinary(130), keys::f1,
    keys::ordinary(129), keys::ordinary('9')};

TEST_F(KeyInputTest, ALongInputWaitsAtMostTheReadAheadAndComesWhole) {
  std::string all;
  while (all.size() < 3 * KeyInput::kReadAhead) all += kUnit;
  const std::size_t units = all.size() / kUnit.size();
  write_all(all + "\x03");
  std::size_t most_waiting = 0;
  for (std::size_t u = 0; u < units; ++u) {
    for (const Input& want : kUnitKeys) {
      const Input got = next();
      most_waiting = std::max(most_waiting, input_.bytes_waiting());
      ASSERT_EQ(got, want) << "unit " << u;
    }
  }
  EXPECT_GE(most_waiting, KeyInput::kReadAhead / 2) << "the input was not read ahead";
  EXPECT_LE(most_waiting, KeyInput::kReadAhead + 64 * 1024);
  EXPECT_EQ(next(), Input{keys::ctrl_c});
  EXPECT_FALSE(input_.break_waiting());
  EXPECT_FALSE(gone_);
}

struct BreakCase {
  const char* name;
  std::string after;  // what follows 100,000 keys
  bool is_break;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class KeyInputBreak : public KeyInputTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(KeyInputBreak, ACtrlCReadIsSeenBeforeTheKeysAheadOfItAreTaken) {
  const BreakCase& c = GetParam();
  const std::string before(100000, 'x');
  write_all(before + c.after);
  while (input_.bytes_waiting() < before.size() + c.after.size()) {
    pollfd p{fds_[0], POLLIN, 0};
    ::poll(&p, 1, 10);
    input_.read_waiting_bytes();
  }
  EXPECT_EQ(input_.break_waiting(), c.is_break);
  for (std::size_t i = 0; i < before.size(); ++i) ASSERT_EQ(next(), Input{keys::ordinary('x')});
  EXPECT_EQ(input_.break_waiting(), c.is_break);
  const Input last = next();
  EXPECT_EQ(last == Input{keys::ctrl_c}, c.is_break);
  EXPECT_FALSE(input_.break_waiting());
}

const BreakCase kBreaks[] = {
    {"ctrl_c", "\x03", true},
    {"the_heart_is_code_3", "\xe2\x99\xa5", true},
    {"alt_ctrl_c", "\x1b\x03", false},
    {"a_letter", "y", false},
};

INSTANTIATE_TEST_SUITE_P(KeyInput, KeyInputBreak, ::testing::ValuesIn(kBreaks),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tarvo
