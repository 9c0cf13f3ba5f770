#pragma once
// A usage error, or a name that cannot be resolved: tarvo convert writes its
// message and ends with the usage status.

#include <string>

namespace tarvo {

struct CommandError {
  std::string message;  // one or more lines, each without "tarvo: "
  bool suggest_help = false;
};

}  // namespace tarvo
