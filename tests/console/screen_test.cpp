// How a front end takes in the screens it is given: what changed is copied
// and reported, a screen it already holds is not.

#include <gtest/gtest.h>

#include <functional>

#include "console/screen.h"

namespace tarvo::testing {
namespace {

struct TakeCase {
  const char* name;
  // What the given screen has that the kept one has not (changed cells come
  // with a new version, as a console gives them).
  std::function<void(Screen&)> change;
  bool changed;
};

const TakeCase kTakeCases[] = {
    {"the same screen", [](Screen&) {}, false},
    {"the same cells under another version", [](Screen& s) { s.cells_version = 8; }, false},
    {"a cell",
     [](Screen& s) {
       s.at(25, 80).char_code = 'A';
       s.cells_version = 8;
     },
     true},
    {"a colour",
     [](Screen& s) {
       s.at(1, 1).bg = 1;
       s.cells_version = 8;
     },
     true},
    {"the cursor shown", [](Screen& s) { s.cursor_shown = true; }, true},
    {"the cursor's shape", [](Screen& s) { s.cursor_shape = CursorShape::half_block; }, true},
    {"the cursor's row", [](Screen& s) { s.cursor_row = 2; }, true},
    {"the cursor's column", [](Screen& s) { s.cursor_col = 80; }, true},
    {"the border", [](Screen& s) { s.border = 4; }, true},
};

TEST(TakeScreen, CopiesWhatChangedAndSaysSo) {
  for (const TakeCase& c : kTakeCases) {
    SCOPED_TRACE(c.name);
    Screen kept;
    kept.at(3, 3).char_code = 'x';
    kept.cells_version = 7;
    Screen given = kept;
    c.change(given);
    EXPECT_EQ(take_screen(kept, given), c.changed);
    EXPECT_TRUE(same_screen(kept, given));
    EXPECT_EQ(kept.cells_version, given.cells_version);
  }
}

// A front end that holds a version takes its cells as they are: the console
// gives a changed state of its cells a new version.
TEST(TakeScreen, CellsOfTheVersionHeldAreNotLookedAt) {
  Screen kept;
  kept.cells_version = 5;
  Screen given = kept;
  given.at(1, 1).char_code = 'A';
  EXPECT_FALSE(take_screen(kept, given));
  EXPECT_EQ(kept.at(1, 1).char_code, 32);
  given.cells_version = 0;  // not known: compared
  EXPECT_TRUE(take_screen(kept, given));
  EXPECT_EQ(kept.at(1, 1).char_code, 'A');
}

}  // namespace
}  // namespace tarvo::testing
