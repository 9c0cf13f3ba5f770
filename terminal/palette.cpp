#include "terminal/palette.h"

namespace tarvo {

namespace {

int terminal_colour(int pc, ColourDepth depth) {
  const int base = ansi_of_pc[static_cast<std::size_t>(pc & 7)];
  return depth == ColourDepth::sixteen && pc >= 8 ? base + 8 : base;
}

}  // namespace

CellLook cell_look(const ScreenCell& cell, ColourDepth depth) {
  CellLook look;
  look.blink = cell.blink;
  const int fg = cell.fg & 15, bg = cell.bg & 7;
  if (depth == ColourDepth::none) {
    look.fg = look.bg = -1;
    look.bold = fg >= 8;
    look.reverse = (fg & 7) == 0 && bg != 0;
    return look;
  }
  look.fg = terminal_colour(fg, depth);
  look.bg = terminal_colour(bg, depth);
  look.bold = depth == ColourDepth::eight && fg >= 8;
  return look;
}

int border_colour(int border, ColourDepth depth) {
  if (depth == ColourDepth::none) return -1;
  return terminal_colour(border & 15, depth);
}

std::string sgr(const CellLook& look) {
  std::string out = "\x1b[0";
  if (look.bold) out += ";1";
  if (look.blink) out += ";5";
  if (look.reverse) out += ";7";
  if (look.fg >= 0) out.append(";").append(std::to_string(look.fg < 8 ? 30 + look.fg : 90 + look.fg - 8));
  if (look.bg >= 0) out.append(";").append(std::to_string(look.bg < 8 ? 40 + look.bg : 100 + look.bg - 8));
  out += 'm';
  return out;
}

}  // namespace tarvo
