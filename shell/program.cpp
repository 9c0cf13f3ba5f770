// The program's entry and hub: start-up and the main menu.

#include "shell/program.h"

#include <string_view>
#include <utility>

#include "catalog/catalog_menu.h"
#include "console/console.h"
#include "console/error_report.h"
#include "console/failure.h"
#include "convert/conversion_menu.h"
#include "convert/converter_tables.h"
#include "pages/category_pages.h"
#include "screen_kit/colour_scheme.h"
#include "screen_kit/press.h"
#include "screen_kit/screen_context.h"
#include "shell/exit_screen.h"
#include "shell/opening_screens.h"

namespace tarvo {

namespace {

// The main menu as it is drawn, top to bottom, after the screen is cleared;
// a press on a choice is its digit, on the exit line ESC.
constexpr PlacedText main_menu_texts[] = {
    {ColourRole::title, 2, 10, "          TARVO/QUILLBARROW   Engineering Software ", true},
    {ColourRole::title, 3, 10, "         A Division of the Quillbarrow Book Company .", true},
    {ColourRole::menu, 8, 25, "1. Unit Conversion Package ", true, keys::ordinary('1')},
    {ColourRole::menu, 10, 25, "2. TARVO/Quillbarrow Catalog", true, keys::ordinary('2')},
    {ColourRole::menu, 12, 25, "3. Program Categories", true, keys::ordinary('3')},
    {ColourRole::highlight, 22, 25, "Select either 1, 2 or 3", false},
    {ColourRole::highlight, 24, 25, "Exit with the <ESC> key.", false, keys::escape},
};

PressKeys main_menu_press(CellPress p) { return press_keys(key_of_pressed_text(main_menu_texts, p)); }

// Clears the screen in the text colours and draws the menu; the text colours
// are in force again afterwards and the cursor rests behind the last prompt.
void draw_main_menu(const ScreenContext& ctx) {
  use_colours(ctx, ColourRole::text);
  ctx.console.clear_screen();
  for (const PlacedText& t : main_menu_texts) print_placed(ctx, t);
  use_colours(ctx, ColourRole::text);
}

}  // namespace

int run_program(Console& console, ProgramState& state, std::optional<Failure>* reported) {
  try {
    try {
      start_up(console, state);
      main_menu(ScreenContext{console, state.colours}, state);
    } catch (const Failure& f) {
      if (reported != nullptr) *reported = f;
      report_error(console, f.code, f.statement);
    }
  } catch (const ProgramEnd& e) {
    return e.exit_status;
  }
}

int run_program(Terminal& terminal, std::vector<std::string> search_folders,
                std::optional<Failure>* reported) {
  Console console(terminal, std::move(search_folders));
  ProgramState state;
  return run_program(console, state, reported);
}

void start_up(Console& console, ProgramState& state) {
  state.colours = load_colour_scheme(console);
  opening_screens(ScreenContext{console, state.colours});
  unit_table_setup(state.units, state.converter);
}

void main_menu(const ScreenContext& ctx, ProgramState& state) {
  draw_main_menu(ctx);
  for (;;) {
    const Key key = ctx.console.await_key(main_menu_press);
    if (key.extended) {
      ctx.console.beep();
      continue;
    }
    switch (key.code) {
      case '1':
        conversion_menu(ctx, state.units, state.converter);
        draw_main_menu(ctx);
        break;
      case '2':
        catalog_menu(ctx);
        draw_main_menu(ctx);
        break;
      case '3':
        show_category_pages(ctx);
        draw_main_menu(ctx);
        break;
      case keys::escape.code:
        exit_screen(ctx.console);
      default:
        ctx.console.beep();
        break;
    }
  }
}

}  // namespace tarvo
