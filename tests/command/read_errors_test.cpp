// The built program's convert command on a standard input it cannot read:
// a folder, a closed descriptor, one open for writing only, and a read that
// fails with an I/O error. Each gives one line on standard error and exit
// status 2, never a signal; nothing reaches standard output.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/command/run_child.h"

namespace {

enum class Stdin { folder, closed, write_only, io_error };

struct ReadErrorCase {
  const char* name;
  Stdin input;
  std::vector<std::string> args;
  const char* message;
};

using tarvo::testing::ChildRun;

ChildRun run_with_stdin(Stdin input, const std::vector<std::string>& args) {
  // Memory this process has not mapped at offset 0: reading it fails with
  // EIO, also after the child has started another program.
  const int memory = input == Stdin::io_error ? ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC) : -1;
  std::vector<std::string> argv = {TARVO_BINARY, "convert"};
  argv.insert(argv.end(), args.begin(), args.end());
  const ChildRun ran = tarvo::testing::run_child(argv, [&] {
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
  });
  if (memory >= 0) ::close(memory);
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
  const ChildRun ran = run_with_stdin(c.input, c.args);
  EXPECT_TRUE(ran.exited) << "ended by signal " << -ran.status;
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.err, c.message);
  EXPECT_EQ(ran.out, "");
}

INSTANTIATE_TEST_SUITE_P(Stdin, ReadErrors, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// An amount on the command line never reads standard input, whatever it is.
TEST(ReadErrors, AnAmountArgumentLeavesStandardInputAlone) {
  const ChildRun ran = run_with_stdin(Stdin::closed, {"-t", "2", "atm", "psia"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out, "29.392\n");
}

}  // namespace
