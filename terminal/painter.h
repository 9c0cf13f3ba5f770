#pragma once
// The screen as bytes for the terminal, in the terminal's own strings: cells
// at terminal positions with their colours (24-bit ones included) and glyphs
// (the alternate character set included). Draws every screen while the
// program runs, the notice of a terminal too small, and the last screen after
// it ends.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "terminal/glyphs.h"
#include "terminal/palette.h"
#include "terminal/screen_place.h"

namespace tarvo {

// What the bytes are made for: the terminal's colours, glyphs and strings
// (terminfo's, with the standard ECMA-48 forms by default).
struct PaintStyle {
  ColourDepth depth = ColourDepth::sixteen;
  std::array<Glyph, 256> glyphs{};  // from glyphs_for_terminal
  std::string acs_enable;           // enacs: sent once, before the first alternate-set character
  std::string acs_on;               // smacs
  std::string acs_off;              // rmacs
  bool last_cell_scrolls = false;   // writing the bottom right cell scrolls (no xenl): it is left out
  SgrStrings sgr;                   // the renditions
  // Cursor motion: to a place (cup), right (cuf, cuf1) and up (cuu), with
  // their parameters still to be filled in; an empty one the terminal lacks.
  std::string cup = "\x1b[%i%p1%d;%p2%dH";
  std::string cuf = "\x1b[%p1%dC";
  std::string cuf1 = "\x1b[C";
  std::string cuu = "\x1b[%p1%dA";
};

// Collects the bytes of one update: a move only where the next cell is not
// where the terminal's cursor stands, an SGR only where the look changes. The
// terminal is taken to start in the default rendition and the normal set.
class Painter {
 public:
  // `acs_enabled`: the terminal's alternate set is already enabled (enacs sent).
  Painter(const PaintStyle& style, int lines, int cols, bool acs_enabled = false);

  // Moves the terminal's cursor to a 0-based terminal position; with `force`
  // even where the cursor is taken to stand already.
  void move_to(int y, int x, bool force = false);
  // Moves the cursor up or right by `n` from where it stands, which this
  // painter need not know (nothing where the terminal has no such move).
  void move_up(int n);
  void move_right(int n);
  // Writes one glyph in a look at the cursor.
  void put(const Glyph& glyph, const CellLook& look);
  // Writes one screen cell at the cursor.
  void put_cell(const ScreenCell& cell, int main_bg);
  // Writes bytes that move the cursor where this painter cannot follow.
  void raw(std::string_view bytes);
  // The bytes, ending in the default rendition and the normal character set.
  std::string finish();

  // What move_to(y, x) would write, in bytes.
  std::size_t cost_of_move(int y, int x) const;
  // Writes `cells` from the cursor where that takes `most` bytes or fewer,
  // and says whether it did; otherwise writes nothing.
  bool put_cells_within(std::span<const ScreenCell> cells, int main_bg, std::size_t most);

  const PaintStyle& style() const { return style_; }
  int y() const { return pen_.y; }  // where the cursor stands; -1 not known
  int x() const { return pen_.x; }
  bool acs_enabled() const { return pen_.acs_enabled; }

 private:
  // What the terminal is taken to be in.
  struct Pen {
    int y = -1, x = -1;  // where the cursor stands; -1 not known
    CellLook look = default_look;
    bool acs = false, acs_enabled = false;
  };
  std::string move_text(int y, int x, bool force) const;
  void put_to(std::string& out, Pen& pen, const Glyph& glyph, const CellLook& look) const;

  const PaintStyle& style_;
  int lines_, cols_;
  std::string out_;
  Pen pen_;
};

// The look of the blank margin round the screen.
CellLook margin_look(int border, ColourDepth depth);

// Every cell of the terminal: the screen's rows where the placement puts
// them, the margins in the border colour.
void paint_whole(Painter& p, const Screen& screen, const Placement& place);

// The cells of `after` that differ from `before`, and all of the margins when
// the border colour has changed. Unchanged cells between two changed ones of
// a row are written again where that is shorter than moving over them.
void paint_changes(Painter& p, const Screen& before, const Screen& after, const Placement& place);

// The request to enlarge the terminal, wrapped to its width, from the top
// left of a blank terminal.
void paint_request(Painter& p, const Placement& place);

// Every cell of the terminal blank, in the default rendition.
void paint_blank(Painter& p, const Placement& place);

}  // namespace tarvo
