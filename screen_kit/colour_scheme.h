#pragma once
// The user's colour scheme, read from TARVO.DAT, and the four colour sets
// between which every screen switches.

#include <string_view>

#include "console/single.h"

namespace tarvo {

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

// Reads the seven numbers of TARVO.DAT into program_state().colours.
void load_colour_scheme();

// Sets the console's colours to one role, each number rounded to whole.
void use_colours(ColourRole role);

// A text of a screen: its colours, where it goes and whether a line end follows.
struct PlacedText {
  ColourRole colours;
  int row;
  int col;
  std::string_view text;
  bool line_end;
};

// Sets the text's colours, moves to its place and prints it.
void print_placed(const PlacedText& t);

}  // namespace tarvo
