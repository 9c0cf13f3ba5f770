#pragma once
// The screen as bytes for the terminal, made without curses: cells at
// terminal positions with their colours (24-bit ones included) and glyphs
// (the alternate character set included). Draws the screen on 24-bit colour
// terminals while the program runs, and writes the last screen after it ends.

#include <array>
#include <string>

#include "console/screen.h"
#include "terminal/glyphs.h"
#include "terminal/palette.h"
#include "terminal/screen_place.h"

namespace tarvo {

// What the bytes are made for: the terminal's colours and glyphs, and its
// strings for the alternate character set (empty when it has none).
struct PaintStyle {
  ColourDepth depth = ColourDepth::sixteen;
  std::array<Glyph, 256> glyphs{};  // from glyphs_for_terminal
  std::string acs_enable;           // enacs: sent once, before the first alternate-set character
  std::string acs_on;               // smacs
  std::string acs_off;              // rmacs
  bool last_cell_scrolls = false;   // writing the bottom right cell scrolls (no xenl): it is left out
};

// Collects the bytes of one update: a move only where the next cell is not
// where the terminal's cursor stands, an SGR only where the look changes. The
// terminal is taken to start in the default rendition and the normal set.
class Painter {
 public:
  Painter(const PaintStyle& style, int lines, int cols);

  // Moves the terminal's cursor to a 0-based terminal position; with `force`
  // even where the cursor is taken to stand already.
  void move_to(int y, int x, bool force = false);
  // Writes one glyph in a look at the cursor.
  void put(const Glyph& glyph, const CellLook& look);
  // Writes one screen cell at the cursor.
  void put_cell(const ScreenCell& cell, int main_bg);
  // Writes bytes that move the cursor where this painter cannot follow.
  void raw(std::string_view bytes);
  // The bytes, ending in the default rendition and the normal character set.
  std::string finish();

  const PaintStyle& style() const { return style_; }

 private:
  const PaintStyle& style_;
  int lines_, cols_;
  std::string out_;
  int y_ = -1, x_ = -1;  // where the cursor stands; -1 not known
  CellLook look_;        // the rendition in force
  bool acs_ = false, acs_enabled_ = false;
};

// The look of the blank margin round the screen.
CellLook margin_look(int border, ColourDepth depth);

// Every cell of the terminal: the screen's rows where the placement puts
// them, the margins in the border colour.
void paint_whole(Painter& p, const Screen& screen, const Placement& place);

// The cells of `after` that differ from `before`, and all of the margins when
// the border colour has changed.
void paint_changes(Painter& p, const Screen& before, const Screen& after, const Placement& place);

}  // namespace tarvo
