#pragma once
// The program's own texts for its command line: --help, --version, and the
// message for a command line it cannot take.

#include <string>
#include <string_view>

#include "command/command_line.h"

namespace tarvo {

// The options of the program itself (tarvo with no command).
inline constexpr CommandOption program_options[] = {
    {"help", 'h', false, "display the help and exit"},
    {"version", 'V', false, "output version information and exit"},
    {"mouse", '\0', false, "a click chooses a menu item, a category or a unit"},
};

// The text of tarvo --help: what the program is, how to run it, where it
// looks for its files, its options and exit statuses, where to report
// problems. No line is longer than 79 characters.
std::string help_text();

// The two lines of tarvo --version: the name, package and version, and the licence.
std::string version_text();

// The two lines for a command line that cannot be taken, for standard error:
// "tarvo: " and the reason, then where to read how to run it.
std::string usage_error_text(std::string_view reason);

}  // namespace tarvo
