// The exact PC colours every front end draws with.
#include "pc/pc_palette.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(PcPalette, EachColourHasItsPcValue) {
  constexpr const char* expected[16] = {"#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa",
                                        "#aa5500", "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff",
                                        "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(rgb_hex(c), expected[c]);
  }
  EXPECT_EQ(rgb_hex(16 + 6), "#aa5500");  // a blinking foreground is its colour plus 16
}

}  // namespace
}  // namespace tarvo
