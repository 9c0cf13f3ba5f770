// The farewell screen: the maker's addresses, then the program's normal end.

#include "shell/exit_screen.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/error_report.h"
#include "shell/texts.h"

namespace tarvo {

namespace {

// Every text of the farewell screen starts in this column.
constexpr int exit_column = 10;

struct ExitText {
  int row;
  std::string_view text;
};

constexpr std::string_view thanks = "Thank you for using a TARVO product.";

// The texts below the bar.
constexpr ExitText exit_texts[] = {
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

void print_at(int row, std::string_view text) {
  con().move_cursor(row, exit_column);
  con().print_text(text, true);
}

}  // namespace

void exit_screen() {
  // The one screen whose colours do not come from the colour file.
  con().set_colours(7, 0, 0);
  con().clear_screen();
  print_at(thanks_row, thanks);
  print_at(bar_row, std::string(thanks.size(), '\xDB'));
  for (const ExitText& t : exit_texts) print_at(t.row, t.text);
  int row = contact_row;
  for (const texts::ContactRow& c : texts::contact_block) {
    print_at(row++, texts::contact_text(c));
  }
  con().end_program(exit_normal);
}

}  // namespace tarvo
