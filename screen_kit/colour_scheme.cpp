// The colour scheme of TARVO.DAT and the four colour sets built from it.

#include "screen_kit/colour_scheme.h"

#include "console/console.h"
#include "console/failure.h"
#include "console/text_file.h"
#include "screen_kit/screen_context.h"

namespace tarvo {

namespace {

// Statement of the colour file's open and of its seven reads.
constexpr int load_statement = 10000;

// A role's numbers and the statement of its first use in the program: the
// text and title colours are first set at the start of the opening screens,
// the menu colours a little later there, the highlight colours at the main
// menu's prompt line. Later uses cannot fail, since the numbers never change.
struct RoleColours {
  Single fg;
  Single bg;
  Single border;
  int statement;
};

RoleColours role_colours(const ColourScheme& c, ColourRole role) {
  switch (role) {
    case ColourRole::text:
      return {c.text_fg, c.background, c.border, 10001};
    case ColourRole::title:
      return {c.title_fg, c.background, c.border, 10001};
    case ColourRole::menu:
      return {c.menu_fg, c.background, c.border, 10172};
    case ColourRole::highlight:
      return {c.highlight_fg, c.highlight_bg, c.border, 16};
  }
  return {c.text_fg, c.background, c.border, 10001};
}

}  // namespace

ColourScheme load_colour_scheme(Console& console) {
  return at_statement(load_statement, [&] {
    auto file = open_text_file("TARVO.DAT", console.files());
    ColourScheme c{};
    // The file order; nothing after the seventh number is read.
    for (Single* field :
         {&c.text_fg, &c.background, &c.border, &c.highlight_bg, &c.highlight_fg, &c.title_fg, &c.menu_fg}) {
      *field = read_number_field(*file);
    }
    close_text_file(file);
    return c;
  });
}

void use_colours(const ScreenContext& ctx, ColourRole role) {
  const RoleColours r = role_colours(ctx.colours, role);
  // A refused number is reported at the statement of the role's first use.
  at_statement(r.statement, [&] {
    const int fg = round_to_whole(r.fg);
    const int bg = round_to_whole(r.bg);
    const int border = round_to_whole(r.border);
    ctx.console.set_colours(fg, bg, border);
  });
}

void print_placed(const ScreenContext& ctx, const PlacedText& t) {
  use_colours(ctx, t.colours);
  ctx.console.move_cursor(t.row, t.col);
  ctx.console.print_text(t.text, t.line_end);
}

void print_rows(Console& console, int col, std::span<const RowText> rows) {
  for (const RowText& r : rows) {
    console.move_cursor(r.row, col);
    console.print_text(r.text, true);
  }
}

}  // namespace tarvo
