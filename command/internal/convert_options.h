#pragma once
// What tarvo convert's command line asks for: its options (the table the
// completion scripts read too), --help's text, and the format chosen.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "output_format.h"

namespace tarvo {

// What the command line asks tarvo convert to do.
struct ConvertRequest {
  bool help = false;                     // --help: nothing else was looked at
  bool version = false;                  // --version, before any --help: nothing else was looked at
  std::unique_ptr<OutputFormat> format;  // --format's, or the values alone for --terse
  bool list = false;
  std::optional<std::string> listed;    // with --list: the category named, as an operand or by --category
  std::optional<std::string> category;  // --category
  std::vector<std::string> operands;
};

// Reads the arguments after "convert"; the first of --help and --version
// decides, as with the program's own. A CommandError for what the parser
// refuses (an unknown option, a missing value ...), an unknown format,
// --terse with a format other than text, or --list with two categories.
ConvertRequest read_request(std::span<const std::string> args);

// --help's text: each format named with what it writes, the default first.
const std::string& convert_help_text();

}  // namespace tarvo
