// The catalog menu and the catalog file viewer.

#include "catalog/catalog_menu.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/failure.h"
#include "console/line_entry.h"
#include "console/parse_number.h"
#include "console/single.h"
#include "console/text_file.h"
#include "screen_kit/colour_scheme.h"
#include "screen_kit/press.h"
#include "screen_kit/screen_context.h"

namespace tarvo {

namespace {

// The heading and the entries, top to bottom; the frame is drawn between them.
// Each entry begins with the key that chooses it, and a row's entries stand
// apart by runs of blanks.
constexpr PlacedText heading_texts[] = {
    {ColourRole::text, 2, 15, "        TARVO/QUILLBARROW   Engineering Software ", true},
    {ColourRole::text, 3, 15, "         A Division of Quillbarrow Book Company.", true},
};
constexpr PlacedText entry_texts[] = {
    {ColourRole::menu, 9, 10, "1. Process Simulation and Design    6. Mathematics and Statistics", true},
    {ColourRole::menu, 11, 10, "2. Instrumentation                  7. Industrial Engineering", true},
    {ColourRole::menu, 13, 10, "3. Piping Design and Analysis       8. Equipment Design and Analysis", true},
    {ColourRole::menu, 15, 10, "4. Project Management               9. Reliability Engineering", true},
    {ColourRole::menu, 17, 10, "5. Petroleum Economics and Exploration       D - for Dealers ", true},
};

// The frame in the title colours: a row of one character from column 3 to 78.
struct FrameRow {
  int row;
  std::uint8_t code;
};
constexpr FrameRow frame_rows[] = {{5, 205}, {6, 219}, {20, 219}, {21, 205}};
constexpr int frame_col = 3;
constexpr int frame_width = 76;

constexpr int prompt_row = 23;
constexpr std::string_view choice_prompt =
    "Enter an option number for program descriptions or an <ESC> to exit =>> ";
constexpr int prompt_wipe_width = 77;

constexpr int pause_row = 24;
constexpr int pause_col = 10;
constexpr std::string_view pause_prompt = "Press any key to continue or an <ESC> to exit =>> ";
// The part of the pause prompt a press on which is ESC.
constexpr std::string_view escape_word = "<ESC>";

// The notice for a catalog file that is not there.
constexpr int notice_col = 10;
constexpr RowText notice_lines[] = {
    {10, "Please check to make sure that your catalog files are"},
    {12, "residing on the logged drive.  If this is not true, "},
    {14, "please break from the program and copy these files "},
    {16, "onto your default disk drive."},
};
constexpr int notice_prompt_row = 20;
constexpr int notice_prompt_col = 23;
constexpr std::string_view notice_prompt = "Press a return to continue =>> ";

// Clears the screen and draws the heading, the frame and the entries; the
// text colours are in force afterwards.
void draw_catalog_menu(const ScreenContext& ctx) {
  Console& con = ctx.console;
  use_colours(ctx, ColourRole::text);
  con.clear_screen();
  for (const PlacedText& t : heading_texts) print_placed(ctx, t);
  use_colours(ctx, ColourRole::title);
  for (const FrameRow& f : frame_rows) {
    con.move_cursor(f.row, frame_col);
    con.print_text(std::string(frame_width, static_cast<char>(f.code)), false);
  }
  for (const PlacedText& t : entry_texts) print_placed(ctx, t);
  use_colours(ctx, ColourRole::text);
}

// The key of the entry under a press: its first character. The entries of a
// row are the runs of its text between two or more blanks.
std::optional<Key> pressed_entry_key(CellPress p) {
  for (const PlacedText& t : entry_texts) {
    if (p.row != t.row) continue;
    const std::string_view text = t.text;
    for (std::size_t start = text.find_first_not_of(' '); start != std::string_view::npos;) {
      std::size_t end = text.find("  ", start);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view entry = text.substr(start, end - start);
      if (press_on_text(p, t.row, t.col + static_cast<int>(start), entry)) {
        return keys::ordinary(static_cast<std::uint8_t>(entry.front()));
      }
      start = text.find_first_not_of(' ', end);
    }
  }
  return std::nullopt;
}

// In the catalog menu: a press on an entry is its key, on the prompt (the
// way out) ESC.
PressKeys catalog_menu_press(CellPress p) {
  if (press_on_text(p, prompt_row, 1, choice_prompt)) return press_keys(keys::escape);
  return press_keys(pressed_entry_key(p));
}

// At a pause: a press on "<ESC>" is ESC, anywhere else a key that goes on.
PressKeys catalog_pause_press(CellPress p) {
  const int escape_col = pause_col + static_cast<int>(pause_prompt.find(escape_word));
  if (press_on_text(p, pause_row, escape_col, escape_word)) return press_keys(keys::escape);
  return press_keys(keys::enter);
}

// The area a key picks, or nullptr: "D" or "d" the dealers, otherwise a key
// whose number lies above 0 and below 9.100001 (the digits "1" to "9").
const CatalogArea* chosen_area(std::uint8_t key) {
  if (key == 'D' || key == 'd') return &catalog_areas.back();
  const Single value = parse_number(std::string(1, static_cast<char>(key)));
  if (!(value > Single()) || !(Double56::from_single(value) < Double56::from_decimal("9.100001"))) {
    return nullptr;
  }
  const int number = round_to_whole(value);
  if (number < 1 || number > 9) return nullptr;
  return &catalog_areas[number - 1];
}

// The table row of a catalog file name.
const CatalogArea& area_of(std::string_view file_name) {
  for (const CatalogArea& a : catalog_areas) {
    if (a.file_name == file_name) return a;
  }
  return catalog_areas.back();
}

// Reads the next catalog line into line; false at the end of the file, which
// is also where only blanks are left before it. The end test may read the
// disk too, so its failures carry the read's statement.
bool read_catalog_line(TextFile& file, std::string& line) {
  return at_statement(catalog_read_statement, [&] {
    if (at_end_of_file(file)) return false;
    try {
      line = read_text_field(file);
    } catch (const Failure& f) {
      if (f.code != ErrorCode::input_past_end) throw;
      return false;
    }
    return true;
  });
}

// Shows the lines of an open catalog file, pausing after each full page;
// true when the user left with ESC at a pause. Counts the lines shown since
// the last pause.
bool page_catalog_file(const ScreenContext& ctx, TextFile& file, int& lines_since_pause) {
  std::string line;
  for (int shown = 0; shown < catalog_max_lines; ++shown) {
    if (!read_catalog_line(file, line)) break;
    ctx.console.print_text(line, true);
    if (++lines_since_pause < catalog_page_lines) continue;
    lines_since_pause = 0;
    if (catalog_pause(ctx)) return true;
  }
  return false;
}

}  // namespace

void catalog_menu(const ScreenContext& ctx) {
  Console& con = ctx.console;
  for (;;) {
    draw_catalog_menu(ctx);
    const CatalogArea* area = nullptr;
    for (;;) {
      con.move_cursor(prompt_row, 1);
      con.print_text(choice_prompt, false);
      const std::uint8_t key = con.wait_key(catalog_menu_press);
      if (key == keys::escape.code) return;
      area = chosen_area(key);
      if (area != nullptr) break;
      con.move_cursor(prompt_row, 1);
      con.print_text(std::string(prompt_wipe_width, ' '), true);
    }
    view_catalog_file(ctx, area->file_name);
  }
}

void view_catalog_file(const ScreenContext& ctx, std::string_view file_name) {
  Console& con = ctx.console;
  std::unique_ptr<TextFile> file;
  try {
    file = at_statement(area_of(file_name).open_statement,
                        [&] { return open_text_file(file_name, con.files()); });
  } catch (const Failure& f) {
    if (f.code != ErrorCode::file_not_found) throw;
    missing_catalog_notice(con);
    return;
  }
  int lines_since_pause = 0;
  con.clear_screen();
  con.move_cursor(1, 1);
  const bool left = page_catalog_file(ctx, *file, lines_since_pause);
  close_text_file(file);
  if (!left && lines_since_pause != 0) catalog_pause(ctx);
}

bool catalog_pause(const ScreenContext& ctx) {
  Console& con = ctx.console;
  use_colours(ctx, ColourRole::highlight);
  con.move_cursor(pause_row, pause_col);
  con.print_text(pause_prompt, false);
  const std::uint8_t key = con.wait_key(catalog_pause_press);
  use_colours(ctx, ColourRole::text);
  if (key == keys::escape.code) return true;
  con.clear_screen();
  con.move_cursor(1, 1);
  return false;
}

void missing_catalog_notice(Console& console) {
  console.clear_screen();
  print_rows(console, notice_col, notice_lines);
  console.move_cursor(notice_prompt_row, notice_prompt_col);
  input_line(console, notice_prompt, any_key_press);
}

}  // namespace tarvo
