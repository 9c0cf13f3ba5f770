// The bytes the front end writes itself: the last screen after curses has let
// the terminal go, and the screen on 24-bit colour terminals. They are fed to
// a small model of a terminal, which shows where every row and the cursor end.
#include "terminal/final_screen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "pc/pc_palette.h"
#include "terminal/painter.h"
#include "terminal/terminal_traits.h"

namespace tarvo {
namespace {

// A terminal as far as these bytes need one: cursor addressing (CUP, CUF,
// CUU), CR, LF with scrolling at the bottom, the wrap after the last column
// (xenl), SGR colours (30-37, 90-97, 38;5;n, 38;2;r;g;b and the backgrounds)
// and attributes, the alternate set by ESC ( 0 / ESC ( B and by SO / SI once
// ESC ) 0 has chosen it.
class TerminalModel {
 public:
  struct Cell {
    std::string glyph = " ";
    std::string fg, bg;  // "" default, "i<n>" a colour number, "#rrggbb" 24-bit
    bool bold = false, blink = false, reverse = false, acs = false;
    bool operator==(const Cell&) const = default;
  };

  TerminalModel(int lines, int cols) : lines_(lines), cols_(cols), grid_(lines, std::vector<Cell>(cols)) {}

  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }

  std::string text(int y, int x, int n) const {
    std::string s;
    for (int i = 0; i < n && x + i < cols_; ++i) s += grid_[y][x + i].glyph;
    return s;
  }
  const Cell& cell(int y, int x) const { return grid_[y][x]; }
  const std::vector<std::vector<Cell>>& grid() const { return grid_; }
  int y() const { return y_; }
  int x() const { return x_; }
  int scrolled() const { return scrolled_; }
  void place_cursor(int y, int x) {
    y_ = y;
    x_ = x;
  }

 private:
  std::size_t step(const std::string& b, std::size_t i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == '\r') {
      x_ = 0;
      wrap_ = false;
      return i + 1;
    }
    if (c == '\n') {
      line_feed();
      return i + 1;
    }
    if (c == 0x0E || c == 0x0F) {
      shifted_ = c == 0x0E;
      return i + 1;
    }
    if (c == 0x1B) return escape(b, i);
    EXPECT_GE(c, 0x20) << "control byte " << int(c) << " reached the terminal";
    std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    put(b.substr(i, n));
    return i + n;
  }

  std::size_t escape(const std::string& b, std::size_t i) {
    if (i + 2 < b.size() && (b[i + 1] == '(' || b[i + 1] == ')')) {
      if (b[i + 1] == '(') g0_acs_ = b[i + 2] == '0';
      if (b[i + 1] == ')') g1_acs_ = b[i + 2] == '0';
      return i + 3;
    }
    EXPECT_EQ(b[i + 1], '[') << "an escape that is not CSI at " << i;
    std::size_t j = i + 2;
    std::vector<int> p;
    int v = -1;
    while (j < b.size() && ((b[j] >= '0' && b[j] <= '9') || b[j] == ';')) {
      if (b[j] == ';') {
        p.push_back(v < 0 ? 0 : v);
        v = -1;
      } else {
        v = (v < 0 ? 0 : v * 10) + (b[j] - '0');
      }
      ++j;
    }
    if (v >= 0) p.push_back(v);
    const char final = j < b.size() ? b[j] : '?';
    const int first = p.empty() ? 1 : std::max(p[0], 1);
    wrap_ = false;
    switch (final) {
      case 'H':
        y_ = std::min(first, lines_) - 1;
        x_ = std::min(p.size() > 1 ? std::max(p[1], 1) : 1, cols_) - 1;
        break;
      case 'C':
        x_ = std::min(x_ + first, cols_ - 1);
        break;
      case 'A':
        y_ = std::max(y_ - first, 0);
        break;
      case 'm':
        sgr(p);
        break;
      default:
        ADD_FAILURE() << "unexpected CSI final " << final;
    }
    return j + 1;
  }

