#pragma once
// The user's colour scheme, read from TARVO.DAT, and the four colour sets
// between which every screen switches.

#include <optional>
#include <span>
#include <string_view>

#include "console/single.h"
#include "pc/key.h"

namespace tarvo {

class Console;

// Seven numbers in the order the file gives them, kept exactly as read.
struct ColourScheme {
  Single text_fg;
  Single background;
  Single border;
  Single highlight_bg;
  Single highlight_fg;
  Single title_fg;
  Single menu_fg;
};

// The four colour sets: each a (foreground, background, border) triple.
enum class ColourRole { text, title, menu, highlight };

struct ScreenContext;

// Reads the seven numbers of TARVO.DAT, where the console opens its files.
ColourScheme load_colour_scheme(Console& console);

// Sets the console's colours to one role of the context's scheme, each
// number rounded to whole.
void use_colours(const ScreenContext& ctx, ColourRole role);

// A text of a screen: its colours, where it goes and whether a line end
// follows; for a text a press chooses, the key the press stands for.
struct PlacedText {
  ColourRole colours;
  int row;
  int col;
  std::string_view text;
  bool line_end;
  std::optional<Key> press{};
};

// Sets the text's colours, moves to its place and prints it.
void print_placed(const ScreenContext& ctx, const PlacedText& t);

// A text of a screen in the colours in force: its row, and the text.
struct RowText {
  int row;
  std::string_view text;
};

// Prints each text at its row and the column, each with a line end.
void print_rows(Console& console, int col, std::span<const RowText> rows);

}  // namespace tarvo
