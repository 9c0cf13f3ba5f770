#pragma once
// The program's one command-line parser: GNU-style long and short options,
// shared by the program itself and by each of its commands, each with its
// own table of options.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// One option a command takes: its long name (without the two dashes), its
// one-letter form ('\0' for none), whether it takes a value, and what it
// does in a few words (for the shells' completion).
struct CommandOption {
  std::string_view long_name;
  char short_name = '\0';
  bool takes_value = false;
  std::string_view summary = {};
};

// One option as it was given: the long name of its CommandOption and its value ("" for none).
struct GivenOption {
  std::string_view name;
  std::string value;
};

// What a command line says: its options and its operands, each in the order given.
struct ParsedArguments {
  std::vector<GivenOption> options;
  std::vector<std::string> operands;

  // True when the option was given at least once.
  bool has(std::string_view name) const;
  // The value the option was last given, or nothing when it was not given.
  std::optional<std::string> value(std::string_view name) const;
};

// A command line the parser cannot take; what() says why, as GNU tools do
// ("unrecognized option '--colour'").
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses a command line (the arguments after the command's name) against a
// table of options:
// - "--name" and "--name=value", where an unambiguous prefix of a long name
//   stands for it (an exact name always wins); "--name value" for an option
//   that takes a value;
// - "-x", grouped "-xy", and "-xVALUE" or "-x VALUE" for one that takes a value;
// - options and operands in any order; "--" ends the options; "-" alone is an
//   operand (standard input), and so is any argument that starts with '-'
//   followed by a digit, '.' or '&', so that negative amounts ("-40",
//   "-.5", "-&H1F") are never taken for options.
// Throws UsageError for an unknown or ambiguous option, a missing value, or a
// value given to an option that takes none.
ParsedArguments parse_arguments(std::span<const std::string> args, std::span<const CommandOption> options);

// The arguments argv[first] to argv[argc - 1] as strings.
std::vector<std::string> argument_list(int argc, char** argv, int first);

}  // namespace tarvo
