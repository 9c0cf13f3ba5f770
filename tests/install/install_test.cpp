// The program as a user gets it: installed with cmake --install into a
// temporary prefix (staged with DESTDIR, or straight into a prefix), every
// file where it belongs, and the installed program run from an empty folder
// in a real terminal, finding its colours in the current folder, then the
// user's folder, then the shipped data; with no colour file anywhere, the
// report on the screen as always and one line naming the file on a
// redirected standard error. The manual page formats cleanly; the copyright
// file, the changelog, the desktop entry and the metainfo are what Debian's
// and freedesktop's tools accept.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <locale>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/pane_session.h"
#include "tests/install/install_support.h"
#include "tests/support/run_program.h"

namespace tarvo::e2e {
namespace {

namespace fs = std::filesystem;
using tarvo::testing::fixture_dir;
using namespace tarvo::install_testing;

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

// Every file an installation holds, relative to the prefix, as the build's
// list has them (packaging/installed-files.txt.in).
std::set<std::string> listed_files() {
  std::set<std::string> listed;
  for (const std::string& line : lines_of(file_bytes(TARVO_INSTALLED_FILES)))
    if (!line.empty()) listed.insert(line);
  return listed;
}

TEST_P(InstallTree, EveryFileWhereItBelongsAndNothingElse) {
  const Installed& in = installed();
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  std::set<std::string> expected = listed_files();
  // The list holds the program, the manual page and every shipped file.
  for (const char* file : {"bin/tarvo", "share/man/man1/tarvo.1.gz", "share/doc/tarvo/copyright"})
    EXPECT_EQ(expected.count(file), 1u) << file;
  for (const auto& name : kDataFiles) EXPECT_EQ(expected.count("share/tarvo/" + name), 1u) << name;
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
}

INSTANTIATE_TEST_SUITE_P(Install, InstallTree, ::testing::Bool(), [](const auto& param_info) {
  return std::string(param_info.param ? "Destdir" : "Prefix");
});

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
                         [](const auto& param_info) { return std::string(param_info.param.label); });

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
                         [](const auto& param_info) { return std::string(param_info.param.label); });

// gzip -9n: no file name, no time, the best compression (XFL 2 in the header).
void expect_gzip_9n(const fs::path& file) {
  const std::string b = file_bytes(file);
  ASSERT_GE(b.size(), 10u) << file;
  EXPECT_EQ(b.substr(0, 3), std::string("\x1f\x8b\x08", 3)) << file << ": not gzip";
  EXPECT_EQ(b[3] & 0x08, 0) << file << ": the file's name is in it";
  EXPECT_EQ(b.substr(4, 4), std::string(4, '\0')) << file << ": a time is in it";
  EXPECT_EQ(b[8], 2) << file << ": not compressed with -9";
}

TEST(PackageDocuments, ManualPageAndChangelogCompressedWithGzip9n) {
  const Installed& in = staged_install();
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  expect_gzip_9n(in.root() / "share/man/man1/tarvo.1.gz");
  expect_gzip_9n(in.root() / "share/doc/tarvo/changelog.gz");
}

// The copyright file in the machine-readable format, for every file, with
// LICENSE's copyright line and its text ("MIT License", a blank line, the
// copyright line, a blank line, the text).
TEST(PackageDocuments, CopyrightIsMachineReadableWithTheLicenceText) {
  const Installed& in = staged_install();
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  const std::vector<std::string> licence = lines_of(file_bytes(fs::path(TARVO_SOURCE_DIR) / "LICENSE"));
  ASSERT_GE(licence.size(), 5u);
  ASSERT_EQ(licence[0], "MIT License");
  ASSERT_EQ(licence[2].rfind("Copyright (c) ", 0), 0u) << licence[2];
  std::string paragraph = "\n\nFiles: *\nCopyright: " + licence[2].substr(14) + "\nLicense: Expat\n";
  for (std::size_t i = 4; i < licence.size(); ++i)
    paragraph += licence[i].empty() ? " .\n" : " " + licence[i] + "\n";
  const std::string copyright = file_bytes(in.root() / "share/doc/tarvo/copyright");
  EXPECT_EQ(
      copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u)
      << copyright;
  EXPECT_NE(copyright.find(paragraph), std::string::npos) << copyright;
}

// A release of packaging/releases.txt: its version and "YYYY-MM-DD HH:MM:SS".
struct Release {
  std::string version;
  std::string when;
};

std::vector<Release> listed_releases() {
  std::vector<Release> releases;
  for (const std::string& line :
       lines_of(file_bytes(fs::path(TARVO_SOURCE_DIR) / "packaging/releases.txt"))) {
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    std::istringstream in(line);
    std::string date, time;
    Release r;
    in >> r.version >> date >> time;
    r.when = date + " " + time;
    releases.push_back(r);
  }
  return releases;
}

// "Tue, 22 Dec 2026 07:52:03 +0000" for "2026-12-22 07:52:03" (UTC).
std::string debian_date(const std::string& when) {
  std::tm tm{};
  std::istringstream in(when);
  in.imbue(std::locale::classic());
  in >> std::get_time(&tm, "%Y-%m-%d %H:%M:%S");
  const std::time_t t = ::timegm(&tm);
  std::tm utc{};
  ::gmtime_r(&t, &utc);
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::put_time(&utc, "%a, %d %b %Y %H:%M:%S +0000");
  return out.str();
}

