// The program's entry and hub: start-up and the main menu.

#include "shell/program.h"

#include <string_view>

#include "catalog/catalog_menu.h"
#include "console/console.h"
#include "console/error_report.h"
#include "console/failure.h"
#include "convert/conversion_menu.h"
#include "convert/converter_tables.h"
#include "pages/category_pages.h"
#include "screen_kit/colour_scheme.h"
#include "screen_kit/program_state.h"
#include "shell/exit_screen.h"
#include "shell/opening_screens.h"

namespace tarvo {

namespace {

// The main menu as it is drawn, top to bottom, after the screen is cleared.
constexpr PlacedText main_menu_texts[] = {
    {ColourRole::title, 2, 10, "          TARVO/QUILLBARROW   Engineering Software ", true},
    {ColourRole::title, 3, 10, "         A Division of the Quillbarrow Book Company .", true},
    {ColourRole::menu, 8, 25, "1. Unit Conversion Package ", true},
    {ColourRole::menu, 10, 25, "2. TARVO/Quillbarrow Catalog", true},
    {ColourRole::menu, 12, 25, "3. Program Categories", true},
    {ColourRole::highlight, 22, 25, "Select either 1, 2 or 3", false},
    {ColourRole::highlight, 24, 25, "Exit with the <ESC> key.", false},
};

// Clears the screen in the text colours and draws the menu; the text colours
// are in force again afterwards and the cursor rests behind the last prompt.
void draw_main_menu() {
  use_colours(ColourRole::text);
  con().clear_screen();
  for (const PlacedText& t : main_menu_texts) print_placed(t);
  use_colours(ColourRole::text);
}

}  // namespace

int run_program(Terminal& terminal, std::optional<Failure>* reported) {
  Console console(terminal);
  ActiveConsole active(console);
  program_state() = ProgramState{};
  set_statement(0);
  try {
    try {
      start_up();
      main_menu();
    } catch (const Failure& f) {
      if (reported != nullptr) *reported = f;
      report_error(f.code, f.statement);
    }
  } catch (const ProgramEnd& e) {
    return e.exit_status;
  }
}

void start_up() {
  load_colour_scheme();
  opening_screens();
  unit_table_setup();
}

void main_menu() {
  draw_main_menu();
  for (;;) {
    const Key key = con().await_key();
    if (key.extended) {
      con().beep();
      continue;
    }
    switch (key.code) {
      case '1':
        conversion_menu();
        draw_main_menu();
        break;
      case '2':
        catalog_menu();
        draw_main_menu();
        break;
      case '3':
        show_category_pages();
        draw_main_menu();
        break;
      case 27:
        exit_screen();
      default:
        con().beep();
        break;
    }
  }
}

}  // namespace tarvo
