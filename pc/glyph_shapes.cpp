#include "pc/glyph_shapes.h"

#include <algorithm>

namespace tarvo {

std::optional<BoxLines> box_lines(std::uint8_t code) {
  static constexpr BoxLines table[40] = {
      {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},  // 179-184
      {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},  // 185-190
      {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1},  // 191-196
      {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},  // 197-202
      {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},  // 203-208
      {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},  // 209-214
      {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},                              // 215-218
  };
  if (code < 179 || code > 218) return std::nullopt;
  return table[code - 179];
}

std::optional<BlockShape> block_shape(std::uint8_t code) {
  switch (code) {
    case 176:
      return BlockShape{0, 0, 1, 1, 0.25};
    case 177:
      return BlockShape{0, 0, 1, 1, 0.5};
    case 178:
      return BlockShape{0, 0, 1, 1, 0.75};
    case 219:
      return BlockShape{0, 0, 1, 1, 1};
    case 220:
      return BlockShape{0, 0.5, 1, 0.5, 1};
    case 221:
      return BlockShape{0, 0, 0.5, 1, 1};
    case 222:
      return BlockShape{0.5, 0, 0.5, 1, 1};
    case 223:
      return BlockShape{0, 0, 1, 0.5, 1};
    default:
      return std::nullopt;
  }
}

std::uint32_t box_bands(const BoxLines& b) {
  std::uint32_t bands = 0;
  const auto set = [&](int row, int col) { bands |= 1U << (row * 5 + col); };
  // The arms: from each edge to the strokes in the middle.
  const auto arm = [&](int weight, auto place) {
    if (weight == 1) place(2);
    if (weight == 2) {
      place(1);
      place(3);
    }
  };
  arm(b.up, [&](int c) { set(0, c); });
  arm(b.down, [&](int c) { set(4, c); });
  arm(b.left, [&](int r) { set(r, 0); });
  arm(b.right, [&](int r) { set(r, 4); });

  const int vertical = std::max(b.up, b.down);
  const int horizontal = std::max(b.left, b.right);
  if (vertical <= 1 && horizontal <= 1) {
    // Single lines meet in the middle band.
    set(2, 2);
    if (b.up) set(1, 2);
    if (b.down) set(3, 2);
    if (b.left) set(2, 1);
    if (b.right) set(2, 3);
  } else if (vertical != 1 && horizontal != 1) {
    // Double lines only: the four corners of the middle always, and each side
    // of the middle where no arm leaves on that side but a line runs across it.
    set(1, 1);
    set(1, 3);
    set(3, 1);
    set(3, 3);
    if (!b.up && horizontal) set(1, 2);
    if (!b.down && horizontal) set(3, 2);
    if (!b.left && vertical) set(2, 1);
    if (!b.right && vertical) set(2, 3);
  } else if (vertical == 1) {
    // A single vertical line with a double horizontal one. The two strokes run
    // from the vertical line (or the edge) to the edge (or the vertical line).
    // Between them the vertical line is ink where it joins two strokes that end
    // at it, or where it crosses them.
    for (int c = b.left ? 1 : 2; c <= (b.right ? 3 : 2); ++c) {
      set(1, c);
      set(3, c);
    }
    if (!(b.left && b.right) || (b.up && b.down)) set(2, 2);
  } else {
    // A double vertical line with a single horizontal one: the same, turned.
    for (int r = b.up ? 1 : 2; r <= (b.down ? 3 : 2); ++r) {
      set(r, 1);
      set(r, 3);
    }
    if (!(b.up && b.down)) {
      set(2, 1);
      set(2, 2);
      set(2, 3);
    } else if (b.left && b.right) {
      set(2, 2);
    }
  }
  return bands;
}

}  // namespace tarvo
