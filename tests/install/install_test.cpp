// The program as a user gets it: installed with cmake --install into a
// temporary prefix (staged with DESTDIR, or straight into a prefix), every
// file where it belongs, and the installed program run from an empty folder
// in a real terminal, finding its colours in the current folder, then the
// user's folder, then the shipped data; with no colour file anywhere, the
// report on the screen as always and one line naming the file on a
// redirected standard error. The manual page formats cleanly.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/pane_session.h"
#include "tests/support/run_program.h"

namespace tarvo::e2e {
namespace {

namespace fs = std::filesystem;
using tarvo::testing::fixture_dir;

struct Ran {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Runs argv (found on PATH) with more environment, its output caught.
Ran run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, 0);
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  Ran ran;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
    ran.output.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

bool on_path(const std::string& program) { return run({"sh", "-c", "command -v " + program}).status == 0; }

std::string file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_bytes(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// One installation: the prefix as the installed program sees it, under
// destdir when it was staged.
struct Installed {
  fs::path destdir;  // empty when installed straight into the prefix
  fs::path prefix;
  Ran install;

  // The prefix where its files are now.
  fs::path root() const { return destdir.empty() ? prefix : destdir / prefix.relative_path(); }
  std::string program() const { return (root() / "bin/tarvo").string(); }
};

Installed install(const std::string& name, bool staged) {
  Installed in;
  const fs::path dir = fs::canonical(fixture_dir("install-" + name));
  std::vector<std::string> env;
  if (staged) {
    in.destdir = dir;
    in.prefix = "/usr";
    env.push_back("DESTDIR=" + in.destdir.string());
  } else {
    in.prefix = dir / "opt" / "tarvo";
  }
  in.install = run({TARVO_CMAKE, "--install", TARVO_BUILD_DIR, "--prefix", in.prefix.string()}, env);
  return in;
}

// Staged as a package build stages it: DESTDIR with the prefix /usr.
const Installed& staged_install() {
  static const Installed in = install("staged", true);
  return in;
}

// Straight into a prefix of the user's choice.
const Installed& prefix_install() {
  static const Installed in = install("prefix", false);
  return in;
}

// The files below a folder, as paths relative to it.
std::set<std::string> files_below(const fs::path& dir) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), dir).string());
  return files;
}

const std::vector<std::string> kDataFiles = {"TARVO.DAT", "PS&D.cat", "INSTR.cat",   "PD&A.cat",
                                             "PM.cat",    "PE&E.cat", "M&S.cat",     "IE.cat",
                                             "ED&A.cat",  "RE.cat",   "INDEPREP.CAT"};

class InstallTree : public ::testing::TestWithParam<bool> {
 protected:
  const Installed& installed() const { return GetParam() ? staged_install() : prefix_install(); }
};

TEST_P(InstallTree, EveryFileWhereItBelongsAndNothingElse) {
  const Installed& in = installed();
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  std::set<std::string> expected = {"bin/tarvo",
                                    "share/man/man1/tarvo.1.gz",
                                    "share/doc/tarvo/README.md",
                                    "share/doc/tarvo/LICENSE",
                                    "share/bash-completion/completions/tarvo",
                                    std::string(TARVO_ZSH_COMPLETION_DIR) + "/_tarvo",
                                    "share/fish/vendor_completions.d/tarvo.fish"};
  for (const auto& name : kDataFiles) expected.insert("share/tarvo/" + name);
  // A staged install writes nothing outside the prefix.
  const fs::path top = in.destdir.empty() ? in.root() : in.destdir;
  std::set<std::string> shown;
  for (const auto& file : files_below(top)) shown.insert(fs::relative(top / file, in.root()).string());
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(::access(in.program().c_str(), X_OK), 0) << "the program is not executable";
}

TEST_P(InstallTree, ShippedDataByteForByte) {
  const Installed& in = installed();
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  for (const auto& name : kDataFiles) {
    SCOPED_TRACE(name);
    const std::string shipped = file_bytes(tarvo::testing::data_dir() / name);
    EXPECT_EQ(file_bytes(in.root() / "share/tarvo" / name), shipped);
    EXPECT_NE(shipped.find("\r\n"), std::string::npos) << "line ends are CR LF";
  }
  EXPECT_EQ(file_bytes(in.root() / "share/doc/tarvo/LICENSE"),
            file_bytes(fs::path(TARVO_SOURCE_DIR) / "LICENSE"));
}

