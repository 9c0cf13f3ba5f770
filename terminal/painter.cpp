/*
 * Turns screens into one string of terminal bytes, keeping a pen that models where the cursor
 * stands and which look and character set are in force, so that nothing already in effect is sent
 * again. The paint functions walk a Placement and call move_to, then put or put_cell, which append
 * to the same buffer and advance the pen. A pen position of -1 means unknown and makes the next
 * move a full cup. finish() must come last, as it closes the look and character set still open.
 */
#include "terminal/painter.h"

#include <string>
#include <vector>

#include "terminal/terminfo.h"

namespace tarvo {

namespace {

void paint_margin_run(Painter& p, int y, int x0, int x1, const CellLook& look) {
  // An empty run sends nothing, not even the move, as when the screen starts at column 0.
  if (x0 >= x1) return;
  p.move_to(y, x0);
  for (int x = x0; x < x1; ++x) p.put(Glyph{}, look);
}

void paint_margins(Painter& p, const Screen& screen, const Placement& place) {
  const CellLook look = margin_look(screen.border, p.style().depth);
  for (int y = 0; y < place.lines; ++y) {
    // Rows that hold the screen get a left and a right strip only, so its cells are not painted
    // over.
    if (y >= place.origin_y && y < place.origin_y + place.rows_shown) {
      paint_margin_run(p, y, 0, place.origin_x, look);
      paint_margin_run(p, y, place.origin_x + screen_cols, place.cols, look);
    } else {
      paint_margin_run(p, y, 0, place.cols, look);
    }
  }
}

int main_bg_for(const Screen& screen, ColourDepth depth) {
  // cell_look uses main_bg only without colours, so the count over all cells is spared otherwise.
  return depth == ColourDepth::none ? main_background(screen) : 0;
}

}  // namespace

// Keeps a reference to `style`, which must outlive the painter. The cursor starts out unknown.
Painter::Painter(const PaintStyle& style, int lines, int cols, bool acs_enabled)
    : style_(style), lines_(lines), cols_(cols) {
  pen_.acs_enabled = acs_enabled;
}

// With the default strings, going from column 10 to 14 on row 5 gives ESC [ 4 C (4 bytes) rather
// than ESC [ 6 ; 15 H (7 bytes; %i makes the position 1-based). Leftward moves and changes of row
// use cup.
std::string Painter::move_text(int y, int x, bool force) const {
  if (!force && y == pen_.y && x == pen_.x) return {};
  if (!force && y == pen_.y && x > pen_.x && pen_.x >= 0) {
    const int n = x - pen_.x;
    if (n == 1 && !style_.cuf1.empty()) return terminfo_expand(style_.cuf1);
    if (!style_.cuf.empty()) return terminfo_expand(style_.cuf, n);
  }
  return terminfo_expand(style_.cup, y, x);
}

void Painter::move_to(int y, int x, bool force) {
  out_ += move_text(y, x, force);
  pen_.y = y;
  pen_.x = x;
}

// The position is forgotten even when n is 0, so the next move_to sends a full cup.
void Painter::move_up(int n) {
  if (n > 0) out_ += terminfo_expand(style_.cuu, n);
  pen_.y = pen_.x = -1;
}

void Painter::move_right(int n) {
  if (n > 0) out_ += terminfo_expand(style_.cuf, n);
  pen_.y = pen_.x = -1;
}

void Painter::put_to(std::string& out, Pen& pen, const Glyph& glyph, const CellLook& look) const {
  if (style_.last_cell_scrolls && pen.y == lines_ - 1 && pen.x == cols_ - 1) {
    pen.y = pen.x = -1;  // left out: the cursor is not moved
    return;
  }
  CellLook want = look;
  // Two reversals cancel: a reversed glyph in a reversed look is written plain.
  if (glyph.reverse) want.reverse = !want.reverse;
  if (want != pen.look) {
    // The terminal's own reset may leave the alternate set as well.
    if (style_.sgr.reset_ends_acs && sgr_resets(pen.look, want)) pen.acs = false;
    out += sgr_change(pen.look, want, style_.depth, style_.sgr);
    pen.look = want;
  }
  const bool acs = glyph.acs != 0 && !style_.acs_on.empty();
  // Comes after the change of look, because a reset there may have left the alternate set and it
  // must then be entered again for this glyph.
  if (acs && !pen.acs) {
    if (!pen.acs_enabled) out += style_.acs_enable;
    pen.acs_enabled = true;
    out += style_.acs_on;
  } else if (!acs && pen.acs) {
    out += style_.acs_off;
  }
  pen.acs = acs;
  append_utf8(out, glyph.ch);
  if (pen.x >= 0) ++pen.x;
  if (pen.x >= cols_) pen.y = pen.x = -1;  // at the right edge the terminal waits to wrap: not followed
}

void Painter::put(const Glyph& glyph, const CellLook& look) { put_to(out_, pen_, glyph, look); }

void Painter::put_cell(const ScreenCell& cell, int main_bg) {
  put(style_.glyphs[cell.char_code], cell_look(cell, style_.depth, main_bg));
}

// Only the position is forgotten: the bytes must leave the rendition and character set as the pen
// has them.
void Painter::raw(std::string_view bytes) {
  out_ += bytes;
  pen_.y = pen_.x = -1;
}

// acs_enabled is kept, so it can be passed on to the next Painter and the enabling string is not
// repeated.
std::string Painter::finish() {
  if (pen_.acs) out_ += style_.acs_off;
  if (pen_.look != default_look) out_ += style_.sgr.reset;
  pen_.acs = false;
  pen_.look = default_look;
  return std::move(out_);
}

std::size_t Painter::cost_of_move(int y, int x) const { return move_text(y, x, false).size(); }

bool Painter::put_cells_within(std::span<const ScreenCell> cells, int main_bg, std::size_t most) {
  const std::size_t start = out_.size();
  // The cost depends on looks and character sets along the way, so the cells are written for real
  // and measured. Undoing needs the whole pen back, or later cells would skip strings that were
  // cut from the buffer.
  const Pen pen = pen_;
  for (const ScreenCell& cell : cells) put_cell(cell, main_bg);
  if (out_.size() - start <= most) return true;
  out_.resize(start);
  pen_ = pen;
  return false;
}

CellLook margin_look(int border, ColourDepth depth) {
  CellLook look = default_look;
  look.bg = border_colour(border, depth);
  return look;
}

// Needs a placement that is not too_small, since rows_shown can otherwise exceed the terminal's
// lines.
void paint_whole(Painter& p, const Screen& screen, const Placement& place) {
  const int main_bg = main_bg_for(screen, p.style().depth);
  paint_margins(p, screen, place);
  for (int row = 1; row <= place.rows_shown; ++row) {
    p.move_to(place.origin_y + row - 1, place.origin_x);
    for (int col = 1; col <= screen_cols; ++col) p.put_cell(screen.at(row, col), main_bg);
  }
}

// The terminal must already show `before` at this same placement, as equal cells are not sent.
void paint_changes(Painter& p, const Screen& before, const Screen& after, const Placement& place) {
  const int main_bg = main_bg_for(after, p.style().depth);
  if (before.border != after.border) paint_margins(p, after, place);
  for (int row = 1; row <= place.rows_shown; ++row) {
    if (before.cells[row - 1] == after.cells[row - 1]) continue;
    const int y = place.origin_y + row - 1;
    const auto& cells = after.cells[row - 1];
    for (int col = 1; col <= screen_cols; ++col) {
      const ScreenCell& cell = after.at(row, col);
      if (cell == before.at(row, col)) continue;
      const int x = place.origin_x + col - 1;
      // The unchanged cells from the cursor up to this one: written again
      // where that is no longer than moving over them (each takes a byte at
      // least, so only a run shorter than the move can be).
      const int skipped = x - p.x();
      // The cursor must be on this row and inside the screen: left of origin_x the index into
      // `cells` below would be negative.
      if (p.y() == y && p.x() >= place.origin_x && skipped > 0) {
        const std::size_t move = p.cost_of_move(y, x);
        // With the cursor at column 10 and the change at 12, the move costs 4 bytes by default;
        // two single-byte cells in the current look cost 2 and are written instead. If they need a
        // colour change that takes them past 4, nothing is kept.
        if (static_cast<std::size_t>(skipped) <= move) {
          const std::span<const ScreenCell> run(&cells[static_cast<std::size_t>(p.x() - place.origin_x)],
                                                static_cast<std::size_t>(skipped));
          p.put_cells_within(run, main_bg, move);
        }
      }
      // Adds no bytes when the run above was written, since the cursor has then arrived here.
      p.move_to(y, x);
      p.put_cell(cell, main_bg);
    }
  }
}

void paint_request(Painter& p, const Placement& place) {
  const std::vector<std::string> lines = wrap_words(enlarge_request, place.cols);
  // Lines beyond the terminal's height are dropped.
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < place.lines; ++i) {
    p.move_to(static_cast<int>(i), 0);
    for (const char ch : lines[i]) p.put(Glyph{static_cast<char32_t>(ch)}, default_look);
  }
}

void paint_blank(Painter& p, const Placement& place) {
  for (int y = 0; y < place.lines; ++y) {
    p.move_to(y, 0);
    for (int x = 0; x < place.cols; ++x) p.put(Glyph{}, default_look);
  }
}

}  // namespace tarvo
