// The catalog menu through the real program: its drawing and colours, the
// keys that pick a file and those that only rewrite the prompt, ESC, the
// missing-file notice and the reports of the other open and read failures.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/catalog/catalog_flow.h"

namespace tarvo::testing {
namespace {

// A folder holding every catalog file, each a single line naming itself.
const std::filesystem::path& all_files_dir() {
  static const std::filesystem::path dir = [] {
    std::vector<std::pair<std::string, std::string>> files;
    for (const CatalogArea& a : catalog_areas) {
      files.emplace_back(std::string(a.file_name), "file " + std::string(a.file_name) + "\r\n");
    }
    return catalog_dir("all-files", files);
  }();
  return dir;
}

TEST(CatalogMenu, DrawnWithHeadingFrameEntriesAndPrompt) {
  const RunResult r = run_tarvo(to_catalog_menu(), all_files_dir());
  ASSERT_TRUE(r.script_ran_out);

  EXPECT_EQ(r.row(1), "");
  EXPECT_EQ(r.row(2), std::string(14, ' ') + std::string(kMenuHeading));
  EXPECT_EQ(r.row(3), std::string(14 + 9, ' ') + "A Division of Quillbarrow Book Company.");
  EXPECT_TRUE(cells_coloured(r, 2, 15, 49, kTextFg, kBackground));
  EXPECT_TRUE(cells_coloured(r, 3, 15, 48, kTextFg, kBackground));

  for (int row : {5, 6, 20, 21}) {
    SCOPED_TRACE("frame row " + std::to_string(row));
    const char code = (row == 5 || row == 21) ? '\xCD' : '\xDB';
    EXPECT_EQ(r.screen.row_text(row), "  " + std::string(76, code) + "  ");
    EXPECT_TRUE(cells_coloured(r, row, 3, 76, kTitleFg, kBackground));
  }

  const std::vector<std::pair<int, std::string>> entries = {
      {9, "1. Process Simulation and Design    6. Mathematics and Statistics"},
      {11, "2. Instrumentation                  7. Industrial Engineering"},
      {13, "3. Piping Design and Analysis       8. Equipment Design and Analysis"},
      {15, "4. Project Management               9. Reliability Engineering"},
      {17, "5. Petroleum Economics and Exploration       D - for Dealers"},
  };
  for (const auto& [row, text] : entries) {
    SCOPED_TRACE("entry row " + std::to_string(row));
    EXPECT_EQ(r.row(row), std::string(9, ' ') + text);
    EXPECT_TRUE(cells_coloured(r, row, 10, static_cast<int>(text.size()), kMenuFg, kBackground));
  }
  EXPECT_EQ(r.screen.at(17, 70).char_code, ' ');  // the trailing blank of the dealers entry
  EXPECT_EQ(r.screen.at(17, 70).fg, kMenuFg);
  for (int row : {4, 7, 8, 10, 12, 14, 16, 18, 19, 22, 24, 25}) EXPECT_EQ(r.row(row), "") << row;

  EXPECT_TRUE(at_catalog_menu(r));
  EXPECT_TRUE(cells_coloured(r, 23, 1, 72, kTextFg, kBackground));
  EXPECT_EQ(r.fg, kTextFg);
  EXPECT_EQ(r.bg, kBackground);
  EXPECT_EQ(r.beeps(), 0);
}

// One key at the menu and the catalog file it must show.
struct ChoiceCase {
  const char* name;
  char key;
  const char* file_name;
};

const ChoiceCase kChoiceCases[] = {
    {"Key1", '1', "PS&D.cat"},         {"Key2", '2', "INSTR.cat"},      {"Key3", '3', "PD&A.cat"},
    {"Key4", '4', "PM.cat"},           {"Key5", '5', "PE&E.cat"},       {"Key6", '6', "M&S.cat"},
    {"Key7", '7', "IE.cat"},           {"Key8", '8', "ED&A.cat"},       {"Key9", '9', "RE.cat"},
    {"CapitalD", 'D', "INDEPREP.CAT"}, {"SmallD", 'd', "INDEPREP.CAT"},
};

class CatalogChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(CatalogChoice, ShowsTheAreaFileThenReturnsToTheMenu) {
  const ChoiceCase& c = GetParam();
  const RunResult shown = run_tarvo(catalog_keys(std::string(1, c.key)), all_files_dir());
  EXPECT_EQ(shown.row(1), std::string("file ") + c.file_name);
  EXPECT_TRUE(at_pause(shown));