INSTANTIATE_TEST_SUITE_P(Install, InstallTree, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Destdir" : "Prefix"); });

// The colour files of the lookup cases; each gives the logo's title and
// notice lines colours of their own.
struct Colours {
  const char* file;
  int title_fg, menu_fg, bg;
};
constexpr Colours kShipped{"", 14, 11, 1};
constexpr Colours kInXdg{"7,4,4,7,0,10,13\r\n", 10, 13, 4};
constexpr Colours kInHome{"7 2 2 7 0 12 15\r\n", 12, 15, 2};
constexpr Colours kInCurrent{"7\r\n5\r\n5\r\n7\r\n0\r\n9\r\n14\r\n", 9, 14, 5};
constexpr Colours kInRelativeXdg{"7,3,3,7,0,15,10\r\n", 15, 10, 3};

// Where a case puts files: the current folder, $XDG_CONFIG_HOME/tarvo,
// ~/.config/tarvo, and a folder of the current one that a relative
// XDG_CONFIG_HOME would name.
enum class Place { current, xdg, home, relative_xdg };

struct LookupCase {
  const char* label;
  std::vector<std::pair<Place, FixtureFile>> files;
  bool xdg_set;            // XDG_CONFIG_HOME names the xdg folder
  bool xdg_relative;       // XDG_CONFIG_HOME is "cfg", relative
  const Colours* seen;     // the colours the logo shows
  std::vector<Step> more;  // after the logo and the opening screens
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.label; }

const std::vector<Step> kShippedCatalog = {
    {"2", {{9, 10, "1. Process Simulation and Design"}}},
    {"1", {{1, 1, "TARVO/QUILLBARROW ENGINEERING SOFTWARE"}, {2, 1, "PROCESS SIMULATION AND DESIGN"}}},
};

const LookupCase kLookupCases[] = {
    {"ShippedFromAnEmptyFolder", {}, false, false, &kShipped, kShippedCatalog},
    {"XdgConfigHome", {{Place::xdg, {"TARVO.DAT", kInXdg.file}}}, true, false, &kInXdg, {}},
    {"HomeConfigWhenXdgIsUnset", {{Place::home, {"TARVO.DAT", kInHome.file}}}, false, false, &kInHome, {}},
    {"XdgConfigHomeBeforeHome",
     {{Place::xdg, {"TARVO.DAT", kInXdg.file}}, {Place::home, {"TARVO.DAT", kInHome.file}}},
     true,
     false,
     &kInXdg,
     {}},
    {"UsersFileInAnotherCase", {{Place::xdg, {"tarvo.dat", kInXdg.file}}}, true, false, &kInXdg, {}},
    {"CurrentFolderBeforeTheUsers",
     {{Place::current, {"TARVO.DAT", kInCurrent.file}}, {Place::xdg, {"TARVO.DAT", kInXdg.file}}},
     true,
     false,
     &kInCurrent,
     {}},
    {"RelativeXdgConfigHomeIsIgnored",
     {{Place::relative_xdg, {"TARVO.DAT", kInRelativeXdg.file}}, {Place::home, {"TARVO.DAT", kInHome.file}}},
     false,
     true,
     &kInHome,
     {}},
    {"UsersColoursWithTheShippedCatalog",
     {{Place::xdg, {"TARVO.DAT", kInXdg.file}}},
     true,
     false,
     &kInXdg,
     kShippedCatalog},
    {"UsersOwnCatalog",
     {{Place::xdg, {"ps&d.cat", "MY OWN CATALOG\r\nSECOND LINE\r\n"}}},
     true,
     false,
     &kShipped,
     {{"2", {{9, 10, "1. Process Simulation and Design"}}},
      {"1", {{1, 1, "MY OWN CATALOG"}, {2, 1, "SECOND LINE"}}}}},
};

class InstalledLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(InstalledLookup, CurrentFolderThenUsersFolderThenShippedData) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  const LookupCase& c = GetParam();
  const Installed& in = staged_install();
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  const fs::path home = fixture_dir(std::string("home-") + c.label);
  const fs::path xdg = fixture_dir(std::string("xdg-") + c.label);
  Folder current{false, {}};
  for (const auto& [place, file] : c.files) {
    switch (place) {
      case Place::current:
        current.files.push_back(file);
        break;
      case Place::xdg:
        write_bytes(xdg / "tarvo" / file.name, file.content);
        break;
      case Place::home:
        write_bytes(home / ".config/tarvo" / file.name, file.content);
        break;
      case Place::relative_xdg:
        current.files.push_back({"cfg/tarvo/" + file.name, file.content});
        break;
    }
  }
  if (c.xdg_relative) fs::create_directories(xdg);  // nothing there; "cfg" is below the current folder
  Launch launch{in.program(), {"HOME=" + home.string()}, {}};
  if (c.xdg_set) launch.env.push_back("XDG_CONFIG_HOME=" + xdg.string());
  if (c.xdg_relative) launch.env.push_back("XDG_CONFIG_HOME=cfg");
  PaneSession session(term_80x25, current, c.label, launch);
  const Colours& seen = *c.seen;
  std::vector<Step> steps = opening_steps();
  steps.front().expect = {{11, 29, "Engineering Software", seen.title_fg, seen.bg},
                          {13, 17, "This software package is not copy-protected", seen.menu_fg, seen.bg}};
  std::string why;
  EXPECT_TRUE(session.steps(steps + c.more, &why)) << why;
}

