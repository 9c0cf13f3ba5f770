// The built program's tarvo convert --version (-V) prints what tarvo
// --version prints, and wins over --help given after it, as there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/command/run_child.h"

namespace {

using tarvo::testing::ChildRun;
using tarvo::testing::run_child;

TEST(ConvertVersion, IsTheProgramsOwn) {
  const ChildRun program = run_child({TARVO_BINARY, "--version"});
  ASSERT_EQ(program.status, 0);
  ASSERT_TRUE(program.out.starts_with("tarvo (Catalog & Unit Conversion) ")) << program.out;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"},
                                               {"-V"},
                                               {"--vers"},
                                               {"--version", "--help"},
                                               {"-V", "1", "furlong"}}) {
    std::vector<std::string> argv = {TARVO_BINARY, "convert"};
    argv.insert(argv.end(), args.begin(), args.end());
    const ChildRun ran = run_child(argv);
    EXPECT_EQ(ran.status, 0) << args[0];
    EXPECT_EQ(ran.out, program.out) << args[0];
    EXPECT_EQ(ran.err, "") << args[0];
  }
  // --help before it decides.
  const ChildRun help = run_child({TARVO_BINARY, "convert", "--help", "--version"});
  EXPECT_TRUE(help.out.starts_with("Usage: tarvo convert")) << help.out;
}

}  // namespace
