#pragma once
// "tarvo convert": one amount in every unit of its category, from the
// command line, with the digits the category screen shows. No terminal, no
// file: the unit tables are built in.

#include <iosfwd>
#include <span>
#include <string>

namespace tarvo {

// Runs the command on the arguments that follow "convert": writes the results
// on `out` (UTF-8 whatever the locale), one-line messages on `err`, and reads
// amounts from `in` for the amount "-". Returns the exit status: 0 when every
// amount was converted, 1 when an amount was refused or overflowed, 2 for a
// usage error or a unit or category name that is unknown or ambiguous.
int convert_command(std::span<const std::string> args, std::istream& in, std::ostream& out,
                    std::ostream& err);

}  // namespace tarvo