INSTANTIATE_TEST_SUITE_P(Install, InstalledLookup, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.label); });

// No colour file anywhere: an installation whose shipped TARVO.DAT is gone,
// and the program run where it was built, which has no data folder.
struct MissingCase {
  const char* label;
  bool installed;
  bool stderr_to_file;
  const char* folders;  // the folders the line names after "."; "@" stands for the installed data folder
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.label; }

const MissingCase kMissingCases[] = {
    {"InstalledStandardErrorOnTheTerminal", true, false, ""},
    {"InstalledStandardErrorToAFile", true, true, ", ~/.config/tarvo, @"},
    {"BuildTreeStandardErrorToAFile", false, true, ", ~/.config/tarvo"},
};

const Installed& install_without_colour_file() {
  static const Installed in = [] {
    Installed made = install("no-colour-file", false);
    fs::remove(made.root() / "share/tarvo/TARVO.DAT");
    return made;
  }();
  return in;
}

class NoColourFile : public ::testing::TestWithParam<MissingCase> {};

TEST_P(NoColourFile, ReportOnTheScreenAndTheFileNamedOnStandardError) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  const MissingCase& c = GetParam();
  const Installed& in = install_without_colour_file();
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  const fs::path home = fixture_dir(std::string("home-") + c.label);
  const fs::path err = fixture_dir(std::string("err-") + c.label) / "stderr.txt";
  Launch launch{c.installed ? in.program() : std::string(TARVO_BINARY),
                {"HOME=" + home.string()},
                c.stderr_to_file ? err : fs::path()};
  PaneSession session(term_80x25, {false, {}}, c.label, launch);
  std::string why;
  ASSERT_TRUE(session.step({"", {{1, 1, "File not found in line 10000"}}}, &why)) << why;
  const std::optional<int> status = session.pane().wait_exit_status();
  ASSERT_TRUE(status.has_value()) << session.pane().capture().dump();
  EXPECT_EQ(*status, 1);
  // The screen as the report left it: the cursor two rows below the report,
  // where the shell's marker shows, and nothing else written.
  PaneScreen last;
  ASSERT_TRUE(session.pane().wait_for([&](const PaneScreen& s) {
    last = s;
    return s.line(2) == "ZZ";
  })) << last.dump();
  EXPECT_EQ(last.line(0), "File not found in line 10000");
  for (int r = 3; r < 25; ++r) EXPECT_EQ(last.line(r), "") << "row " << r + 1;
  EXPECT_EQ(last.line(1), "");
  if (c.stderr_to_file) {
    std::string folders = c.folders;
    if (auto at = folders.find('@'); at != std::string::npos)
      folders.replace(at, 1, (fs::canonical(in.root()) / "share/tarvo").string());
    EXPECT_EQ(file_bytes(err), "tarvo: TARVO.DAT: not found (looked in ." + folders + ")\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Install, NoColourFile, ::testing::ValuesIn(kMissingCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Each shell finds the installed completion where it looks for its
// packages' completions: bash-completion's loader in XDG_DATA_DIRS, zsh's
// compinit in the fpath folder, fish in the vendor folder of XDG_DATA_DIRS
// (for a command on PATH). A shell that is missing is skipped, but not in CI.
TEST(InstalledCompletion, EachShellLoadsItFromItsPlace) {
  const Installed& in = staged_install();
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  const std::string share = (in.root() / "share").string();
  const char* ci = std::getenv("CI");
  const bool must = ci != nullptr && std::string(ci) == "true";
  int checked = 0;
  if (on_path("bash") && fs::exists("/usr/share/bash-completion/bash_completion")) {
    const Ran bash = run({"bash", "--norc", "--noprofile", "-c",
                          "source /usr/share/bash-completion/bash_completion; __load_completion tarvo; "
                          "complete -p tarvo"},
                         {"XDG_DATA_DIRS=" + share});
    EXPECT_EQ(bash.output, "complete -F _tarvo tarvo\n");
    ++checked;
  } else {
    EXPECT_FALSE(must) << "bash or bash-completion is not installed";
  }
  if (on_path("zsh")) {
    const fs::path dir = in.root() / TARVO_ZSH_COMPLETION_DIR;
    const Ran zsh =
        run({"zsh", "-f", "-c",
             "fpath=(\"$0\" $fpath); autoload -U compinit; compinit -u -D; print -r -- ${_comps[tarvo]}",
             dir.string()},
            {"HOME=" + fixture_dir("zsh-home").string()});
    EXPECT_EQ(zsh.output, "_tarvo\n");
    ++checked;
  } else {
    EXPECT_FALSE(must) << "zsh is not installed";
  }
  if (on_path("fish")) {
    const fs::path home = fixture_dir("fish-home");
    const Ran fish = run({"fish", "-c", "complete -C 'tarvo convert 2 psi'"},
                         {"XDG_DATA_DIRS=" + share + ":/usr/share", "HOME=" + home.string(),
                          "XDG_CONFIG_HOME=" + (home / "config").string(),
                          "PATH=" + (in.root() / "bin").string() + ":/usr/bin:/bin"});
    EXPECT_NE(fish.output.find("psi (gauge)\tPRESSURE\n"), std::string::npos) << fish.output;
    ++checked;
  } else {
    EXPECT_FALSE(must) << "fish is not installed";
  }
  if (checked == 0) GTEST_SKIP() << "no shell with completion to check";
}

// The installed manual page, and a page help2man makes from --help and
// --version: groff finds nothing to warn about in either.
TEST(ManualPage, FormatsWithoutAWarning) {
  if (!on_path("groff")) GTEST_SKIP() << "groff is not installed";
  const Installed& in = staged_install();
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  const std::string page = (in.root() / "share/man/man1/tarvo.1.gz").string();
  const Ran checked = run({"sh", "-c", "zcat -f \"$0\" | groff -man -ww -z", page});
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.output, "");
  const Ran text = run({"sh", "-c", "zcat -f \"$0\" | groff -man -Tutf8 -P-cbou", page});
  for (const char* section :
       {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "SCREENS AND KEYS", "THE CONVERT COMMAND", "FILES",
        "EXIT STATUS", "ENVIRONMENT", "XDG_CONFIG_HOME", "~/.config/tarvo", "7 1 1 7 0 14 11"})
    EXPECT_NE(text.output.find(section), std::string::npos) << section << "\n" << text.output;
}

TEST(ManualPage, Help2manMakesACleanPageFromTheHelp) {
  if (!on_path("groff") || !on_path("help2man")) GTEST_SKIP() << "help2man or groff is not installed";
  const Installed& in = staged_install();
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  const Ran checked = run({"sh", "-c", "help2man -N \"$0\" | groff -man -ww -z", in.program()});
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.output, "");
}

}  // namespace
}  // namespace tarvo::e2e
