// The three pages describing the maker's program categories, each ended by
// the shared pause.

#include "pages/category_pages.h"

#include "console/console.h"
#include "pages/category_texts.h"
#include "screen_kit/colour_scheme.h"
#include "screen_kit/press_any_key.h"
#include "screen_kit/screen_context.h"

namespace tarvo {

namespace {

// The title on row 1 from column 25, the items one per row from row 3.
void show_page(const ScreenContext& ctx, const CategoryPage& page) {
  Console& con = ctx.console;
  con.clear_screen();
  use_colours(ctx, ColourRole::title);
  con.move_cursor(1, 25);
  con.print_text(page.title, true);
  use_colours(ctx, ColourRole::text);
  con.move_cursor(3, 1);
  for (const PageItem& item : page.items) {
    if (item.kind == PageItemKind::heading) {
      use_colours(ctx, ColourRole::menu);
      con.print_text(item.text, true);
      use_colours(ctx, ColourRole::text);
    } else {
      con.print_text(item.text, true);
    }
  }
  press_any_key(ctx);
}

}  // namespace

void show_category_pages(const ScreenContext& ctx) {
  for (const CategoryPage& page : category_pages) show_page(ctx, page);
}

}  // namespace tarvo
