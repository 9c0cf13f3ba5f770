// The conversion menu: the 4 by 4 box grid of categories, the highlight that
// the arrow keys move with wrap-around, Enter to open a category, ESC back to
// the main menu. Also the grid cursor's key reader.

#include "convert/conversion_menu.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "convert/converter_tables.h"
#include "internal/category_screen.h"
#include "internal/converter_context.h"
#include "internal/grid_cursor.h"
#include "screen_kit/colour_scheme.h"
#include "screen_kit/press.h"
#include "screen_kit/screen_context.h"
#include "units/unit_tables.h"

namespace tarvo {

namespace {

constexpr std::string_view kHeading = "                       TARVO ENGINEERING SOFTWARE";
// The key hints on row 24; a press on the exit hint is ESC.
constexpr PlacedText kHints[] = {
    {ColourRole::highlight, 24, 2, "Make selection with arrow keys then hit a return.", false},
    {ColourRole::highlight, 24, 60, "Exit with (Esc) key.", false, keys::escape},
};

// The 17 lines of the box grid, top to bottom: top edge, then per grid row
// three interior lines and a separator (the bottom edge after the last).
// Each kind is (left edge, run character, crossing, right edge).
struct FrameLine {
  char left, run, cross, right;
};
constexpr FrameLine kTop{'\xDA', '\xC4', '\xC2', '\xBF'};
constexpr FrameLine kInterior{'\xB3', ' ', '\xB3', '\xB3'};
constexpr FrameLine kSeparator{'\xC3', '\xC4', '\xC5', '\xB4'};
constexpr FrameLine kBottom{'\xC0', '\xC4', '\xC1', '\xD9'};
constexpr FrameLine kBoxGrid[17] = {
    kTop,      kInterior, kInterior, kInterior,  kSeparator, kInterior, kInterior, kInterior, kSeparator,
    kInterior, kInterior, kInterior, kSeparator, kInterior,  kInterior, kInterior, kBottom,
};

// One 69-character line of the box grid.
std::string frame_text(const FrameLine& kind) {
  const std::string run(16, kind.run);
  std::string line(1, kind.left);
  for (int box = 1; box <= 4; ++box) {
    line += run;
    line += (box < 4) ? kind.cross : kind.right;
  }
  return line;
}

// Prints a menu cell's category name at its place in the current colours.
void print_category_name(const ConverterContext& c, int row, int col) {
  c.console.move_cursor(c.tables.grid_row_pos[row], c.tables.grid_col_pos[col]);
  c.console.print_text(c.units.category_names[row][col], false);
}

// Clears the screen and draws what stays for the whole menu: heading, frame, hints.
void draw_full_screen(const ConverterContext& c) {
  Console& con = c.console;
  use_colours(c, ColourRole::text);
  con.clear_screen();
  con.print_text(kHeading, true);
  con.print_text("", true);
  use_colours(c, ColourRole::title);
  for (const FrameLine& kind : kBoxGrid) con.print_text(frame_text(kind), true);
  con.print_text("", true);
  for (const PlacedText& hint : kHints) print_placed(c, hint);
  use_colours(c, ColourRole::text);
}

// Rewrites the title line and the texts of the sixteen cells.
void draw_cell_texts(const ConverterContext& c) {
  const UnitTables& t = c.units;
  const ConverterTables& grid = c.tables;
  Console& con = c.console;
  con.move_cursor(2, 1);
  con.print_text(grid.blank_line, false);
  con.move_cursor(2, 1);
  con.print_text(t.title_lines[1], false);
  for (int row = 1; row <= 4; ++row) {
    for (int col = 1; col <= 4; ++col) print_category_name(c, row, col);
  }
  for (std::size_t i = 1; i <= t.sub_labels.size(); ++i) {
    const MenuCell& cell = t.sub_label_cells[i];
    con.move_cursor(grid.grid_row_pos[cell.row] + 1, grid.grid_col_pos[cell.col]);
    con.print_text(t.sub_labels[i], false);
  }
}

// Wraps a cursor that stepped off the 4 by 4 grid onto the opposite edge.
void wrap_menu_cursor(GridCursor& g) {
  if (g.cursor_col == 0) g.cursor_col = 4;
  if (g.cursor_col == 5) g.cursor_col = 1;
  if (g.cursor_row == 0) g.cursor_row = 4;
  if (g.cursor_row == 5) g.cursor_row = 1;
}

// The menu's settling for the arrows of a press: the wrap, no category.
void settle_menu_cursor(GridCursor& g, const ConversionCategory* /*category*/) { wrap_menu_cursor(g); }

// What a press on the menu stands for: on a category's box, the arrows that
// take the highlight there, then Enter; on the exit hint, ESC.
auto category_press(const GridCursor& g, const ConverterTables& tables) {
  return [&g, &tables](CellPress p) {
    if (const std::optional<Key> hint = grid_hint_key(p)) return press_keys(hint);
    const std::optional<MenuCell> box = box_at(tables, p);
    if (!box) return PressKeys{};
    std::optional<std::vector<Key>> arrows = arrows_to(g, *box, settle_menu_cursor, nullptr);
    if (!arrows) return PressKeys{};
    arrows->push_back(keys::enter);
    return PressKeys{std::move(*arrows)};
  };
}

}  // namespace

void step_grid_cursor(GridCursor& g, Key key) {
  if (!key.extended) return;
  if (key == keys::right) {
    g.cursor_col += 1;
  } else if (key == keys::left) {
    g.cursor_col -= 1;
  } else if (key == keys::up) {
    g.cursor_row -= 1;
  } else if (key == keys::down) {
    g.cursor_row += 1;
  }
}

void read_grid_key(Console& console, GridCursor& g, const PressMeaning& meaning) {
  const Key key = console.await_key(meaning);
  g.last_key = key.code;
  g.extended_key = key.extended;
  g.prev_col = g.cursor_col;
  g.prev_row = g.cursor_row;
  step_grid_cursor(g, key);
}

std::optional<Key> grid_hint_key(CellPress p) { return key_of_pressed_text(kHints, p); }

void conversion_menu(const ScreenContext& ctx, const UnitTables& units, ConverterTables& tables) {
  GridCursor g;
  const ConverterContext c{ctx, units, tables, g};
  const auto press = category_press(g, tables);
  draw_full_screen(c);
  for (;;) {
    draw_cell_texts(c);
    g.cursor_row = 1;
    g.cursor_col = 1;
    for (;;) {
      use_colours(c, ColourRole::highlight);
      print_category_name(c, g.cursor_row, g.cursor_col);
      use_colours(c, ColourRole::text);
      read_grid_key(c.console, g, press);
      if (g.last_key == keys::escape.code) return;
      if (g.last_key == keys::enter.code) {
        category_screen(c, units.category_at(g.prev_row, g.prev_col).category_number);
        break;  // back at the return entry
      }
      wrap_menu_cursor(g);
      if (g.cursor_row == g.prev_row && g.cursor_col == g.prev_col) {
        c.console.beep();
        continue;
      }
      print_category_name(c, g.prev_row, g.prev_col);
    }
  }
}

}  // namespace tarvo
