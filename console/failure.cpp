#include "console/failure.h"

#include "pc/shown_text.h"

namespace tarvo {

namespace {

// The message of a code as a log line gives it.
std::string_view log_message(ErrorCode code) {
  switch (code) {
    case ErrorCode::illegal_function_call:
      return "illegal function call";
    case ErrorCode::overflow:
      return "overflow";
    case ErrorCode::division_by_zero:
      return "division by zero";
    case ErrorCode::file_not_found:
      return "not found";
    case ErrorCode::input_past_end:
      return "input past end";
    case ErrorCode::bad_file_name:
      return "bad file name";
    case ErrorCode::disk_not_ready:
      return "disk not ready";
    case ErrorCode::disk_media_error:
      return "disk media error";
  }
  return "unprintable error";
}

// A path as a log line shows it: "~" for home and what lies inside it, and
// masked, so that nothing in it can act on the terminal or turn the line.
std::string shown_path(std::string_view path, std::string_view home) {
  while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
  std::string shown;
  if (!home.empty() && home != "/" && path.starts_with(home) &&
      (path.size() == home.size() || path[home.size()] == '/')) {
    shown.push_back('~');
    path.remove_prefix(home.size());
  }
  return shown + masked(path);
}

}  // namespace

void raise_failure(ErrorCode code) { throw Failure{code}; }

void raise_file_failure(ErrorCode code, std::string file, std::vector<std::string> looked_in) {
  throw Failure{code, 0, std::move(file), std::move(looked_in)};
}

std::string_view error_message(ErrorCode code) {
  switch (code) {
    case ErrorCode::illegal_function_call:
      return "Illegal function call";
    case ErrorCode::overflow:
      return "Overflow";
    case ErrorCode::division_by_zero:
      return "Division by zero";
    case ErrorCode::file_not_found:
      return "File not found";
    case ErrorCode::input_past_end:
      return "Input past end";
    case ErrorCode::bad_file_name:
      return "Bad file name";
    case ErrorCode::disk_not_ready:
      return "Disk not Ready";
    case ErrorCode::disk_media_error:
      return "Disk Media Error";
  }
  return "Unprintable error";
}

std::string failure_log_line(const Failure& failure, std::string_view home) {
  std::string line;
  if (!failure.file.empty()) line = shown_path(failure.file, home) + ": ";
  line += log_message(failure.code);
  if (failure.code == ErrorCode::file_not_found && !failure.looked_in.empty()) {
    line += " (looked in ";
    for (std::size_t i = 0; i < failure.looked_in.size(); ++i) {
      if (i > 0) line += ", ";
      line += shown_path(failure.looked_in[i], home);
    }
    line += ')';
  } else {
    line += " in line ";
    line += std::to_string(failure.statement);
  }
  return line;
}

}  // namespace tarvo