  void sgr(const std::vector<int>& p) {
    if (p.empty()) pen_ = Cell{};
    for (std::size_t k = 0; k < p.size(); ++k) {
      const int n = p[k];
      if (n == 0) {
        pen_ = Cell{};
      } else if (n == 1) {
        pen_.bold = true;
      } else if (n == 5) {
        pen_.blink = true;
      } else if (n == 7) {
        pen_.reverse = true;
      } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
        pen_.fg = "i" + std::to_string(n >= 90 ? n - 82 : n - 30);
      } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
        pen_.bg = "i" + std::to_string(n >= 100 ? n - 92 : n - 40);
      } else if ((n == 38 || n == 48) && k + 2 < p.size() && p[k + 1] == 5) {
        (n == 38 ? pen_.fg : pen_.bg) = "i" + std::to_string(p[k + 2]);
        k += 2;
      } else if ((n == 38 || n == 48) && k + 4 < p.size() && p[k + 1] == 2) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", p[k + 2], p[k + 3], p[k + 4]);
        (n == 38 ? pen_.fg : pen_.bg) = hex;
        k += 4;
      } else {
        ADD_FAILURE() << "unexpected SGR parameter " << n;
      }
    }
  }

  void line_feed() {
    wrap_ = false;
    if (y_ < lines_ - 1) {
      ++y_;
      return;
    }
    grid_.erase(grid_.begin());
    grid_.emplace_back(cols_);
    ++scrolled_;
  }

  void put(const std::string& glyph) {
    if (wrap_) {
      x_ = 0;
      line_feed();
    }
    Cell c = pen_;
    c.glyph = glyph;
    c.acs = shifted_ ? g1_acs_ : g0_acs_;
    grid_[y_][x_] = c;
    if (x_ == cols_ - 1) {
      wrap_ = true;
    } else {
      ++x_;
    }
  }

  int lines_, cols_;
  std::vector<std::vector<Cell>> grid_;
  int y_ = 0, x_ = 0;
  bool wrap_ = false, shifted_ = false, g0_acs_ = false, g1_acs_ = false;
  Cell pen_;
  int scrolled_ = 0;
};

void put_text(Screen& s, int row, int col, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    s.at(row, col + static_cast<int>(i)).char_code = static_cast<std::uint8_t>(text[i]);
}

// The style of a UTF-8 terminal of 16 colours.
PaintStyle utf8_style() {
  PaintStyle style;
  for (int c = 0; c < 256; ++c)
    style.glyphs[static_cast<std::size_t>(c)].ch = cp437_glyph(static_cast<std::uint8_t>(c));
  return style;
}

constexpr int row_of_bar = 6;

// A screen with its row number written on every row, and a bar of blocks.
Screen numbered_rows() {
  Screen s;
  for (auto& row : s.cells)
    for (auto& c : row) c.bg = 1;
  for (int row = 1; row <= screen_rows; ++row) put_text(s, row, 2, "ROW " + std::to_string(row));
  for (int col = 1; col <= 80; ++col) s.at(row_of_bar, col) = ScreenCell{219, 14, 1, false};
  s.border = 1;
  return s;
}

struct EndCase {
  const char* name;
  bool cursor_shown;
  int cursor_row, cursor_col;
  bool line_end;
};

const EndCase kEnds[] = {
    {"ExitScreen", true, 23, 1, false},  // after the farewell screen's last line end
    {"ErrorReport", true, 3, 1, false},  // two rows below "File not found in line 10000"
    {"SignalInLineEntry", true, 21, 47, true},
    {"SignalInAMenu", false, 1, 1, true},
};

struct Size {
  int lines, cols;
};
const Size kSizes[] = {{24, 80}, {25, 80}, {30, 100}};

struct ReprintParam {
  EndCase end;
  Size size;
  bool reprint;
};

std::string param_name(const ::testing::TestParamInfo<ReprintParam>& param_info) {
  const ReprintParam& p = param_info.param;
  return std::string(p.end.name) + "_" + std::to_string(p.size.cols) + "x" + std::to_string(p.size.lines) +
         (p.reprint ? "_Reprinted" : "_AlreadyThere");
}

std::vector<ReprintParam> reprint_params() {
  std::vector<ReprintParam> out;
  for (const EndCase& e : kEnds)
    for (const Size& s : kSizes)
      for (bool reprint : {true, false}) out.push_back({e, s, reprint});
  return out;
}

class Reprint : public ::testing::TestWithParam<ReprintParam> {};

