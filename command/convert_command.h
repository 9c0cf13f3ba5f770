#pragma once
// "tarvo convert": an amount in every unit of its category, or in the units
// asked for, from the command line or from standard input, with the digits
// the category screen shows. No terminal, no file: the unit tables are
// built in.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command/byte_streams.h"
#include "command/command_line.h"
#include "units/unit_tables.h"

namespace tarvo {

// Runs the command on the arguments that follow "convert": writes the
// results on `out` (UTF-8 whatever the locale), each message on `err` in
// one write, and reads amounts or queries from `in` for the amount "-".
// Returns the exit status: 0 when every amount was converted, 1 when an
// amount was refused or overflowed or the output could not be written, 2
// for a usage error, a unit or category name that is unknown or ambiguous,
// or an input that cannot be read.
// The units are those of the built-in tables unless others are given;
// --version prints `version` (the program's own --version text).
int convert_command(std::span<const std::string> args, ByteInput& in, ByteOutput& out, ByteOutput& err,
                    const UnitTables& tables = unit_tables(), std::string_view version = {});

// The same over C++ streams.
int convert_command(std::span<const std::string> args, std::istream& in, std::ostream& out,
                    std::ostream& err);

// The command's options, as the completion scripts offer them.
std::span<const CommandOption> convert_options();

// The names of the output formats, for --format.
std::vector<std::string_view> convert_formats();

}  // namespace tarvo
