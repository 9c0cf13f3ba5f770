/*
 * Looks up the scan code for a key and its modifiers in a table with one row per key.
 */
#include "pc/pc_keys.h"

#include <array>
#include <cstddef>

namespace tarvo {

namespace {

struct Scans {
  std::uint8_t plain, shift, ctrl, alt;
};

// Indexed by PcKey.
constexpr std::array<Scans, 20> kScans = {{
    {72, 72, 141, 152},  // up
    {80, 80, 145, 160},  // down
    {75, 75, 115, 155},  // left
    {77, 77, 116, 157},  // right
    {71, 71, 119, 151},  // home
    {79, 79, 117, 159},  // end
    {73, 73, 132, 153},  // page up
    {81, 81, 118, 161},  // page down
    {82, 82, 146, 162},  // ins
    {83, 83, 147, 163},  // del
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},  {62, 87, 97, 107},  {63, 88, 98, 108},
    {64, 89, 99, 109},  {65, 90, 100, 110}, {66, 91, 101, 111}, {67, 92, 102, 112}, {68, 93, 103, 113},
}};

}  // namespace

Key pc_key(PcKey k, KeyModifiers m) {
  // The enumerator is the row, so both orders must match: f3 is row 12 and with Shift gives 86. A
  // value past the last row makes at() throw std::out_of_range.
  const Scans& s = kScans.at(static_cast<std::size_t>(k));
  if (m.ctrl) return keys::extended(s.ctrl);
  if (m.alt) return keys::extended(s.alt);
  if (m.shift) return keys::extended(s.shift);
  return keys::extended(s.plain);
}

}  // namespace tarvo