// Where every row shows and where the cursor ends, on a normal screen that
// holds nothing (the screen was curses' own) or already shows the screen.
TEST_P(Reprint, RowsAndCursorWhereTheUserSawThem) {
  const ReprintParam& p = GetParam();
  Screen screen = numbered_rows();
  screen.cursor_shown = p.end.cursor_shown;
  screen.cursor_row = p.end.cursor_row;
  screen.cursor_col = p.end.cursor_col;
  const Placement place = place_screen(p.size.lines, p.size.cols);
  const PaintStyle style = utf8_style();
  TerminalModel term(p.size.lines, p.size.cols);
  if (!p.reprint) {
    Painter drawn(style, place.lines, place.cols);
    paint_whole(drawn, screen, place);
    term.feed(drawn.finish());
  }
  term.place_cursor(p.size.lines - 1, 0);  // where curses leaves the cursor at its end
  const int scrolled_before = term.scrolled();
  term.feed(final_screen_text(screen, place, style, FinalEnd{p.reprint, p.end.line_end}));

  int want_y, want_x;
  if (p.end.cursor_shown) {
    want_y = place.origin_y + p.end.cursor_row - 1;
    want_x = place.origin_x + p.end.cursor_col - 1;
  } else {
    want_y = place.origin_y + place.rows_shown - 1;
    want_x = 0;
  }
  // The one line end after a signal scrolls only from the terminal's last row.
  int scrolls = 0;
  if (p.end.line_end) {
    scrolls = want_y == p.size.lines - 1 ? 1 : 0;
    want_y = std::min(want_y + 1, p.size.lines - 1);
    want_x = 0;
  }

  for (int row = 1 + scrolls; row <= place.rows_shown; ++row) {
    SCOPED_TRACE(row);
    const int y = place.origin_y + row - 1 - scrolls;
    const std::string label = "ROW " + std::to_string(row);
    if (row == row_of_bar) {
      EXPECT_EQ(term.text(y, place.origin_x, 3), "███");
      EXPECT_EQ(term.cell(y, place.origin_x).fg, "i11");
      EXPECT_EQ(term.cell(y, place.origin_x).bg, "i4");
    } else {
      EXPECT_EQ(term.text(y, place.origin_x + 1, static_cast<int>(label.size())), label);
    }
  }
  if (place.origin_x > 0) {
    EXPECT_EQ(term.cell(place.origin_y, 0).bg, "i4") << "the margin in the border colour";
  }
  EXPECT_EQ(term.y(), want_y);
  EXPECT_EQ(term.x(), want_x);
  EXPECT_EQ(term.scrolled() - scrolled_before, scrolls);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Reprint, ::testing::ValuesIn(reprint_params()), param_name);

TEST(FinalScreen, OnlyTheCursorMovesWhereTheScreenIsAlreadyThere) {
  Screen screen = numbered_rows();
  screen.cursor_shown = true;
  screen.cursor_row = 23;
  screen.cursor_col = 1;
  const std::string text =
      final_screen_text(screen, place_screen(30, 100), utf8_style(), FinalEnd{false, false});
  EXPECT_EQ(text, "\x1b[25;11H");
  screen.cursor_row = 21;
  screen.cursor_col = 47;
  EXPECT_EQ(final_screen_text(screen, place_screen(24, 80), utf8_style(), FinalEnd{false, true}),
            "\x1b[21;47H\r\n");
}

// A terminal smaller than the screen gets the rows one below the other, cut
// to its width; they scroll as they need and the cursor ends on its cell.
TEST(FinalScreen, TooSmallTerminalGetsTheRowsAsLines) {
  Screen screen = numbered_rows();
  put_text(screen, 22, 1, std::string(70, 'x'));
  screen.cursor_shown = true;
  screen.cursor_row = 24;
  screen.cursor_col = 5;
  const Placement place = place_screen(20, 60);
  ASSERT_TRUE(place.too_small);
  TerminalModel term(20, 60);
  term.feed(final_screen_text(screen, place, utf8_style(), FinalEnd{true, false}));
  EXPECT_EQ(term.scrolled(), 5);
  EXPECT_EQ(term.text(1, 1, 5), "ROW 7");
  EXPECT_EQ(term.text(16, 0, 60), std::string(60, 'x'));
  EXPECT_EQ(term.y(), 18);
  EXPECT_EQ(term.x(), 4);
}

Screen hostile_screen() {
  Screen screen;
  for (int col = 1; col <= 80; ++col) screen.at(1, col).char_code = static_cast<std::uint8_t>(col - 1);
  put_text(screen, 2, 1, "\x1b[2J\x1b]0;title\x07\x0d\x0a\x0c\x08\x7f");
  screen.at(3, 1) = ScreenCell{219, 14, 1, false};
  screen.cursor_shown = true;
  screen.cursor_row = 5;
  return screen;
}

