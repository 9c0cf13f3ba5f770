// The three pages describing the maker's program categories, each ended by
// the shared pause.

#include "pages/category_pages.h"

#include "console/console.h"
#include "pages/category_texts.h"
#include "screen_kit/colour_scheme.h"
#include "screen_kit/press_any_key.h"

namespace tarvo {

namespace {

// The title on row 1 from column 25, the items one per row from row 3.
void show_page(const CategoryPage& page) {
  con().clear_screen();
  use_colours(ColourRole::title);
  con().move_cursor(1, 25);
  con().print_text(page.title, true);
  use_colours(ColourRole::text);
  con().move_cursor(3, 1);
  for (const PageItem& item : page.items) {
    if (item.kind == PageItemKind::heading) {
      use_colours(ColourRole::menu);
      con().print_text(item.text, true);
      use_colours(ColourRole::text);
    } else {
      con().print_text(item.text, true);
    }
  }
  press_any_key();
}

}  // namespace

void show_category_pages() {
  for (const CategoryPage& page : category_pages) show_page(page);
}

}  // namespace tarvo
