// The three category pages as main-menu choice "3" shows them, every cell
// checked, and their pauses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless_terminal.h"
#include "pages/category_texts.h"
#include "tests/shell/screen_check.h"
#include "tests/support/run_program.h"

namespace tarvo::testing {
namespace {

// Past the opening pauses and into the pages.
KeyScript to_pages() { return KeyScript().type("   3"); }

// A page as it must look while its pause waits.
std::vector<Placed> page_screen(const CategoryPage& page) {
  std::vector<Placed> s;
  s.push_back({1, 25, std::string(page.title), kTitle});
  int row = 3;
  for (const PageItem& item : page.items) {
    s.push_back({row++, 1, std::string(item.text), item.kind == PageItemKind::heading ? kMenu : kText});
  }
  s.push_back({23, 20, "Hit any key to continue =>> ", kText});
  return s;
}

struct PageCase {
  const char* name;
  int page;      // 0-based
  int last_row;  // the lowest text row above the pause
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

const PageCase kPageCases[] = {{"Page1", 0, 20}, {"Page2", 1, 17}, {"Page3", 2, 13}};

class CategoryPageScreen : public ::testing::TestWithParam<PageCase> {};

TEST_P(CategoryPageScreen, DrawnExactlyInItsColours) {
  const PageCase& c = GetParam();
  KeyScript script = to_pages();
  script.type(std::string(c.page, ' '));
  const RunResult r = run_tarvo(script, scheme_dir());
  EXPECT_TRUE(r.script_ran_out);
  EXPECT_TRUE(screen_matches(r.screen, page_screen(category_pages[c.page]), kSchemeBackground));
  EXPECT_EQ(r.print_row, 23);
  EXPECT_EQ(r.print_col, 48);
  EXPECT_EQ(r.fg, kText.fg);
  EXPECT_EQ(r.bg, kText.bg);
  EXPECT_EQ(r.border, kBorder);
  EXPECT_EQ(r.beeps(), 0);
  // Nothing below the text but the pause on row 23.
  EXPECT_NE(r.row(c.last_row), "");
  for (int row = c.last_row + 1; row <= 25; ++row) {
    if (row != 23) {
      EXPECT_EQ(r.row(row), "") << "row " << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Flow, CategoryPageScreen, ::testing::ValuesIn(kPageCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Whatever key answers a pause, it only moves on to the next page: ESC does
// not leave, an arrow answers one pause and not two.
TEST(CategoryPages, AnyKeyMovesOnOnePage) {
  const struct {
    const char* name;
    KeyScript keys;
    int page;  // the page waiting afterwards
  } cases[] = {
      {"escape", to_pages().type("\x1b"), 1},
      {"two escapes", to_pages().type("\x1b\x1b"), 2},
      {"arrow", to_pages().key(keys::down), 1},
      {"arrow then letter", to_pages().key(keys::right).type("q"), 2},
      {"function key", to_pages().key(keys::f1), 1},
      {"enter", to_pages().key(keys::enter), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = run_tarvo(c.keys, scheme_dir());
    EXPECT_TRUE(r.script_ran_out);
    EXPECT_TRUE(screen_matches(r.screen, page_screen(category_pages[c.page]), kSchemeBackground));
    EXPECT_EQ(r.beeps(), 0);
  }
}

// After the third pause the main menu is drawn complete again.
TEST(CategoryPages, ThirdKeyReturnsToTheMainMenu) {
  const RunResult menu = run_tarvo(KeyScript().type("   "), scheme_dir());
  const RunResult back = run_tarvo(to_pages().key(keys::escape, 2).key(keys::up), scheme_dir());
  EXPECT_TRUE(back.script_ran_out);
  EXPECT_TRUE(back.screen.cells == menu.screen.cells);
  EXPECT_EQ(back.print_row, menu.print_row);
  EXPECT_EQ(back.print_col, menu.print_col);
  EXPECT_EQ(back.beeps(), 0);
  // And the menu answers its keys again.
  const RunResult again = run_tarvo(to_pages().type("   3"), scheme_dir());
  EXPECT_TRUE(screen_matches(again.screen, page_screen(category_pages[0]), kSchemeBackground));
}

}  // namespace
}  // namespace tarvo::testing
