#pragma once
// A program run as a child process, its standard output and error caught
// (read together, so that neither pipe fills while the other is read).

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvo::testing {

struct ChildRun {
  bool exited = false;  // ended by exit, not by a signal
  int status = -1;      // the exit status, or minus the signal
  std::string out, err;
};

// Runs argv (searched on PATH); `prepare` runs in the child just before the
// program starts, to set up its standard input or environment.
inline ChildRun run_child(const std::vector<std::string>& argv, const std::function<void()>& prepare = {}) {
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    if (prepare) prepare();
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  ChildRun ran;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&ran.out, &ran.err};
  int open = 2;
  while (open > 0 && ::poll(fds, 2, -1) >= 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buf[4096];
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        texts[i]->append(buf, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ran.exited = WIFEXITED(status);
  ran.status = ran.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
  return ran;
}

}  // namespace tarvo::testing
