/*
 * Builds the texts the command line answers with and returns each as a finished string; nothing
 * here prints, so the caller picks the stream and the exit status. The help is a fixed body with a
 * closing part added at run time, while the version and error texts are put together around one
 * value each. No state is shared, and the functions can be called in any order.
 */
#include "app/usage.h"

#include "app/build_info.h"

namespace tarvo {

namespace {

// Written by hand, not generated from program_options, so an option changed there must be changed
// here too. Being a raw string, it takes quotes and line breaks as they stand, but a closing
// parenthesis directly followed by a double quote would end it.
constexpr std::string_view help_body = R"(Usage: tarvo [OPTION]...
  or:  tarvo convert [OPTION]... AMOUNT UNIT [TARGET]...
Catalog & Unit Conversion: a full-screen 80x25 colour text-mode program for
engineers. It converts an amount into every unit of its kind for sixteen
kinds of quantity, pages the program catalog and shows the program category
pages, driven by single keys, exactly as the PC text screen looked.

Run it in a terminal of at least 80 columns and 24 rows; tarvo(1) describes
the screens and keys. It reads its colours from TARVO.DAT and the catalog
from PS&D.cat, INSTR.cat, PD&A.cat, PM.cat, PE&E.cat, M&S.cat, IE.cat,
ED&A.cat, RE.cat and INDEPREP.CAT, and writes no files. Each file is looked
for on its own, in any letter case: in the current folder, then in
$XDG_CONFIG_HOME/tarvo (~/.config/tarvo when XDG_CONFIG_HOME is not set),
then in the installed data folder (../share/tarvo beside the program's bin
folder). The first folder that has the file wins.

Options:
  -h, --help     display this help and exit
  -V, --version  output version information and exit
      --mouse    let a click choose a menu item, a category or a unit (the
                 terminal's mouse reporting); most terminals still select
                 text with Shift held

Commands:
  convert AMOUNT UNIT [TARGET]...
                       print AMOUNT of UNIT in every unit of its kind, or in
                       the TARGET units, with the digits the screens show;
                       amounts or queries a line from standard input with -;
                       needs no terminal and reads no file ('tarvo convert
                       --help' tells more)

Environment:
  NO_COLOR       when set and not empty, draw without colours (highlights
                 show reversed), even where the terminal has them
  COLORTERM      truecolor or 24bit: draw the 16 PC colours with their exact
                 24-bit values (also where terminfo says RGB or Tc)

Exit status:
  0    after the exit screen, and for --help and --version
  1    after an error report (a file not found, an overflow ...); when
       standard error is not the program's terminal, one line there says
       what failed and, for a file, where it was looked for
  2    for a bad option or argument, when standard input or output is not a
       terminal, or when the terminal type cannot be used
  130  after *Break* (Ctrl+C) or a signal that ends the program
)";

}  // namespace

std::string help_text() {
  std::string text(help_body);
  // The body already ends its last line, so this leading line break makes a blank line.
  text += "\nReport bugs to the maintainer of your tarvo package.\n";
  // With no home page set, the line is left out whole. The fixed parts take 19 characters, so an
  // address of up to 60 keeps within the 79-character limit.
  if (!build_info::homepage.empty()) {
    text += "tarvo home page: <";
    text += build_info::homepage;
    text += ">\n";
  }
  return text;
}

std::string version_text() {
  std::string text = "tarvo (Catalog & Unit Conversion) ";
  text += build_info::version;
  text += "\nCopyright (c) 2026 The tarvo authors. MIT License: free software, no warranty.\n";
  return text;
}

std::string usage_error_text(std::string_view reason) {
  std::string text = "tarvo: ";
  // Added unchanged: control characters must already be escaped by the caller.
  text += reason;
  text += "\nTry 'tarvo --help' for more information.\n";
  return text;
}

}  // namespace tarvo
