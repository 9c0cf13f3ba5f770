// The tarvo program's arguments and its refusal to run without a terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs the program with stdin from /dev/null and stdout and stderr on pipes.
Outcome run_tarvo(std::vector<std::string> args) {
  int out_pipe[2], err_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    std::vector<char*> argv;
    std::string program = TARVO_BINARY;
    argv.push_back(program.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  Outcome o;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  int open_fds = 2;
  while (open_fds > 0 && ::poll(fds, 2, 10000) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[1024];
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? o.out : o.err).append(buf, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_fds;
      }
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (const auto& f : fds) {
    if (f.fd >= 0) ::close(f.fd);
  }
  return o;
}

std::size_t lines(const std::string& s) {
  std::size_t n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

struct ArgCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::size_t out_lines, err_lines;
};

void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.name; }

const ArgCase kArgCases[] = {
    {"help", {"--help"}, 0, 1, 0},
    {"version", {"--version"}, 0, 1, 0},
    {"unknown_option", {"--colour"}, 2, 0, 1},
    {"plain_word", {"TARVO.DAT"}, 2, 0, 1},
    {"help_twice", {"--help", "--help"}, 2, 0, 1},
    {"no_terminal", {}, 2, 0, 1},
};

class Arguments : public ::testing::TestWithParam<ArgCase> {};

TEST_P(Arguments, OneLineAndTheExitStatus) {
  const ArgCase& c = GetParam();
  const Outcome o = run_tarvo(c.args);
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(lines(o.out), c.out_lines) << o.out;
  EXPECT_EQ(lines(o.err), c.err_lines) << o.err;
  EXPECT_EQ(o.out.find('\x1b'), std::string::npos);  // nothing of curses on a pipe
}

INSTANTIATE_TEST_SUITE_P(Main, Arguments, ::testing::ValuesIn(kArgCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Main, VersionNamesTheVersion) {
  EXPECT_NE(run_tarvo({"--version"}).out.find("Version 2.0"), std::string::npos);
}

}  // namespace
