// The convert command's bytes held to what they were: a seeded set of
// argument lists and standard inputs (tools/convert_cases.h) in every form
// and format, each run's exit status, output and every message write folded
// into digests, a digest for each group of cases, against the digests
// recorded in convert_bytes.txt. A change of any byte names its group and
// shows the group's cases; tools/compare_convert finds the very case
// against another build of the program. TARVO_RECORD_CONVERT_BYTES=1
// writes the file anew (only for a change meant to change the output).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command/byte_streams.h"
#include "command/convert_command.h"
#include "tools/convert_cases.h"
#include "tools/output_checks.h"

namespace tarvo {
namespace {

constexpr std::uint64_t kSeed = 28;
constexpr std::size_t kCases = 40000;
constexpr std::size_t kGroup = 100;

using checks::Writes;

struct Outcome {
  int status;
  std::string out;
  std::vector<std::string> err;
};

Outcome run(const std::vector<std::string>& args, const std::string& input) {
  std::istringstream in(input);
  StreamInput bytes(in);
  Writes out, err;
  const int status = convert_command(args, bytes, out, err);
  return {status, out.all(), err.writes};
}

std::string recorded_path() {
  std::string path = __FILE__;
  return path.substr(0, path.rfind('/') + 1) + "convert_bytes.txt";
}

std::string hex(std::uint64_t v) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

TEST(ConvertBytes, SeededCasesGiveTheRecordedBytes) {
  const check::ConvertNames names =
      check::convert_names([](const std::vector<std::string>& args) { return run(args, "").out; });
  ASSERT_EQ(names.categories.size(), names.units.size());
  ASSERT_FALSE(names.categories.empty());

  std::vector<std::string> digests;
  for (std::size_t first = 0; first < kCases; first += kGroup) {
    std::uint64_t group = 0;
    for (std::size_t i = first; i < first + kGroup; ++i) {
      const check::ConvertCase c = check::convert_case(names, kSeed, i);
      const Outcome ran = run(c.args, c.input);
      group = group * 31 + check::run_digest(ran.status, ran.out, ran.err);
    }
    digests.push_back(hex(group));
  }

  if (const char* record = std::getenv("TARVO_RECORD_CONVERT_BYTES"); record != nullptr && *record != '\0') {
    std::ofstream file(recorded_path());
    file << "# tarvo convert: digests of " << kCases << " seeded cases (seed " << kSeed << "), " << kGroup
         << " a line\n";
    for (const std::string& d : digests) file << d << '\n';
    ASSERT_TRUE(file.flush()) << recorded_path();
    GTEST_SKIP() << "recorded " << recorded_path();
  }

  std::ifstream file(recorded_path());
  ASSERT_TRUE(file) << recorded_path();
  std::vector<std::string> recorded;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line[0] != '#') recorded.push_back(line);
  }
  ASSERT_EQ(recorded.size(), digests.size());
  int shown = 0;
  for (std::size_t g = 0; g < digests.size(); ++g) {
    if (digests[g] == recorded[g] || shown == 3) continue;
    ++shown;
    std::string cases;
    for (std::size_t i = g * kGroup; i < (g + 1) * kGroup; ++i) {
      cases += "\n  case " + std::to_string(i) + ": " + check::describe(check::convert_case(names, kSeed, i));
    }
    ADD_FAILURE() << "cases " << g * kGroup << " to " << (g + 1) * kGroup - 1
                  << " no longer give the recorded bytes (tools/compare_convert --seed " << kSeed
                  << " --first " << g * kGroup << " --count " << kGroup << " finds which):" << cases;
  }
}

}  // namespace
}  // namespace tarvo
