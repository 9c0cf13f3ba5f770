// TARVO.DAT as start-up reads it: the layouts that give the same colours,
// rounding, the order of the highlight numbers, and every kind of bad file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/headless_terminal.h"
#include "shell/texts.h"
#include "tests/shell/screen_check.h"
#include "tests/support/run_program.h"

namespace tarvo::testing {
namespace {

// The colours of the main menu's texts, one cell of each set, and the border.
struct MenuColours {
  CellColours text, title, menu, highlight;
  int border;
  bool operator==(const MenuColours&) const = default;
};

void PrintTo(const MenuColours& m, std::ostream* os) {
  *os << "text " << m.text.fg << "/" << m.text.bg << ", title " << m.title.fg << "/" << m.title.bg
      << ", menu " << m.menu.fg << "/" << m.menu.bg << ", highlight " << m.highlight.fg << "/"
      << m.highlight.bg << ", border " << m.border;
}

CellColours cell_colours(const Screen& s, int row, int col) { return {s.at(row, col).fg, s.at(row, col).bg}; }

// Starts the program on a colour file and reads the main menu's colours.
MenuColours menu_colours(const std::string& name, const std::string& file) {
  const RunResult r = run_tarvo(KeyScript().type("   "), colour_dir(name, file));
  EXPECT_TRUE(r.script_ran_out) << r.row(1);
  EXPECT_EQ(r.screen.at(8, 25).char_code, '1');
  return {{r.fg, r.bg},
          cell_colours(r.screen, 2, 20),
          cell_colours(r.screen, 8, 25),
          cell_colours(r.screen, 22, 25),
          r.border};
}

const MenuColours kScheme{kText, kTitle, kMenu, kHighlight, kBorder};

TEST(ColourFile, LayoutsOfTheSevenNumbersGiveTheSameColours) {
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"lines", std::string(kSchemeFile)}, {"commas", "2,1,3,4,5,14,11"},
      {"blanks", "2 1 3 4 5 14 11"},       {"blanks_around_commas", "  2 , 1,3 ,4,  5,14,11\r\n"},
      {"mixed", "2,1\r\n3 4\r\n5,14 11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(menu_colours(std::string("layout-") + c.name, c.file), kScheme);
  }
}

TEST(ColourFile, OnlyTheFirstSevenNumbersCount) {
  EXPECT_EQ(menu_colours("eight", "2,1,3,4,5,14,11,99\r\n"), kScheme);
  EXPECT_EQ(menu_colours("more", "2\r\n1\r\n3\r\n4\r\n5\r\n14\r\n11\r\n6\r\nnot a colour\r\n"), kScheme);
}

TEST(ColourFile, NumbersAreRoundedWhenUsedHalvesAwayFromZero) {
  // title 14.5 shows as 15, menu 14.49 as 14, text 1.5 as 2, border 2.5 as 3.
  const MenuColours got = menu_colours("fractions", "1.5,0.6,2.5,3.5,4.4999,14.5,14.49");
  EXPECT_EQ(got, (MenuColours{{2, 1}, {15, 1}, {14, 1}, {4, 4}, 3}));
  // The same file always gives the same colours.
  EXPECT_EQ(menu_colours("fractions-again", "1.5,0.6,2.5,3.5,4.4999,14.5,14.49"), got);
}

TEST(ColourFile, FourthNumberIsTheHighlightBackgroundFifthItsForeground) {
  const MenuColours swapped = menu_colours("swapped", "2,1,3,5,4,14,11");
  MenuColours expected = kScheme;
  expected.highlight = {4, 5};
  EXPECT_EQ(swapped, expected);
}

// A background of 8-15 is accepted and shows as its number minus 8; a
// foreground of 16-31 blinks.
TEST(ColourFile, HighNumbersTheConsoleAcceptsStartTheProgram) {
  const RunResult r = run_tarvo(KeyScript().type("   "), colour_dir("high", "18,9,15,15,31,30,29"));
  EXPECT_TRUE(r.script_ran_out);
  EXPECT_EQ(r.screen.at(8, 25).fg, 13);
  EXPECT_TRUE(r.screen.at(8, 25).blink);
  EXPECT_EQ(r.screen.at(8, 25).bg, 1);
  EXPECT_EQ(r.screen.at(22, 25).bg, 7);
  EXPECT_EQ(r.border, 15);
}

// Files that end the program, or start it in odd colours, exactly as the
// field rules of the file reader say.
struct BadFile {
  const char* name;
  bool present;
  std::string file;
  std::string keys;    // typed after start
  int report_row;      // 0: no report, the program waits at the main menu
  std::string report;  // the report line
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name << " " << ::testing::PrintToString(c.file); }

const BadFile kBadFiles[] = {
    {"Missing", false, "", "", 1, "File not found in line 10000"},
    {"Empty", true, "", "", 1, "Input past end in line 10000"},
    {"OnlyBlanks", true, "   ", "", 1, "Input past end in line 10000"},
    {"SixNumbers", true, "2\r\n1\r\n3\r\n4\r\n5\r\n14\r\n", "", 1, "Input past end in line 10000"},
    {"SixOnOneLine", true, "2,1,3,4,5,14", "", 1, "Input past end in line 10000"},
    {"TooLarge", true, "2,1,3,4,5,1E39,11", "", 1, "Overflow in line 10000"},
    {"TextForegroundTooHigh", true, "32,1,3,4,5,14,11", "", 1, "Illegal function call in line 10001"},
    {"NegativeBackground", true, "2,-1,3,4,5,14,11", "", 1, "Illegal function call in line 10001"},
    {"BackgroundTooHigh", true, "2,16,3,4,5,14,11", "", 1, "Illegal function call in line 10001"},
    {"BorderTooHigh", true, "2,1,16,4,5,14,11", "", 1, "Illegal function call in line 10001"},
    {"RoundsOutOfRange", true, "31.5,1,3,4,5,14,11", "", 1, "Illegal function call in line 10001"},
    {"TextForegroundBeyondWholeNumbers", true, "40000,1,3,4,5,14,11", "", 1, "Overflow in line 10001"},
    // The title colours first fail after the screen has been cleared.
    {"TitleTooHigh", true, "2,1,3,4,5,32,11", "", 2, "Illegal function call in line 10001"},
    // The menu colours first fail under the logo and its caption.
    {"MenuTooHigh", true, "2,1,3,4,5,14,32", "", 13, "Illegal function call in line 10172"},
    {"MenuBeyondWholeNumbers", true, "2,1,3,4,5,14,-32769", "", 13, "Overflow in line 10172"},
    // The highlight colours fail only at the main menu's prompt line.
    {"HighlightForegroundTooHigh", true, "2,1,3,4,32,14,11", "   ", 14, "Illegal function call in line 16"},
    {"HighlightBackgroundTooHigh", true, "2,1,3,16,5,14,11", "   ", 14, "Illegal function call in line 16"},
    {"HighlightBeyondWholeNumbers", true, "2,1,3,4,99999,14,11", "   ", 14, "Overflow in line 16"},
    // Fields that are not numbers read as 0, or as the number they begin with.
    {"Garbage", true, "red\r\nblue\r\ngreen\r\nx\r\ny\r\nz\r\nw\r\n", "   ", 0, ""},
    {"NumbersWithTails", true, "2abc,1x,3,4,5,14volts,11", "   ", 0, ""},
    {"NulFields", true, std::string("\0\r\n\0\r\n\0\r\n\0\r\n\0\r\n\0\r\n\0\r\n", 21), "   ", 0, ""},
    {"OnlyNuls", true, std::string(40, '\0'), "", 1, "Input past end in line 10000"},
    {"GarbageTooShort", true, "hello world", "", 1, "Input past end in line 10000"},
    {"CtrlZBeforeTheSeventh", true,
     "2,1,3,4,5,14\x1a"
     ",11",
     "", 1, "Input past end in line 10000"},
    // A line feed alone or a tab ends no number: the digits run together
    // into one field and the file ends before the second.
    {"LineFeedsOnly", true, "2\n1\n3\n4\n5\n14\n11\n", "", 1, "Input past end in line 10000"},
    {"TabsOnly", true, "2\t1\t3\t4\t5\t14\t11", "", 1, "Input past end in line 10000"},
};

class BadColourFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadColourFile, EndsOrStartsAsTheFieldRulesSay) {
  const BadFile& c = GetParam();
  const auto dir = c.present ? colour_dir(std::string("bad-") + c.name, c.file)
                             : fixture_dir(std::string("bad-") + c.name);
  const RunResult r = run_tarvo(KeyScript().type(c.keys), dir);
  if (c.report_row == 0) {
    EXPECT_TRUE(r.script_ran_out);
    EXPECT_EQ(r.row(8), "                        1. Unit Conversion Package");
    return;
  }
  EXPECT_FALSE(r.script_ran_out);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.row(c.report_row), c.report);
  // The report's line end and the program end's own: two rows further down.
  EXPECT_EQ(r.print_row, c.report_row + 2);
  EXPECT_EQ(r.print_col, 1);
  for (int row = c.report_row + 1; row <= 25; ++row) EXPECT_EQ(r.row(row), "") << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Start, BadColourFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Whether a file here opens but fails at its first read.
