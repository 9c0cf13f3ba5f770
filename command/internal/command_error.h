#pragma once
// A usage error, or a name that cannot be resolved: tarvo convert writes its
// message (what(): one or more lines, each without "tarvo: ") and ends with
// the usage status.

#include <stdexcept>
#include <string>

namespace tarvo {

struct CommandError : std::runtime_error {
  explicit CommandError(const std::string& message, bool with_help = false)
      : std::runtime_error(message), suggest_help(with_help) {}

  bool suggest_help;  // the message ends with the pointer to --help
};

}  // namespace tarvo
