#include "terminal/painter.h"

namespace tarvo {

namespace {

// The default rendition: no colours, no attributes.
constexpr CellLook kDefault{-1, -1, false, false, false};

void paint_margin_run(Painter& p, int y, int x0, int x1, const CellLook& look) {
  if (x0 >= x1) return;
  p.move_to(y, x0);
  for (int x = x0; x < x1; ++x) p.put(Glyph{}, look);
}

void paint_margins(Painter& p, const Screen& screen, const Placement& place) {
  const CellLook look = margin_look(screen.border, p.style().depth);
  for (int y = 0; y < place.lines; ++y) {
    if (y >= place.origin_y && y < place.origin_y + place.rows_shown) {
      paint_margin_run(p, y, 0, place.origin_x, look);
      paint_margin_run(p, y, place.origin_x + screen_cols, place.cols, look);
    } else {
      paint_margin_run(p, y, 0, place.cols, look);
    }
  }
}

int main_bg_for(const Screen& screen, ColourDepth depth) {
  return depth == ColourDepth::none ? main_background(screen) : 0;
}

}  // namespace

Painter::Painter(const PaintStyle& style, int lines, int cols)
    : style_(style), lines_(lines), cols_(cols), look_(kDefault) {}

void Painter::move_to(int y, int x, bool force) {
  if (!force && y == y_ && x == x_) return;
  if (!force && y == y_ && x > x_ && x_ >= 0) {
    const int n = x - x_;
    out_.append("\x1b[");
    if (n > 1) out_.append(std::to_string(n));
    out_ += 'C';
  } else {
    out_.append("\x1b[").append(std::to_string(y + 1)).append(";").append(std::to_string(x + 1)).append("H");
  }
  y_ = y;
  x_ = x;
}

void Painter::put(const Glyph& glyph, const CellLook& look) {
  if (style_.last_cell_scrolls && y_ == lines_ - 1 && x_ == cols_ - 1) {
    y_ = x_ = -1;  // left out: the cursor is not moved
    return;
  }
  CellLook want = look;
  if (glyph.reverse) want.reverse = !want.reverse;
  out_ += sgr_change(look_, want, style_.depth);
  look_ = want;
  const bool acs = glyph.acs != 0 && !style_.acs_on.empty();
  if (acs && !acs_) {
    if (!acs_enabled_) out_ += style_.acs_enable;
    acs_enabled_ = true;
    out_ += style_.acs_on;
  } else if (!acs && acs_) {
    out_ += style_.acs_off;
  }
  acs_ = acs;
  append_utf8(out_, glyph.ch);
  if (x_ >= 0) ++x_;
  if (x_ >= cols_) y_ = x_ = -1;  // at the right edge the terminal waits to wrap: not followed
}

void Painter::put_cell(const ScreenCell& cell, int main_bg) {
  put(style_.glyphs[cell.char_code], cell_look(cell, style_.depth, main_bg));
}

void Painter::raw(std::string_view bytes) {
  out_ += bytes;
  y_ = x_ = -1;
}

std::string Painter::finish() {
  if (acs_) out_ += style_.acs_off;
  if (look_ != kDefault) out_ += "\x1b[0m";
  acs_ = false;
  look_ = kDefault;
  return std::move(out_);
}

CellLook margin_look(int border, ColourDepth depth) {
  CellLook look = kDefault;
  look.bg = border_colour(border, depth);
  return look;
}

void paint_whole(Painter& p, const Screen& screen, const Placement& place) {
  const int main_bg = main_bg_for(screen, p.style().depth);
  paint_margins(p, screen, place);
  for (int row = 1; row <= place.rows_shown; ++row) {
    p.move_to(place.origin_y + row - 1, place.origin_x);
    for (int col = 1; col <= screen_cols; ++col) p.put_cell(screen.at(row, col), main_bg);
  }
}

void paint_changes(Painter& p, const Screen& before, const Screen& after, const Placement& place) {
  const int main_bg = main_bg_for(after, p.style().depth);
  if (before.border != after.border) paint_margins(p, after, place);
  for (int row = 1; row <= place.rows_shown; ++row) {
    if (before.cells[row - 1] == after.cells[row - 1]) continue;
    for (int col = 1; col <= screen_cols; ++col) {
      const ScreenCell& cell = after.at(row, col);
      if (cell == before.at(row, col)) continue;
      p.move_to(place.origin_y + row - 1, place.origin_x + col - 1);
      p.put_cell(cell, main_bg);
    }
  }
}

}  // namespace tarvo