bool reading_fails(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  char byte = 0;
  const bool fails = ::read(fd, &byte, 1) < 0;
  ::close(fd);
  return fails;
}

// A colour file that is there but cannot be opened or read is a disk
// failure at the statement of the load; a folder of that name is no file.
TEST(BadColourFile, DiskFailuresCarryTheLoadStatement) {
  const struct {
    const char* name;
    std::filesystem::path link_target;  // empty: a folder named TARVO.DAT
    const char* report;
  } cases[] = {
      {"LinkToItself", "TARVO.DAT", "Disk Media Error in line 10000"},
      {"UnreadableFile", "/proc/self/mem", "Disk Media Error in line 10000"},
      {"Folder", "", "File not found in line 10000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.link_target == "/proc/self/mem" && !reading_fails(c.link_target)) continue;
    const auto dir = fixture_dir(std::string("bad-disk-") + c.name);
    if (c.link_target.empty()) {
      std::filesystem::create_directory(dir / "TARVO.DAT");
    } else {
      std::filesystem::create_symlink(c.link_target, dir / "TARVO.DAT");
    }
    const RunResult r = run_tarvo(KeyScript(), dir);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.row(1), c.report);
    EXPECT_EQ(r.print_row, 3);
  }
}

// Before anything is shown the report is written in the console's start
// colours, on an otherwise empty screen.
TEST(BadColourFile, EarlyFailuresLeaveNothingButTheReport) {
  const RunResult r = run_tarvo(KeyScript(), fixture_dir("bad-nothing-shown"));
  EXPECT_EQ(r.exit_status, 1);
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(r.row(row), "");
  EXPECT_EQ(r.screen.at(1, 1).fg, 7);
  EXPECT_EQ(r.screen.at(1, 1).bg, 0);
  EXPECT_EQ(r.border, 0);
  EXPECT_TRUE(r.screen.cursor_shown);
}