TEST(FinalScreen, CellsShowAsGlyphsNeverAsControls) {
  const std::string text =
      final_screen_text(hostile_screen(), place_screen(25, 80), utf8_style(), FinalEnd{});
  TerminalModel term(25, 80);
  term.feed(text);  // fails on any control byte or escape the model does not know
  EXPECT_EQ(term.text(1, 0, 19), "←[2J←]0;title•♪◙♀◘⌂");
  EXPECT_EQ(term.text(0, 0, 4), " ☺☻♥");
  EXPECT_NE(text.find("\x1b[93;44m█"), std::string::npos);
}

// Every look and glyph class on one screen, and a second screen that differs
// from it in scattered cells, in a highlight moved and in the border.
Screen varied_screen(int shift) {
  Screen s;
  for (int row = 1; row <= screen_rows; ++row) {
    for (int col = 1; col <= screen_cols; ++col) {
      ScreenCell& c = s.at(row, col);
      const int k = row * 7 + col * 3 + ((row + col) % 11 == 0 ? shift : 0);
      c.char_code = static_cast<std::uint8_t>(k % 5 == 0 ? 196 : k % 7 == 0 ? 219 : 'A' + k % 26);
      c.fg = static_cast<std::uint8_t>((k / 3) % 16);
      c.bg = static_cast<std::uint8_t>(row == 24 && col > 20 + shift && col < 40 + shift ? 7 : 1);
      c.blink = k % 13 == 0;
    }
  }
  s.border = shift % 16;
  return s;
}

struct DepthCase {
  const char* name;
  ColourDepth depth;
  bool utf8;
};

class Changes : public ::testing::TestWithParam<DepthCase> {};

