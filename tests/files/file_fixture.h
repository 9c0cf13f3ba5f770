#pragma once
// A fresh fixture folder as the current directory for each test (restored
// after), small files written into it, and a way to catch a raised failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/failure.h"
#include "tests/support/run_program.h"

namespace tarvo::testing {

// Runs in a folder of its own.
class InFixtureFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    static int made = 0;
    previous_ = std::filesystem::current_path();
    folder_ = fixture_dir("files-" + std::to_string(++made));
    std::filesystem::current_path(folder_);
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  // Writes bytes as the whole content of name in the fixture folder.
  static void write_file(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
  }

  std::filesystem::path folder_;

 private:
  std::filesystem::path previous_;
};

// The failure that action raises, or nothing when it returns normally.
inline std::optional<Failure> failure_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure;
  }
  return std::nullopt;
}

// The failure that action raises as an operation of the statement, or nothing.
inline std::optional<Failure> failure_at(int statement, const std::function<void()>& action) {
  return failure_of([&] { at_statement(statement, action); });
}

// The code of the failure that action raises, or 0 when it returns normally.
inline int code_of(const std::function<void()>& action) {
  auto failure = failure_of(action);
  return failure ? static_cast<int>(failure->code) : 0;
}

// Bytes written as a C++ literal, for legible failure messages.
inline std::string visible_bytes(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '"')
      out += "\\\"";
    else if (c == '\\')
      out += "\\\\";
    else if (c < 32 || c >= 127)
      out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    else
      out += static_cast<char>(c);
  }
  return out;
}

}  // namespace tarvo::testing
