/*
 * Gives tests the data folder and fresh folders under one temporary base named after the process
 * id. The first request records that base, and a static object removes it with everything inside
 * at normal process exit.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/run_program.h"

namespace tarvo::testing {

namespace {

// Removes the fixture folders of this test process when it ends.
struct FixtureFolders {
  std::vector<std::filesystem::path> made;
  ~FixtureFolders() {
    std::error_code ignored;
    for (const auto& p : made) std::filesystem::remove_all(p, ignored);
  }
};

FixtureFolders& fixture_folders() {
  static FixtureFolders folders;
  return folders;
}

}  // namespace

std::filesystem::path data_dir() { return TARVO_DATA_DIR; }

std::filesystem::path fixture_dir(const std::string& name) {
  auto base = std::filesystem::temp_directory_path() / ("tarvo-test-" + std::to_string(::getpid()));
  auto dir = base / name;
  // Asking for the same name again wipes the earlier contents, so fixtures in use together need
  // different names.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  if (fixture_folders().made.empty()) fixture_folders().made.push_back(base);
  return dir;
}

}  // namespace tarvo::testing
