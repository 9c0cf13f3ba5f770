// The farewell screen: the maker's addresses, then the program's normal end.

#include "shell/exit_screen.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/exit_status.h"
#include "screen_kit/colour_scheme.h"
#include "shell/texts.h"

namespace tarvo {

namespace {

// Every text of the farewell screen starts in this column.
constexpr int exit_column = 10;

constexpr std::string_view thanks = "Thank you for using a TARVO product.";

// The texts below the bar.
constexpr RowText exit_texts[] = {
    {8, "This software package is not copy-protected "},
    {9, "We encourage you to make copies of this program"},
    {10, "to distribute to your friends and colleagues."},
    {13, "If you would like more information on any "},
    {14, "TARVO product, please contact us at: "},
};

// Rows of the thanks, of the bar of blocks as long as it, and of the
// contact block's first row.
constexpr int thanks_row = 5;
constexpr int bar_row = 6;
constexpr int contact_row = 16;

}  // namespace

void exit_screen(Console& console) {
  // The one screen whose colours do not come from the colour file.
  console.set_colours(7, 0, 0);
  console.clear_screen();
  const std::string bar(thanks.size(), '\xDB');
  const RowText heading[] = {{thanks_row, thanks}, {bar_row, bar}};
  print_rows(console, exit_column, heading);
  print_rows(console, exit_column, exit_texts);
  // The contact block, a row each from contact_row.
  std::array<std::string, texts::contact_block.size()> contact;
  std::array<RowText, texts::contact_block.size()> contact_rows{};
  for (std::size_t i = 0; i < contact.size(); ++i) {
    contact[i] = texts::contact_text(texts::contact_block[i]);
    contact_rows[i] = {contact_row + static_cast<int>(i), contact[i]};
  }
  print_rows(console, exit_column, contact_rows);
  console.end_program(exit_normal);
}

}  // namespace tarvo
