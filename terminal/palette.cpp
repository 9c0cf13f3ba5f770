/*
 * Maps PC colours to terminal colours and looks to SGR bytes. cell_look turns a cell into a
 * CellLook for the given depth, and the sgr functions then produce the bytes that lead from one
 * look to the next. Attributes are switched off only by a reset, so sgr_resets decides whether a
 * change can send colours alone or must rebuild the look from the default.
 */
#include "terminal/palette.h"

#include "pc/pc_palette.h"

namespace tarvo {

namespace {

// PC 9 has low bits 1, which map to 4, and the bright half adds 8, giving 12. With eight colours
// it stays 4 and cell_look adds bold for a foreground.
int terminal_colour(int pc, ColourDepth depth) {
  const int base = ansi_of_pc[static_cast<std::size_t>(pc & 7)];
  return depth != ColourDepth::eight && pc >= 8 ? base + 8 : base;
}

// The PC colour a terminal colour number (0-15, ANSI order) shows.
int pc_of_terminal(int colour) {
  const int base = ansi_of_pc[static_cast<std::size_t>(colour & 7)];  // the order is its own inverse
  return colour >= 8 ? base + 8 : base;
}

// The SGR parameters of one colour: 30-37/90-97 (40-47/100-107), or 38;2;r;g;b (48;2;...).
void append_colour(std::string& out, int colour, bool background, ColourDepth depth) {
  // The terminal's own colour has no parameter here; it is reached through a reset.
  if (colour < 0) return;
  out += ';';
  if (depth == ColourDepth::direct) {
    const Rgb& c = pc_rgb[static_cast<std::size_t>(pc_of_terminal(colour))];
    out.append(background ? "48;2;" : "38;2;").append(std::to_string(c.r));
    out.append(";").append(std::to_string(c.g)).append(";").append(std::to_string(c.b));
    return;
  }
  const int first = background ? 40 : 30;
  // Colour 12 becomes 94 as a foreground (30 + 60 + 4) and 104 as a background.
  out.append(std::to_string(colour < 8 ? first + colour : first + 60 + colour - 8));
}

}  // namespace

int main_background(const Screen& screen) {
  std::array<int, 8> count{};
  for (const auto& row : screen.cells) {
    for (const ScreenCell& cell : row) ++count[cell.bg & 7];
  }
  int best = 0;
  for (int bg = 1; bg < 8; ++bg) {
    if (count[static_cast<std::size_t>(bg)] > count[static_cast<std::size_t>(best)]) best = bg;
  }
  return best;
}

CellLook cell_look(const ScreenCell& cell, ColourDepth depth, int main_bg) {
  CellLook look;
  look.blink = cell.blink;
  const int fg = cell.fg & 15, bg = cell.bg & 7;
  if (depth == ColourDepth::none) {
    look.fg = look.bg = -1;
    look.bold = fg >= 8;
    look.reverse = bg != (main_bg & 7);
    return look;
  }
  look.fg = terminal_colour(fg, depth);
  look.bg = terminal_colour(bg, depth);
  // PC 14 on eight colours is colour 3 in bold; on sixteen it is colour 11 without bold.
  look.bold = depth == ColourDepth::eight && fg >= 8;
  return look;
}

// Unlike a cell's background, the border keeps all 16 colours; with eight, a bright one falls back
// to its dark counterpart.
int border_colour(int border, ColourDepth depth) {
  if (depth == ColourDepth::none) return -1;
  return terminal_colour(border & 15, depth);
}

// `colour` must not be negative: no parameter would be added, and the resulting ESC [ m resets
// everything.
std::string sgr_colour(int colour, bool background, ColourDepth depth) {
  std::string out = "\x1b[";
  append_colour(out, colour, background, depth);
  out.erase(2, 1);  // the ';' before the first parameter
  return out + 'm';
}

// The leading 0 clears earlier attributes, so it must precede the rest: bold 3 on 4 gives ESC [
// 0;1;33;44 m.
std::string sgr(const CellLook& look, ColourDepth depth) {
  std::string out = "\x1b[0";
  if (look.bold) out += ";1";
  if (look.blink) out += ";5";
  if (look.reverse) out += ";7";
  append_colour(out, look.fg, false, depth);
  append_colour(out, look.bg, true, depth);
  out += 'm';
  return out;
}

bool sgr_resets(const CellLook& from, const CellLook& to) {
  const bool same_attributes = from.bold == to.bold && from.blink == to.blink && from.reverse == to.reverse;
  // A colour going back to the default needs the reset as well.
  return !same_attributes || (to.fg < 0 && from.fg >= 0) || (to.bg < 0 && from.bg >= 0);
}

std::string sgr_change(const CellLook& from, const CellLook& to, ColourDepth depth) {
  if (from == to) return {};
  if (sgr_resets(from, to)) return sgr(to, depth);
  std::string out = "\x1b[";
  // Without a reset, a colour that differs is 0 or above, so at least one parameter is appended.
  // From 7 on 0 to 15 on 0 only 97 is sent.
  if (to.fg != from.fg) append_colour(out, to.fg, false, depth);
  if (to.bg != from.bg) append_colour(out, to.bg, true, depth);
  out.erase(2, 1);  // the ';' before the first parameter
  out += 'm';
  return out;
}

std::string sgr_change(const CellLook& from, const CellLook& to, ColourDepth depth,
                       const SgrStrings& strings) {
  if (from == to) return {};
  // sgr_resets is true for this case too, so Painter's tracking of the alternate set agrees with
  // what is sent.
  if (to == default_look) return strings.reset;
  if (strings.combined) return sgr_change(from, to, depth);
  std::string out;
  CellLook now = from;
  if (sgr_resets(from, to)) {
    out = strings.reset;
    // The reset drops the colours as well, so comparing with the default makes unchanged ones go
    // out again.
    now = default_look;
  }
  if (to.bold && !now.bold) out += strings.bold;
  if (to.blink && !now.blink) out += strings.blink;
  if (to.reverse && !now.reverse) out += strings.reverse;
  if (to.fg >= 0 && to.fg != now.fg) out += strings.fg[static_cast<std::size_t>(to.fg & 15)];
  if (to.bg >= 0 && to.bg != now.bg) out += strings.bg[static_cast<std::size_t>(to.bg & 15)];
  return out;
}

}  // namespace tarvo
