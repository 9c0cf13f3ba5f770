// The packages as cpack makes them from this build: lintian finds no error
// and no warning in the .deb; the program in the .deb is stripped and its
// symbols are in the debug package beside it, under the program's build id;
// the program in the .tar.gz is stripped.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/install/install_support.h"
#include "tests/support/run_program.h"

namespace tarvo::install_testing {
namespace {

namespace fs = std::filesystem;
using tarvo::testing::fixture_dir;

// The .deb, its debug package and the .tar.gz of one cpack run.
struct Packaged {
  Ran cpack;
  fs::path deb, ddeb, tgz;
};

const Packaged& packaged() {
  static const Packaged made = [] {
    Packaged p;
    const fs::path dir = fixture_dir("packages");
    p.cpack = run({TARVO_CPACK, "--config", std::string(TARVO_BUILD_DIR) + "/CPackConfig.cmake", "-G",
                   "DEB;TGZ", "-B", dir.string()});
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".ddeb")) p.ddeb = entry.path();
      if (name.ends_with(".deb")) p.deb = entry.path();
      if (name.ends_with(".tar.gz")) p.tgz = entry.path();
    }
    return p;
  }();
  return made;
}

TEST(Package, LintianFindsNoErrorOrWarning) {
  TARVO_REQUIRE_TOOLS("dpkg-shlibdeps", "file", "objcopy", "lintian");
  const Packaged& p = packaged();
  ASSERT_EQ(p.cpack.status, 0) << p.cpack.output;
  ASSERT_FALSE(p.deb.empty()) << p.cpack.output;
  std::vector<std::string> argv = {"lintian", "--fail-on", "warning"};
  if (::geteuid() == 0) argv.emplace_back("--allow-root");
  argv.push_back(p.deb.string());
  const Ran linted = run(argv);
  EXPECT_EQ(linted.status, 0) << linted.output;
  for (const std::string& line : lines_of(linted.output))
    EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
}

// The section names readelf lists for an ELF file.
std::set<std::string> sections_of(const fs::path& file) {
  const Ran listed = run({"readelf", "-S", "-W", file.string()});
  static const std::regex row(R"(^ *\[ *[0-9]+\] (\S+))");
  std::set<std::string> names;
  std::smatch m;
  for (const std::string& line : lines_of(listed.output))
    if (std::regex_search(line, m, row)) names.insert(m[1]);
  return names;
}

std::string build_id_of(const fs::path& file) {
  const Ran notes = run({"readelf", "-n", file.string()});
  static const std::regex id("Build ID: ([0-9a-f]+)");
  std::smatch m;
  return std::regex_search(notes.output, m, id) ? m[1].str() : "";
}

bool has_debug_info(const std::set<std::string>& sections) {
  for (const std::string& s : sections)
    if (s.starts_with(".debug_")) return true;
  return false;
}

TEST(Package, ProgramsStrippedWithTheSymbolsInTheDebugPackage) {
  TARVO_REQUIRE_TOOLS("dpkg-shlibdeps", "file", "objcopy", "dpkg-deb", "readelf");
  const Packaged& p = packaged();
  ASSERT_EQ(p.cpack.status, 0) << p.cpack.output;
  ASSERT_FALSE(p.deb.empty()) << p.cpack.output;
  ASSERT_FALSE(p.ddeb.empty()) << "no debug package\n" << p.cpack.output;
  const fs::path main = fixture_dir("deb"), debug = fixture_dir("ddeb"), archive = fixture_dir("tgz");
  ASSERT_EQ(run({"dpkg-deb", "-x", p.deb.string(), main.string()}).status, 0);
  ASSERT_EQ(run({"dpkg-deb", "-x", p.ddeb.string(), debug.string()}).status, 0);
  ASSERT_EQ(run({"tar", "-xzf", p.tgz.string(), "-C", archive.string(), "--strip-components=1"}).status, 0);

  const fs::path program = main / "usr/bin/tarvo";
  const std::set<std::string> sections = sections_of(program);
  EXPECT_EQ(sections.count(".symtab"), 0u) << "not stripped";
  EXPECT_FALSE(has_debug_info(sections));
  EXPECT_EQ(sections.count(".gnu_debuglink"), 1u) << "does not name its symbols' file";
  const std::string id = build_id_of(program);
  ASSERT_GT(id.size(), 2u) << "no build id";

  // The debug package holds that one file, with the symbols (and, in a build
  // with -g, the debug information), for this version of the package.
  const fs::path symbols = fs::path("usr/lib/debug/.build-id") / id.substr(0, 2) / (id.substr(2) + ".debug");
  std::set<std::string> held;
  for (const auto& entry : fs::recursive_directory_iterator(debug))
    if (!entry.is_directory()) held.insert(fs::relative(entry.path(), debug).string());
  EXPECT_EQ(held, std::set<std::string>{symbols.string()});
  EXPECT_EQ(build_id_of(debug / symbols), id);
  const std::set<std::string> debug_sections = sections_of(debug / symbols);
  EXPECT_EQ(debug_sections.count(".symtab"), 1u);
  if (std::string(TARVO_BUILD_TYPE) == "RelWithDebInfo" || std::string(TARVO_BUILD_TYPE) == "Debug") {
    EXPECT_TRUE(has_debug_info(debug_sections));
  }
  const Ran depends = run({"dpkg-deb", "-f", p.ddeb.string(), "Depends"});
  EXPECT_EQ(depends.output, std::string("tarvo (= ") + TARVO_VERSION + ")\n");

  // The .tar.gz's program is stripped too, with nothing to link to.
  const std::set<std::string> archived = sections_of(archive / "bin/tarvo");
  EXPECT_EQ(archived.count(".symtab"), 0u) << "not stripped";
  EXPECT_FALSE(has_debug_info(archived));
  EXPECT_EQ(archived.count(".gnu_debuglink"), 0u);
}

}  // namespace
}  // namespace tarvo::install_testing
