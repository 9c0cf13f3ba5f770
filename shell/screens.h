#pragma once
// The screens the main menu and start-up call, one per file.

namespace tarvo {

// Logo, version and disclaimer, support: one key each.
void opening_screens();
// The farewell screen; ends the program.
[[noreturn]] void exit_screen();

// The unit converter's menu of sixteen categories (convert/).
void conversion_menu();
// The catalog menu and file viewer (catalog/).
void catalog_menu();
// The three program category pages (pages/).
void show_category_pages();
// Builds the unit tables into program_state().units (convert/).
void unit_table_setup();

}  // namespace tarvo