  const RunResult back = run_tarvo(catalog_keys(std::string(1, c.key) + "x"), all_files_dir());
  EXPECT_TRUE(at_catalog_menu(back));
  EXPECT_EQ(back.beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, CatalogChoice, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A key that selects nothing: the prompt is wiped and written again, with no
// beep, and the menu keeps answering.
struct IgnoredKeyCase {
  const char* name;
  Key key;
};

const IgnoredKeyCase kIgnoredKeys[] = {
    {"Zero", keys::ordinary('0')},
    {"LetterE", keys::ordinary('E')},
    {"SmallE", keys::ordinary('e')},
    {"Blank", keys::ordinary(' ')},
    {"Point", keys::ordinary('.')},
    {"Minus", keys::ordinary('-')},
    {"Ampersand", keys::ordinary('&')},
    {"Enter", keys::enter},
    {"LeftArrow", keys::left},
    {"DownArrow", keys::down},
    {"F1", keys::f1},
    {"Code255", keys::ordinary(255)},
};

class IgnoredKey : public ::testing::TestWithParam<IgnoredKeyCase> {};

TEST_P(IgnoredKey, RewritesThePromptWithoutABeep) {
  KeyScript s = to_catalog_menu();
  s.key(GetParam().key);
  const RunResult r = run_tarvo(s, all_files_dir());
  EXPECT_TRUE(at_catalog_menu(r));
  EXPECT_EQ(r.row(24), "");
  EXPECT_EQ(r.beeps(), 0);
  EXPECT_EQ(r.error_sounds(), 0);

  s.type("7");  // the menu still answers, with the same key reading
  const RunResult then = run_tarvo(s, all_files_dir());
  EXPECT_EQ(then.row(1), "file IE.cat");
  EXPECT_TRUE(at_pause(then));
}

INSTANTIATE_TEST_SUITE_P(Keys, IgnoredKey, ::testing::ValuesIn(kIgnoredKeys),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(CatalogMenu, WipeWritesSeventySevenBlanksInTextColours) {
  // A line end after the wipe moves the print position to row 24 without
  // scrolling: the heading stays on row 2 after many wrong keys.
  const RunResult r = run_tarvo(catalog_keys("0E 0E 0E 0E 0E "), all_files_dir());
  EXPECT_TRUE(at_catalog_menu(r));
  EXPECT_TRUE(cells_coloured(r, 23, 1, 80, kTextFg, kBackground));
  EXPECT_EQ(r.beeps(), 0);
}

TEST(CatalogMenu, EscapeReturnsToTheMainMenu) {
  const RunResult r = run_tarvo(catalog_keys("\x1b"), all_files_dir());
  ASSERT_TRUE(r.script_ran_out);
  EXPECT_FALSE(at_catalog_menu(r));
  EXPECT_EQ(r.row(3).find("A Division of Quillbarrow"), std::string::npos);
  EXPECT_NE(r.screen.row_text(10).find("2. TARVO/Quillbarrow Catalog"), std::string::npos);

  // And the main menu's "2" brings the catalog menu back, drawn afresh.
  const RunResult again = run_tarvo(catalog_keys("\x1b"
                                                 "2"),
                                    all_files_dir());
  EXPECT_TRUE(at_catalog_menu(again));
}

TEST(CatalogMenu, MenuIsDrawnAfreshAfterEachView) {
  const RunResult r = run_tarvo(catalog_keys("1x2x"), all_files_dir());
  EXPECT_TRUE(at_catalog_menu(r));
  EXPECT_EQ(r.row(1), "");
  EXPECT_EQ(r.row(24), "");
}

// The notice a missing catalog file shows.
void expect_missing_file_notice(const RunResult& r) {
  ASSERT_TRUE(r.script_ran_out);
  EXPECT_EQ(r.row(10), std::string(9, ' ') + "Please check to make sure that your catalog files are");
  EXPECT_EQ(r.row(12), std::string(9, ' ') + "residing on the logged drive.  If this is not true,");
  EXPECT_EQ(r.row(14), std::string(9, ' ') + "please break from the program and copy these files");
  EXPECT_EQ(r.row(16), std::string(9, ' ') + "onto your default disk drive.");
  EXPECT_EQ(r.row(20), std::string(22, ' ') + "Press a return to continue =>>");
  for (int row : {1, 2, 3, 9, 11, 13, 15, 17, 19, 21, 23, 24}) EXPECT_EQ(r.row(row), "") << row;
  EXPECT_TRUE(r.screen.cursor_shown);
  EXPECT_EQ(r.print_row, 20);
  EXPECT_EQ(r.print_col, 54);
  EXPECT_TRUE(cells_coloured(r, 10, 10, 53, kTextFg, kBackground));
}

TEST(MissingCatalogFile, EveryEntryShowsTheNoticeThenTheMenu) {
  const auto dir = catalog_dir("missing");
  for (const char key : std::string("123456789Dd")) {
    SCOPED_TRACE(std::string("key ") + key);
    const RunResult notice = run_tarvo(catalog_keys(std::string(1, key)), dir);
    expect_missing_file_notice(notice);
    EXPECT_EQ(notice.exit_status, -1);

    const RunResult back = run_tarvo(catalog_keys(std::string(1, key) + "\r"), dir);
    EXPECT_TRUE(at_catalog_menu(back));
    EXPECT_FALSE(back.screen.cursor_shown);
  }
}

TEST(MissingCatalogFile, NoticeTakesALineEntryBeforeReturning) {
  const auto dir = catalog_dir("missing-typed");
  // Two items on the line: line entry asks again below the notice.
  const RunResult redo = run_tarvo(catalog_keys("1abc,def\r"), dir);
  ASSERT_TRUE(redo.script_ran_out);
  EXPECT_EQ(redo.row(20), std::string(22, ' ') + "Press a return to continue =>> abc,def");
  EXPECT_EQ(redo.row(21), "?Redo from start");
  EXPECT_EQ(redo.row(22), "Press a return to continue =>>");
  // Whatever is typed is dropped; the menu comes back after an accepted line.
  EXPECT_TRUE(at_catalog_menu(run_tarvo(catalog_keys("1abc,def\rxyz\r"), dir)));
}

TEST(MissingCatalogFile, OtherAreasStillShowTheirFiles) {
  const auto dir = catalog_dir("missing-some", {{"RE.cat", "reliability\r\n"}});
  const RunResult r = run_tarvo(catalog_keys("1\r9"), dir);
  EXPECT_EQ(r.row(1), "reliability");
  EXPECT_TRUE(at_pause(r));
}

TEST(MissingCatalogFile, AFolderNamedLikeTheFileIsNoFile) {
  const auto dir = catalog_dir("folder-named-like-file");
  std::filesystem::create_directory(dir / "PS&D.cat");
  expect_missing_file_notice(run_tarvo(catalog_keys("1"), dir));
}

TEST(MissingCatalogFile, NameIsFoundInAnyLetterCase) {
  const auto dir = catalog_dir(
      "other-case", {{"ps&d.CAT", "lower case name\r\n"}, {"indeprep.cat", "dealers in lower case\r\n"}});
  EXPECT_EQ(run_tarvo(catalog_keys("1"), dir).row(1), "lower case name");
  EXPECT_EQ(run_tarvo(catalog_keys("d"), dir).row(1), "dealers in lower case");
}

// A failed open other than a missing file keeps its report and the open's
// statement: a name that is a link to itself cannot be opened at all.
TEST(CatalogFailures, OpenFailureReportsTheStatementOfEachArea) {
  const auto dir = catalog_dir("open-fails");
  for (const CatalogArea& a : catalog_areas) {
    SCOPED_TRACE(std::string(a.file_name));
    const auto link = dir / std::string(a.file_name);
    std::filesystem::create_symlink(std::string(a.file_name), link);
    const RunResult r = run_tarvo(catalog_keys(std::string(1, a.key)), dir);
    std::filesystem::remove(link);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_FALSE(r.script_ran_out);
    // The report starts after the prompt on row 23; its line ends and the
    // program's end scroll twice.
    EXPECT_EQ(r.row(22), "Disk Media Error in line " + std::to_string(a.open_statement));
    EXPECT_EQ(r.row(21), std::string(kMenuPrompt.substr(0, kMenuPrompt.size() - 1)));
    EXPECT_EQ(r.print_row, 24);
  }
}

// A file that opens but cannot be read: the report carries the read's
// statement, written where the first catalog line would have gone.
TEST(CatalogFailures, ReadFailureReportsStatement101) {
  const int probe = ::open("/proc/self/mem", O_RDONLY);
  char byte = 0;
  const bool read_fails = probe >= 0 && ::read(probe, &byte, 1) < 0;
  if (probe >= 0) ::close(probe);
  if (!read_fails) GTEST_SKIP() << "no file here whose reading fails";

  const auto dir = catalog_dir("read-fails");
  std::filesystem::create_symlink("/proc/self/mem", dir / "PM.cat");
  const RunResult r = run_tarvo(catalog_keys("4"), dir);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.row(1), "");
  EXPECT_EQ(r.row(2), "Disk Media Error in line 101");
  EXPECT_EQ(r.print_row, 4);
}

}  // namespace
}  // namespace tarvo::testing