// The values of one field in every stanza of dpkg's rfc822 output, in order.
std::vector<std::string> field_values(const std::string& stanzas, const std::string& field) {
  std::vector<std::string> values;
  for (const std::string& line : lines_of(stanzas))
    if (line.rfind(field + ": ", 0) == 0) values.push_back(line.substr(field.size() + 2));
  return values;
}

// dpkg's own parser reads one entry per release, newest first, each with
// the release's version and time (not the build's) and the maintainer's
// signature, and warns about nothing.
TEST(PackageDocuments, ChangelogHasADebianEntryPerRelease) {
  TARVO_REQUIRE_TOOLS("dpkg-parsechangelog");
  const Installed& in = staged_install();
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  const fs::path plain = fixture_dir("changelog") / "changelog";
  const Ran unzipped = run({"sh", "-c", "gzip -dc \"$0\" > \"$1\"",
                            (in.root() / "share/doc/tarvo/changelog.gz").string(), plain.string()});
  ASSERT_EQ(unzipped.status, 0) << unzipped.output;
  const std::vector<Release> releases = listed_releases();
  ASSERT_FALSE(releases.empty());
  EXPECT_EQ(releases.front().version, TARVO_VERSION);
  const Ran parsed = run({"dpkg-parsechangelog", "-l", plain.string(), "--format", "rfc822", "--all"});
  ASSERT_EQ(parsed.status, 0) << parsed.output;
  EXPECT_EQ(parsed.output.find("warning"), std::string::npos) << parsed.output;
  std::vector<std::string> versions, dates;
  for (const Release& r : releases) {
    versions.push_back(r.version);
    dates.push_back(debian_date(r.when));
  }
  EXPECT_EQ(field_values(parsed.output, "Version"), versions) << parsed.output;
  EXPECT_EQ(field_values(parsed.output, "Date"), dates) << parsed.output;
  EXPECT_EQ(field_values(parsed.output, "Maintainer"),
            std::vector<std::string>(releases.size(), TARVO_PACKAGE_MAINTAINER))
      << parsed.output;
  EXPECT_EQ(field_values(parsed.output, "Source"), std::vector<std::string>(releases.size(), "tarvo"));
}

// The value of a key of the desktop entry ("" when it has none).
std::string desktop_value(const std::string& entry, const std::string& key) {
  for (const std::string& line : lines_of(entry))
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

// The text of the first <tag> element of an XML text ("" when it has none).
std::string xml_text(const std::string& xml, const std::string& tag) {
  const std::size_t open = xml.find("<" + tag + ">");
  if (open == std::string::npos) return "";
  const std::size_t from = open + tag.size() + 2;
  return xml.substr(from, xml.find("</" + tag + ">", from) - from);
}

// The desktop entry and the metainfo as the validators read them, and what
// they name is installed beside them: the program, the icon, the entry.
TEST(DesktopFiles, ValidatorsFindNothingAndWhatTheyNameIsInstalled) {
  TARVO_REQUIRE_TOOLS("desktop-file-validate", "appstreamcli");
  const Installed& in = staged_install();
  ASSERT_EQ(in.install.status, 0) << in.install.output;
  const fs::path desktop = in.root() / "share/applications/tarvo.desktop";
  const fs::path metainfo =
      in.root() / "share/metainfo" / (std::string(TARVO_APPSTREAM_ID) + ".metainfo.xml");
  const Ran entry_check = run({"desktop-file-validate", desktop.string()});
  EXPECT_EQ(entry_check.status, 0);
  EXPECT_EQ(entry_check.output, "") << "not even a hint";
  // One file, then the installed tree as a software centre reads it.
  for (const std::vector<std::string>& check :
       {std::vector<std::string>{"appstreamcli", "validate", "--no-net", "--pedantic", metainfo.string()},
        std::vector<std::string>{"appstreamcli", "validate-tree", "--no-net", "--pedantic",
                                 in.destdir.string()}}) {
    const Ran checked = run(check);
    EXPECT_EQ(checked.status, 0) << checked.output;
    static const std::regex issue("^ *[EWIP]: ");
    for (const std::string& line : lines_of(checked.output))
      EXPECT_FALSE(std::regex_search(line, issue)) << "an issue: " << line;
  }

  const std::string entry = file_bytes(desktop);
  EXPECT_EQ(desktop_value(entry, "Terminal"), "true");
  EXPECT_TRUE(fs::exists(in.root() / "bin" / desktop_value(entry, "Exec"))) << desktop_value(entry, "Exec");
  EXPECT_TRUE(
      fs::exists(in.root() / "share/icons/hicolor/scalable/apps" / (desktop_value(entry, "Icon") + ".svg")));
  const std::string xml = file_bytes(metainfo);
  EXPECT_NE(xml.find("<component type=\"console-application\">"), std::string::npos);
  EXPECT_EQ(xml_text(xml, "id"), TARVO_APPSTREAM_ID);
  EXPECT_TRUE(fs::exists(in.root() / "bin" / xml_text(xml, "binary"))) << xml_text(xml, "binary");
  EXPECT_EQ(xml_text(xml, "project_license"), "MIT");
  EXPECT_NE(xml.find("<launchable type=\"desktop-id\">tarvo.desktop</launchable>"), std::string::npos);
  for (const Release& r : listed_releases())
    EXPECT_NE(xml.find("<release version=\"" + r.version + "\" date=\"" + r.when.substr(0, 10) + "\">"),
              std::string::npos)
        << r.version;
}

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
