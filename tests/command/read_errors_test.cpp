// The built program's convert command on a standard input it cannot read:
// a folder, a closed descriptor, one open for writing only, and a read that
// fails with an I/O error. Each gives one line on standard error and exit
// status 2, never a signal; nothing reaches standard output.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Stdin { folder, closed, write_only, io_error };

struct ReadErrorCase {
  const char* name;
  Stdin input;
  std::vector<std::string> args;
  const char* message;
};

struct Ran {
  bool exited = false;
  int status = -1;
  std::string out, err;
};

// Reads a descriptor to its end.
std::string drain(int fd) {
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

Ran run_with_stdin(Stdin input, const std::vector<std::string>& args) {
  // Memory this process has not mapped at offset 0: reading it fails with
  // EIO, also after the child has started another program.
  const int memory = input == Stdin::io_error ? ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC) : -1;
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    switch (input) {
      case Stdin::folder:
        ::dup2(::open("/", O_RDONLY | O_DIRECTORY), 0);
        break;
      case Stdin::closed:
        ::close(0);
        break;
      case Stdin::write_only:
        ::dup2(::open("/dev/null", O_WRONLY), 0);
        break;
      case Stdin::io_error:
        ::dup2(memory, 0);
        break;
    }
    std::vector<char*> argv = {const_cast<char*>(TARVO_BINARY), const_cast<char*>("convert")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (memory >= 0) ::close(memory);
  ::close(out[1]);
  ::close(err[1]);
  Ran ran;
  ran.out = drain(out[0]);
  ran.err = drain(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ran.exited = WIFEXITED(status);
  ran.status = ran.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
  return ran;
}

const ReadErrorCase kCases[] = {
    {"Folder", Stdin::folder, {"-", "atm"}, "tarvo: cannot read standard input: Is a directory\n"},
    {"Closed", Stdin::closed, {"-", "atm"}, "tarvo: cannot read standard input: Bad file descriptor\n"},
    {"WriteOnly",
     Stdin::write_only,
     {"-", "atm"},
     "tarvo: cannot read standard input: Bad file descriptor\n"},
    {"IoError", Stdin::io_error, {"-", "atm"}, "tarvo: cannot read standard input: Input/output error\n"},
    {"FolderQueryLines",
     Stdin::folder,
     {"-f", "json", "-"},
     "tarvo: cannot read standard input: Is a directory\n"},
    {"ClosedTerse",
     Stdin::closed,
     {"-t", "-", "atm", "psia"},
     "tarvo: cannot read standard input: Bad file descriptor\n"},
};

class ReadErrors : public ::testing::TestWithParam<ReadErrorCase> {};

TEST_P(ReadErrors, OneLineAndStatusTwo) {
  const ReadErrorCase& c = GetParam();
  const Ran ran = run_with_stdin(c.input, c.args);
  EXPECT_TRUE(ran.exited) << "ended by signal " << -ran.status;
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.err, c.message);
  EXPECT_EQ(ran.out, "");
}

INSTANTIATE_TEST_SUITE_P(Stdin, ReadErrors, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An amount on the command line never reads standard input, whatever it is.
TEST(ReadErrors, AnAmountArgumentLeavesStandardInputAlone) {
  const Ran ran = run_with_stdin(Stdin::closed, {"-t", "2", "atm", "psia"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out, "29.392\n");
}

}  // namespace
