// The three screens of start-up: the logo, the version and disclaimer, and
// the support page, each ended by one key.

#include "shell/opening_screens.h"

#include <string_view>

#include "console/console.h"
#include "screen_kit/colour_scheme.h"
#include "screen_kit/press.h"
#include "screen_kit/press_any_key.h"
#include "screen_kit/screen_context.h"
#include "shell/texts.h"

namespace tarvo {

namespace {

constexpr std::string_view pause_prompt = "Hit any key to continue =>> ";

// The line under the logo and the copying notice of the logo screen.
constexpr std::string_view logo_caption = "                            Engineering Software    ";
constexpr std::string_view copy_notice[] = {
    "                This software package is not copy-protected ",
    "               We encourage you to make copies of this program",
    "               to distribute to your friends and colleagues.",
};

constexpr std::string_view version_line = "Catalog & Unit Conversion   Version 2.0";
constexpr std::string_view support_heading = "TECHNICAL POWER AND SUPPORT";

// Column of the logo's first character.
constexpr int logo_column = 9;

void blank_line(Console& con) { con.print_text("", true); }

// Rows 1-2 empty, the logo on rows 3-9, its caption on row 11, the notice on
// rows 13-15 and the pause on row 21.
void logo_screen(const ScreenContext& ctx) {
  Console& con = ctx.console;
  use_colours(ctx, ColourRole::text);
  con.clear_screen();
  use_colours(ctx, ColourRole::title);
  blank_line(con);
  blank_line(con);
  for (std::string_view pattern : texts::logo_pattern) {
    con.tab_to(logo_column);
    con.print_text(texts::block_letters(pattern), true);
  }
  blank_line(con);
  con.print_text(logo_caption, true);
  use_colours(ctx, ColourRole::menu);
  blank_line(con);
  for (std::string_view line : copy_notice) con.print_text(line, true);
  con.move_cursor(21, 20);
  con.print_text(pause_prompt, false);
  con.wait_key(any_key_press);
}

// The version on row 3, the disclaimer on rows 5-21, the pause on row 23.
void version_screen(const ScreenContext& ctx) {
  Console& con = ctx.console;
  con.clear_screen();
  use_colours(ctx, ColourRole::menu);
  con.move_cursor(3, 1);
  con.print_text(version_line, true);
  use_colours(ctx, ColourRole::text);
  con.print_text("    ", true);
  for (std::string_view line : texts::disclaimer) con.print_text(line, true);
  press_any_key(ctx);
}

// The heading on row 2, four paragraphs on rows 4-22 each after an empty
// row, the pause on row 23.
void support_screen(const ScreenContext& ctx) {
  Console& con = ctx.console;
  con.clear_screen();
  use_colours(ctx, ColourRole::menu);
  con.move_cursor(2, 1);
  con.print_text(support_heading, true);
  use_colours(ctx, ColourRole::text);
  for (auto paragraph : texts::support_paragraphs) {
    blank_line(con);
    for (std::string_view line : paragraph) con.print_text(line, true);
  }
  press_any_key(ctx);
}

}  // namespace

void opening_screens(const ScreenContext& ctx) {
  logo_screen(ctx);
  version_screen(ctx);
  support_screen(ctx);
}

}  // namespace tarvo
