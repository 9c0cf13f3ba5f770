#pragma once
// What the install and package tests share: running a command with its
// output caught, a file's bytes, and the tools a test needs, which skip the
// test where they are missing except under CI (CI=true), where they fail it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::install_testing {

struct Ran {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Runs argv (found on PATH) with more environment ("NAME=value"), its output caught.
Ran run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

bool on_path(const std::string& program);

std::string file_bytes(const std::filesystem::path& p);
void write_bytes(const std::filesystem::path& p, const std::string& bytes);

// Why a test cannot run here: the first of the programs that is not on PATH.
std::optional<std::string> missing_tool(const std::vector<std::string>& programs);

bool under_ci();

// The lines of a text.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace tarvo::install_testing

// Skips the test when a program is missing, or fails it under CI.
#define TARVO_REQUIRE_TOOLS(...)                                                            \
  do {                                                                                      \
    if (const auto tarvo_missing = ::tarvo::install_testing::missing_tool({__VA_ARGS__})) { \
      if (::tarvo::install_testing::under_ci()) FAIL() << *tarvo_missing;                   \
      GTEST_SKIP() << *tarvo_missing;                                                       \
    }                                                                                       \
  } while (false)
