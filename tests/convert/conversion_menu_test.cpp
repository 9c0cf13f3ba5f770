// The conversion menu through the real program: its screen, the highlight and
// its wrap rules, the keys that beep, Enter into a category and the return entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless_terminal.h"
#include "console/terminal.h"
#include "tests/convert/convert_flow.h"

namespace tarvo::testing {
namespace {

const std::string kTitle = std::string(28, ' ') + "CONVERSION MENU";

// The menu's frame, row 1 and row 24 as the full entry draws them.
void expect_menu_frame(const RunResult& r) {
  EXPECT_EQ(r.row(1), "                       TARVO ENGINEERING SOFTWARE");
  // One line of the grid: four runs of 16 between its left, crossing and right characters.
  auto grid_line = [](char left, char cross, char right) {
    std::string line(1, left);
    for (int box = 0; box < 4; ++box) line.append(16, '\xC4').push_back(box < 3 ? cross : right);
    return line;
  };
  const std::string top = grid_line('\xDA', '\xC2', '\xBF');
  const std::string sep = grid_line('\xC3', '\xC5', '\xB4');
  const std::string bottom = grid_line('\xC0', '\xC1', '\xD9');
  EXPECT_EQ(r.row(3), top);
  EXPECT_EQ(r.row(7), sep);
  EXPECT_EQ(r.row(11), sep);
  EXPECT_EQ(r.row(15), sep);
  EXPECT_EQ(r.row(19), bottom);
  for (int row : {4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18}) {
    for (int col : {1, 18, 35, 52, 69}) {
      EXPECT_EQ(r.screen.at(row, col).char_code, 0xB3) << row << "," << col;
    }
  }
  for (int col = 1; col <= 69; ++col) {
    EXPECT_EQ(r.screen.at(3, col).fg, kTitleFg);
    EXPECT_EQ(r.screen.at(19, col).fg, kTitleFg);
  }
  EXPECT_EQ(screen_text(r, 24, 2, 49), "Make selection with arrow keys then hit a return.");
  EXPECT_EQ(screen_text(r, 24, 60, 20), "Exit with (Esc) key.");
  EXPECT_TRUE(highlighted_at(r, 24, 2, 49));
  EXPECT_TRUE(highlighted_at(r, 24, 60, 20));
  EXPECT_EQ(r.screen.at(24, 51).bg, kBackground);
}

// The sixteen names and five sub-labels in text colours, one highlighted name.
void expect_menu_cells(const RunResult& r, GridPos highlighted) {
  const UnitTables& t = tables();
  for (int row = 1; row <= 4; ++row) {
    for (int col = 1; col <= 4; ++col) {
      const std::string& name = t.category_names[row][col];
      EXPECT_EQ(screen_text(r, kRowPos[row], kColPos[col], name.size()), name);
      const ScreenCell& first = r.screen.at(kRowPos[row], kColPos[col]);
      if (GridPos{row, col} == highlighted) {
        EXPECT_TRUE(highlighted_at(r, kRowPos[row], kColPos[col], name.size())) << name;
        EXPECT_EQ(r.screen.at(kRowPos[row], kColPos[col] + static_cast<int>(name.size())).bg, kBackground);
      } else {
        EXPECT_EQ(first.fg, kTextFg) << name;
        EXPECT_EQ(first.bg, kBackground) << name;
      }
    }
  }
  EXPECT_EQ(screen_text(r, 10, 54, 9), "U. S. dry");
  EXPECT_EQ(screen_text(r, 14, 3, 4), "mass");
  EXPECT_EQ(screen_text(r, 14, 54, 12), "U. S. liquid");
  EXPECT_EQ(screen_text(r, 18, 3, 5), "molar");
  EXPECT_EQ(screen_text(r, 18, 54, 11), "avoirdupois");
}

TEST(ConversionMenu, FullEntryDrawsTheWholeScreen) {
  const RunResult r = run(to_conversion_menu());
  ASSERT_TRUE(r.script_ran_out);
  EXPECT_EQ(r.row(2), kTitle);
  EXPECT_EQ(r.screen.row_text(2).substr(0, 44), kTitle + " ");
  expect_menu_frame(r);
  expect_menu_cells(r, {1, 1});
  for (int row : {20, 21, 22, 23, 25}) EXPECT_EQ(r.row(row), "") << "row " << row;
  EXPECT_EQ(r.beeps(), 0);
}

// A key pressed on a menu cell: where the highlight ends and whether it beeps.
struct MenuMoveCase {
  const char* name;
  GridPos start;
  Key key;
  GridPos end;
  bool beeps;
};

const MenuMoveCase kMenuMoves[] = {
    {"RightOnColumn4Wraps", {1, 4}, keys::right, {1, 1}, false},
    {"LeftOnColumn1Wraps", {3, 1}, keys::left, {3, 4}, false},
    {"UpOnRow1Wraps", {1, 2}, keys::up, {4, 2}, false},
    {"DownOnRow4Wraps", {4, 3}, keys::down, {1, 3}, false},
    {"RightMoves", {2, 2}, keys::right, {2, 3}, false},
    {"DownMoves", {2, 2}, keys::down, {3, 2}, false},
    {"LetterBeeps", {2, 2}, keys::ordinary('a'), {2, 2}, true},
    {"CapitalMIsNoRightArrow", {2, 2}, keys::ordinary('M'), {2, 2}, true},
    {"CapitalHIsNoUpArrow", {2, 2}, keys::ordinary('H'), {2, 2}, true},
    {"F1Beeps", {4, 4}, keys::f1, {4, 4}, true},
    {"HomeBeeps", {1, 1}, keys::home, {1, 1}, true},
    {"PageUpBeeps", {3, 3}, keys::page_up, {3, 3}, true},
};

class MenuMoveTest : public ::testing::TestWithParam<MenuMoveCase> {};

TEST_P(MenuMoveTest, HighlightAndBeep) {
  const MenuMoveCase& c = GetParam();
  KeyScript before = to_conversion_menu();
  walk_to(before, c.start);
  KeyScript after = before;
  after.key(c.key);
  const RunResult base = run(before);
  const RunResult r = run(after);
  ASSERT_TRUE(r.script_ran_out);
  EXPECT_EQ(highlighted_cells(base, 0), std::vector<GridPos>{c.start});
  EXPECT_EQ(highlighted_cells(r, 0), std::vector<GridPos>{c.end});
  EXPECT_EQ(r.beeps() - base.beeps(), c.beeps ? 1 : 0);
  expect_menu_cells(r, c.end);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuMoveTest, ::testing::ValuesIn(kMenuMoves),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ConversionMenu, EnterOpensTheCategoryOfTheCell) {
  // Each menu cell opens the category whose title line it shows.
  for (int number = 1; number <= 16; ++number) {
    SCOPED_TRACE("category " + std::to_string(number));
    const RunResult r = run(open_category(menu_cell_of(number)));
    ASSERT_TRUE(r.script_ran_out);
    const std::string& title = tables().title_lines[static_cast<std::size_t>(number + 1)];
    EXPECT_EQ(r.screen.row_text(2), title + std::string(80 - title.size(), ' '));
  }
  const RunResult liquid = run(open_category({3, 4}));
  EXPECT_EQ(liquid.row(2), std::string(21, ' ') + "VOLUME   U. S. liquid measure");
  const RunResult dry = run(open_category({2, 4}));
  EXPECT_EQ(dry.row(2), std::string(23, ' ') + "VOLUME   U. S. dry measure");
}

TEST(ConversionMenu, EscapeFromACategoryComesBackToTheReturnEntry) {
  KeyScript s = convert_amount(9, {4, 1}, "2");  // PRESSURE, 2 atm: results in the boxes
  s.key(keys::down);
  s.key(keys::escape);
  const RunResult r = run(s);
  ASSERT_TRUE(r.script_ran_out);
  EXPECT_EQ(r.row(2), kTitle);
  expect_menu_frame(r);
  expect_menu_cells(r, {1, 1});
  // Nothing of the category screen is left in the boxes: results and unit
  // names are gone, only the menu's names and sub-labels remain.
  for (int row = 1; row <= 4; ++row) {
    for (int col = 1; col <= 4; ++col) {
      EXPECT_EQ(screen_text(r, kRowPos[row] - 1, kColPos[col], 15), std::string(15, ' '));
    }
  }
  EXPECT_EQ(screen_text(r, 6, 3, 15), std::string(15, ' '));
  EXPECT_EQ(r.beeps(), 0);
}

TEST(ConversionMenu, ReturnEntryLeavesTheRestOfTheScreen) {
  // A refused line leaves "?Redo from start" and a second prompt on rows 22
  // and 23; the return entry rewrites only row 2 and the cells, so both stay.
  KeyScript s = open_category({1, 1});
  s.key(keys::enter);
  s.type("1,5\r");
  s.type("2\r");
  s.key(keys::escape);
  const RunResult r = run(s);
  ASSERT_TRUE(r.script_ran_out);
  EXPECT_EQ(r.row(22), "?Redo from start");
  EXPECT_EQ(r.row(23), " =>> 2");
  EXPECT_EQ(r.row(2), kTitle);
  expect_menu_frame(r);
  expect_menu_cells(r, {1, 1});
}

TEST(ConversionMenu, EscapeReturnsToTheMainMenuFromAnyCell) {
  KeyScript s = to_conversion_menu();
  walk_to(s, {3, 3});
  s.key(keys::escape);
  const RunResult r = run(s);
  ASSERT_TRUE(r.script_ran_out);
  EXPECT_NE(r.row(8).find("1. Unit Conversion Package"), std::string::npos);
  EXPECT_EQ(row_with(r, "CONVERSION MENU"), 0);

  // A new choice "1" makes a new full entry.
  s.type("1");
  const RunResult again = run(s);
  EXPECT_EQ(again.row(2), kTitle);
  expect_menu_frame(again);
  expect_menu_cells(again, {1, 1});
}

}  // namespace
}  // namespace tarvo::testing
