// The box-drawing glyphs on their 5 by 5 bands: the ink of each cell, and
// lines that run on into the neighbouring cell with nothing missing.

#include <gtest/gtest.h>

#include <string>

#include "pc/glyph_shapes.h"

namespace tarvo {
namespace {

// The bands of a code as five rows of '#' (ink) and '.'.
std::string picture(std::uint8_t code) {
  const auto lines = box_lines(code);
  if (!lines) return "not a box glyph";
  const std::uint32_t bands = box_bands(*lines);
  std::string out;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) out += band_set(bands, r, c) ? '#' : '.';
    if (r < 4) out += ' ';
  }
  return out;
}

struct PictureCase {
  int code;
  const char* glyph;
  const char* bands;  // rows top to bottom
};

class BoxPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(BoxPicture, InkFallsOnTheStrokeBands) {
  EXPECT_EQ(picture(static_cast<std::uint8_t>(GetParam().code)), GetParam().bands) << GetParam().glyph;
}

INSTANTIATE_TEST_SUITE_P(Glyphs, BoxPicture,
                         ::testing::Values(PictureCase{179, "│", "..#.. ..#.. ..#.. ..#.. ..#.."},
                                           PictureCase{196, "─", "..... ..... ##### ..... ....."},
                                           PictureCase{218, "┌", "..... ..... ..### ..#.. ..#.."},
                                           PictureCase{197, "┼", "..#.. ..#.. ##### ..#.. ..#.."},
                                           PictureCase{205, "═", "..... ##### ..... ##### ....."},
                                           PictureCase{186, "║", ".#.#. .#.#. .#.#. .#.#. .#.#."},
                                           PictureCase{201, "╔", "..... .#### .#... .#.## .#.#."},
                                           PictureCase{188, "╝", ".#.#. ##.#. ...#. ####. ....."},
                                           PictureCase{206, "╬", ".#.#. ##.## ..... ##.## .#.#."},
                                           PictureCase{203, "╦", "..... ##### ..... ##.## .#.#."},
                                           PictureCase{204, "╠", ".#.#. .#.## .#... .#.## .#.#."},
                                           PictureCase{213, "╒", "..... ..### ..#.. ..### ..#.."},
                                           PictureCase{209, "╤", "..... ##### ..... ##### ..#.."},
                                           PictureCase{216, "╪", "..#.. ##### ..#.. ##### ..#.."},
                                           PictureCase{198, "╞", "..#.. ..### ..#.. ..### ..#.."},
                                           PictureCase{214, "╓", "..... ..... .#### .#.#. .#.#."},
                                           PictureCase{210, "╥", "..... ..... ##### .#.#. .#.#."},
                                           PictureCase{215, "╫", ".#.#. .#.#. ##### .#.#. .#.#."},
                                           PictureCase{199, "╟", ".#.#. .#.#. .#.## .#.#. .#.#."}),
                         [](const auto& param_info) {
                           return "Code" + std::to_string(param_info.param.code);
                         });

// A line leaving one cell enters the next on the same bands, for every pair
// of codes whose arms meet, so a row or a column of box glyphs has no gap.
TEST(BoxBands, ArmsMeetTheirNeighboursOnTheSameBands) {
  for (int a = 179; a <= 218; ++a) {
    const BoxLines la = *box_lines(static_cast<std::uint8_t>(a));
    const std::uint32_t ba = box_bands(la);
    for (int i = 0; i < 5; ++i) {
      // An edge band is ink exactly where the arm's strokes are.
      const auto expected = [&](int weight) {
        return (weight == 1 && i == 2) || (weight == 2 && (i == 1 || i == 3));
      };
      SCOPED_TRACE("code " + std::to_string(a) + ", band " + std::to_string(i));
      EXPECT_EQ(band_set(ba, i, 4), expected(la.right));
      EXPECT_EQ(band_set(ba, i, 0), expected(la.left));
      EXPECT_EQ(band_set(ba, 0, i), expected(la.up));
      EXPECT_EQ(band_set(ba, 4, i), expected(la.down));
    }
  }
}

// Every arm reaches the middle: from each edge band of ink, the ink runs on
// into the middle three bands of the cell.
TEST(BoxBands, EveryArmReachesTheMiddle) {
  for (int a = 179; a <= 218; ++a) {
    const std::uint32_t b = box_bands(*box_lines(static_cast<std::uint8_t>(a)));
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE("code " + std::to_string(a) + ", band " + std::to_string(i));
      EXPECT_TRUE(!band_set(b, 0, i) || band_set(b, 1, i));
      EXPECT_TRUE(!band_set(b, 4, i) || band_set(b, 3, i));
      EXPECT_TRUE(!band_set(b, i, 0) || band_set(b, i, 1));
      EXPECT_TRUE(!band_set(b, i, 4) || band_set(b, i, 3));
    }
  }
}

TEST(GlyphShapes, OnlyBoxAndBlockCodesHaveShapes) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    EXPECT_EQ(box_lines(c).has_value(), code >= 179 && code <= 218) << code;
    EXPECT_EQ(block_shape(c).has_value(), (code >= 176 && code <= 178) || (code >= 219 && code <= 223))
        << code;
  }
  EXPECT_EQ(block_shape(220)->y, 0.5);  // the lower half block
  EXPECT_EQ(block_shape(221)->w, 0.5);  // the left half block
}

}  // namespace
}  // namespace tarvo
