#pragma once
// The code page 437 glyphs that a picture or a page draws as shapes rather
// than from a font, so that they meet their neighbours without gaps at any
// size: the box-drawing codes 179-218 as lines, the blocks 219-223 and the
// shades 176-178 as filled rectangles.

#include <cstdint>
#include <optional>

namespace tarvo {

// The lines of a box-drawing code from the cell's centre to its edges:
// up, down, left, right, each 0 none, 1 single, 2 double.
struct BoxLines {
  int up = 0, down = 0, left = 0, right = 0;
  bool operator==(const BoxLines&) const = default;
};

// The lines of codes 179-218; nothing for any other code.
std::optional<BoxLines> box_lines(std::uint8_t code);

// A block or shade: the filled part of the cell (x, y, width, height in
// fractions of the cell) and how much of it the foreground covers (1 solid).
struct BlockShape {
  double x, y, w, h, opacity;
};

// The shape of codes 176-178 and 219-223; nothing for any other code.
std::optional<BlockShape> block_shape(std::uint8_t code);

// A box-drawing cell on a grid of 5 by 5 bands. Across the cell the bands are:
// the space before the lines, the first stroke of a double line, the stroke
// of a single line (which is the gap between the two strokes of a double
// one), the second stroke of a double line, the space after the lines; down
// the cell the same. Bit row * 5 + column is set where the glyph is ink.
// The three middle bands are as wide as a stroke, so every cell places its
// strokes alike and a line runs on into the next cell without a gap.
std::uint32_t box_bands(const BoxLines& lines);

// Whether the band at row, column (0-4 each) is ink.
constexpr bool band_set(std::uint32_t bands, int row, int col) { return (bands >> (row * 5 + col)) & 1U; }

}  // namespace tarvo
