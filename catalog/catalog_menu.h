#pragma once
// The catalog browser: the menu of nine application areas and the dealers
// entry, and the viewer that pages one catalog file onto the screen.

#include <array>
#include <string_view>

namespace tarvo {

class Console;
struct ScreenContext;

// One entry of the catalog menu: the key that picks it, the area's name, the
// catalog file it shows and the statement of that file's open.
struct CatalogArea {
  char key;
  std::string_view area;
  std::string_view file_name;
  int open_statement;
};

// The nine application areas ("1" to "9") and the dealers entry ("D" or "d").
inline constexpr std::array<CatalogArea, 10> catalog_areas{{
    {'1', "Process Simulation and Design", "PS&D.cat", 60},
    {'2', "Instrumentation", "INSTR.cat", 63},
    {'3', "Piping Design and Analysis", "PD&A.cat", 67},
    {'4', "Project Management", "PM.cat", 71},
    {'5', "Petroleum Economics and Exploration", "PE&E.cat", 75},
    {'6', "Mathematics and Statistics", "M&S.cat", 79},
    {'7', "Industrial Engineering", "IE.cat", 83},
    {'8', "Equipment Design and Analysis", "ED&A.cat", 87},
    {'9', "Reliability Engineering", "RE.cat", 91},
    {'D', "Dealers", "INDEPREP.CAT", 94},
}};

// Catalog lines shown a page; a pause follows each full page.
inline constexpr int catalog_page_lines = 23;
// The most catalog lines one view shows.
inline constexpr int catalog_max_lines = 500;
// The statement of every catalog line read.
inline constexpr int catalog_read_statement = 101;

// The catalog menu: a key picks an area and shows its file; ESC returns.
void catalog_menu(const ScreenContext& ctx);

// Pages one catalog file of the table onto the screen, 23 lines at a time,
// and returns when it has been shown or left with ESC. A file that is not
// there shows the missing-file notice instead.
void view_catalog_file(const ScreenContext& ctx, std::string_view file_name);

// The pause between pages, in the highlight colours on row 24; true when the
// user pressed ESC. Clears the screen for the next page otherwise.
bool catalog_pause(const ScreenContext& ctx);

// The notice for a catalog file that is not there, answered with Enter.
void missing_catalog_notice(Console& console);

}  // namespace tarvo