// Drawing only the changes onto the first screen leaves the terminal exactly
// as drawing the second screen whole.
TEST_P(Changes, LeaveTheTerminalAsAWholeDrawing) {
  PaintStyle style = utf8_style();
  style.depth = GetParam().depth;
  if (!GetParam().utf8) {
    style.glyphs = glyphs_for_terminal(false, "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
    style.acs_enable = "\x1b)0";
    style.acs_on = "\x0e";
    style.acs_off = "\x0f";
  }
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.cols);
    const Placement place = place_screen(size.lines, size.cols);
    const Screen before = varied_screen(0), after = varied_screen(3);
    TerminalModel stepped(size.lines, size.cols), whole(size.lines, size.cols);
    Painter first(style, size.lines, size.cols);
    paint_whole(first, before, place);
    stepped.feed(first.finish());
    Painter change(style, size.lines, size.cols);
    paint_changes(change, before, after, place);
    const std::string changed = change.finish();
    stepped.feed(changed);
    Painter all(style, size.lines, size.cols);
    paint_whole(all, after, place);
    const std::string drawn = all.finish();
    whole.feed(drawn);
    EXPECT_TRUE(stepped.grid() == whole.grid());
    EXPECT_LT(changed.size(), drawn.size() / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, Changes,
                         ::testing::Values(DepthCase{"Direct", ColourDepth::direct, true},
                                           DepthCase{"Sixteen", ColourDepth::sixteen, true},
                                           DepthCase{"None", ColourDepth::none, true},
                                           DepthCase{"DirectAlternateSet", ColourDepth::direct, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Painter, AlternateSetLinesAndAReverseBlockInALocaleWithoutUtf8) {
  PaintStyle style;
  style.glyphs = glyphs_for_terminal(false, "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
  style.acs_on = "\x1b(0";
  style.acs_off = "\x1b(B";
  Screen screen;
  screen.at(1, 1).char_code = 218;
  screen.at(1, 2).char_code = 196;
  screen.at(1, 3).char_code = 191;
  screen.at(1, 4).char_code = 'A';
  screen.at(1, 5) = ScreenCell{219, 14, 1, false};
  screen.at(1, 6).char_code = 248;
  const Placement place = place_screen(25, 80);
  Painter p(style, 25, 80);
  paint_whole(p, screen, place);
  const std::string bytes = p.finish();
  TerminalModel term(25, 80);
  term.feed(bytes);
  EXPECT_EQ(term.text(0, 0, 6), "lqkA f");
  for (int x : {0, 1, 2, 5}) EXPECT_TRUE(term.cell(0, x).acs) << x;
  EXPECT_FALSE(term.cell(0, 3).acs);
  EXPECT_TRUE(term.cell(0, 4).reverse) << "the block as a reverse-video blank";
  EXPECT_EQ(term.cell(0, 4).fg, "i11");
  EXPECT_NE(bytes.find("\x1b(0lqk\x1b(B"), std::string::npos) << "one switch for a run of lines";
}

TEST(Painter, TheBottomRightCellIsLeftOutWhereWritingItScrolls) {
  PaintStyle style = utf8_style();
  style.last_cell_scrolls = true;
  Screen screen;
  screen.at(25, 80).char_code = 'Z';
  screen.at(25, 79).char_code = 'Y';
  Painter p(style, 25, 80);
  paint_whole(p, screen, place_screen(25, 80));
  const std::string bytes = p.finish();
  EXPECT_NE(bytes.find('Y'), std::string::npos);
  EXPECT_EQ(bytes.find('Z'), std::string::npos);
}

// Unchanged cells between two changed ones: written again where that is no
// longer than moving over them, moved over where it is.
TEST(Painter, UnchangedCellsBetweenChangesAreWrittenAgainWhereThatIsShorter) {
  const PaintStyle style = utf8_style();
  Screen before;
  put_text(before, 5, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  before.at(5, 10).bg = 7;  // "J" highlighted
  struct Case {
    const char* name;
    int first, second;  // the changed columns
    const char* bytes;  // what goes out between their glyphs
  };
  const Case cases[] = {
      {"one plain cell", 3, 5, "xDy"},
      {"two plain cells", 3, 6, "xDEy"},
      {"a run longer than the move", 3, 20, "x\x1b[16Cy"},
      {"a highlighted cell", 9, 11, "x\x1b[Cy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen after = before;
    after.at(5, c.first).char_code = 'x';
    after.at(5, c.second).char_code = 'y';
    Painter p(style, 25, 80);
    paint_changes(p, before, after, place_screen(25, 80));
    const std::string bytes = p.finish();
    EXPECT_NE(bytes.find(c.bytes), std::string::npos) << bytes;
    TerminalModel stepped(25, 80), whole(25, 80);
    Painter first(style, 25, 80), all(style, 25, 80);
    paint_whole(first, before, place_screen(25, 80));
    stepped.feed(first.finish());
    stepped.feed(bytes);
    paint_whole(all, after, place_screen(25, 80));
    whole.feed(all.finish());
    EXPECT_TRUE(stepped.grid() == whole.grid());
  }
}

// How the model names a terminal colour (0-15, ANSI order) drawn at a depth.
std::string colour_name(int colour, ColourDepth depth) {
  if (colour < 0) return "";
  if (depth != ColourDepth::direct) return "i" + std::to_string(colour);
  return rgb_hex(ansi_of_pc[static_cast<std::size_t>(colour & 7)] + (colour >= 8 ? 8 : 0));
}

// The cell a terminal should show for a screen cell drawn in a style.
TerminalModel::Cell expected_cell(const ScreenCell& cell, const PaintStyle& style, int main_bg) {
  const Glyph& glyph = style.glyphs[cell.char_code];
  CellLook look = cell_look(cell, style.depth, main_bg);
  if (glyph.reverse) look.reverse = !look.reverse;
  TerminalModel::Cell want;
  want.glyph.clear();
  append_utf8(want.glyph, glyph.ch);
  want.fg = colour_name(look.fg, style.depth);
  want.bg = colour_name(look.bg, style.depth);
  want.bold = look.bold;
  want.blink = look.blink;
  want.reverse = look.reverse;
  want.acs = glyph.acs != 0 && !style.acs_on.empty();
  return want;
}

void expect_screen_shown(const TerminalModel& term, const Screen& screen, const PaintStyle& style,
                         const Placement& place) {
  const int main_bg = style.depth == ColourDepth::none ? main_background(screen) : 0;
  int wrong = 0;
  for (int row = 1; row <= place.rows_shown; ++row) {
    for (int col = 1; col <= screen_cols; ++col) {
      const TerminalModel::Cell want = expected_cell(screen.at(row, col), style, main_bg);
      const TerminalModel::Cell& got = term.cell(place.origin_y + row - 1, place.origin_x + col - 1);
      if (!(got == want) && ++wrong <= 3) {
        ADD_FAILURE() << "row " << row << ", column " << col << ": '" << got.glyph << "' " << got.fg << "/"
                      << got.bg << " where '" << want.glyph << "' " << want.fg << "/" << want.bg;
      }
    }
  }
  if (place.origin_x > 0) {
    EXPECT_EQ(term.cell(place.origin_y, 0).bg,
              colour_name(border_colour(screen.border, style.depth), style.depth))
        << "the margin in the border colour";
  }
}

// Whether the bytes hold two SGR sequences one straight after the other.
bool has_sgr_after_sgr(const std::string& bytes) {
  bool after_sgr = false;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] != '\x1b' || i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      after_sgr = false;
      ++i;
      continue;
    }
    std::size_t j = i + 2;
    while (j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';')) ++j;
    const bool sgr = j < bytes.size() && bytes[j] == 'm';
    if (sgr && after_sgr) return true;
    after_sgr = sgr;
    i = j + 1;
  }
  return false;
}

struct TypeCase {
  const char* name;
  const char* term;
  const char* codeset;
  bool no_color;
  const char* colorterm;
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

const TypeCase kTypes[] = {
    {"Xterm", "xterm", "UTF-8", false, ""},
    {"XtermCLocale", "xterm", "ANSI_X3.4-1968", false, ""},
    {"Xterm256", "xterm-256color", "UTF-8", false, ""},
    {"Truecolor", "xterm-256color", "UTF-8", false, "truecolor"},
    {"NoColor", "xterm-256color", "UTF-8", true, "truecolor"},
    {"Vt100", "vt100", "UTF-8", false, ""},
    {"Vt100CLocale", "vt100", "ANSI_X3.4-1968", false, ""},
    {"Linux", "linux", "UTF-8", false, ""},
    {"LinuxCLocale", "linux", "ANSI_X3.4-1968", false, ""},
    {"Screen", "screen", "UTF-8", false, ""},
    {"Tmux256", "tmux-256color", "UTF-8", false, ""},
    {"Tmux256CLocale", "tmux-256color", "ANSI_X3.4-1968", false, ""},
    {"RxvtUnicode256", "rxvt-unicode-256color", "UTF-8", false, ""},
    {"RxvtUnicode256CLocale", "rxvt-unicode-256color", "ANSI_X3.4-1968", false, ""},
};

// In the UTF-8 cases the glyphs are the Unicode ones only where the locale
// knows their width: the test runs in a UTF-8 locale for them.
class TerminalTypes : public ::testing::TestWithParam<TypeCase> {
 protected:
  void SetUp() override {
    old_locale_ = std::setlocale(LC_CTYPE, nullptr);
    if (std::string(GetParam().codeset) == "UTF-8" && std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
      GTEST_SKIP() << "no C.UTF-8 locale";
    }
  }
  void TearDown() override { std::setlocale(LC_CTYPE, old_locale_.c_str()); }

 private:
  std::string old_locale_;
};

// Each terminal type's own strings, fed to the model: every cell shows with
// its glyph and look, after a whole drawing and after the changes to the
// next screen; where the strings are the standard forms, a change of look is
// one sequence.
TEST_P(TerminalTypes, EveryCellShowsInTheTerminalsOwnStrings) {
  const TypeCase& c = GetParam();
  const std::optional<TerminfoEntry> entry = read_terminfo(c.term, -1);
  ASSERT_TRUE(entry.has_value()) << c.term;
  const TerminalTraits traits = terminal_traits({c.term, c.no_color, c.colorterm, c.codeset}, *entry);
  const PaintStyle& style = traits.paint;
  for (const Size& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.lines));
    const Placement place = place_screen(size.lines, size.cols);
    const Screen before = varied_screen(0), after = varied_screen(3);
    TerminalModel term(size.lines, size.cols);
    Painter whole(style, size.lines, size.cols);
    paint_whole(whole, before, place);
    const std::string drawn = whole.finish();
    term.feed(drawn);
    expect_screen_shown(term, before, style, place);
    Painter change(style, size.lines, size.cols, whole.acs_enabled());
    paint_changes(change, before, after, place);
    const std::string changed = change.finish();
    term.feed(changed);
    expect_screen_shown(term, after, style, place);
    if (style.sgr.combined) {
      EXPECT_FALSE(has_sgr_after_sgr(drawn + changed)) << "a change of look in more than one sequence";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Types, TerminalTypes, ::testing::ValuesIn(kTypes),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tarvo
