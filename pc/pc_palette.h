#pragma once
// The 16 colours of the PC text screen as red, green and blue: the one table
// of exact colour values that every front end and picture draws with.

#include <array>
#include <cstdint>
#include <string>

namespace tarvo {

// One colour as 8-bit red, green and blue.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// PC colours 0-15: black, blue, green, cyan, red, magenta, brown, light grey,
// dark grey, light blue, light green, light cyan, light red, light magenta,
// yellow, white. Brown is the dark yellow with half its green.
inline constexpr std::array<Rgb, 16> pc_rgb = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// A PC colour (taken modulo 16) as "#rrggbb", lower case.
inline std::string rgb_hex(int pc) {
  static constexpr char digits[] = "0123456789abcdef";
  const Rgb& c = pc_rgb[static_cast<std::size_t>(pc & 15)];
  std::string out = "#";
  for (std::uint8_t v : {c.r, c.g, c.b}) {
    out += digits[v >> 4];
    out += digits[v & 15];
  }
  return out;
}

}  // namespace tarvo