// The menu colours fail on the logo screen after the logo and its caption
// are drawn; the notice is never reached.
TEST(BadColourFile, MenuColourFailureLeavesTheLogo) {
  const RunResult r = run_tarvo(KeyScript(), colour_dir("bad-menu-logo", "2,1,3,4,5,14,32"));
  EXPECT_EQ(r.exit_status, 1);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(r.screen.row_text(3 + i).substr(8, 60), texts::block_letters(texts::logo_pattern[i]));
  }
  EXPECT_EQ(r.row(11), "                            Engineering Software");
  EXPECT_EQ(r.row(12), "");
  EXPECT_EQ(r.screen.at(13, 1).fg, 14);  // the report goes on in the title colours
}

// The highlight colours fail after the headings and choices are drawn.
TEST(BadColourFile, HighlightFailureLeavesHeadingsAndChoices) {
  const RunResult r =
      run_tarvo(KeyScript().type("   "), colour_dir("bad-highlight-menu", "2,1,3,4,32,14,11"));
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.row(2), "                   TARVO/QUILLBARROW   Engineering Software");
  EXPECT_EQ(r.row(3), "                  A Division of the Quillbarrow Book Company .");
  EXPECT_EQ(r.row(8), "                        1. Unit Conversion Package");
  EXPECT_EQ(r.row(10), "                        2. TARVO/Quillbarrow Catalog");
  EXPECT_EQ(r.row(12), "                        3. Program Categories");
  EXPECT_EQ(r.row(22), "");
  EXPECT_EQ(r.row(24), "");
  EXPECT_EQ(r.screen.at(14, 1).fg, 11);  // still in the menu colours
}

// Non-numbers read as 0: black on black, border black, and the program runs.
TEST(BadColourFile, GarbageStartsTheProgramInColourZero) {
  const RunResult r =
      run_tarvo(KeyScript().type("   "), colour_dir("bad-garbage-colours", "red,green,blue,x,y,z,w"));
  EXPECT_TRUE(r.script_ran_out);
  const ScreenCell& choice = r.screen.at(8, 25);
  EXPECT_EQ(choice.char_code, '1');
  EXPECT_EQ(choice.fg, 0);
  EXPECT_EQ(choice.bg, 0);
  EXPECT_EQ(r.border, 0);
}

// A huge file is not read beyond its seventh number.
TEST(ColourFile, HugeFileStartsTheProgram) {
  const auto dir = colour_dir("huge", std::string(kSchemeFile));
  std::filesystem::resize_file(dir / "TARVO.DAT", 100ull << 20);  // sparse: NUL bytes
  const RunResult r = run_tarvo(KeyScript().type("   "), dir);
  EXPECT_TRUE(r.script_ran_out);
  EXPECT_EQ(r.screen.at(8, 25).fg, kMenu.fg);
}

// The file is found whatever the letter case of its name.
TEST(ColourFile, FoundInLowerCase) {
  const auto dir = fixture_dir("lower-case-name");
  std::ofstream(dir / "tarvo.dat", std::ios::binary) << kSchemeFile;
  const RunResult r = run_tarvo(KeyScript().type("   "), dir);
  EXPECT_TRUE(r.script_ran_out);
  EXPECT_EQ(r.screen.at(8, 25).fg, kMenu.fg);
}

}  // namespace
}  // namespace tarvo::testing
