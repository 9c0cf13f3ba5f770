#include "console/failure.h"

#include "pc/shown_text.h"

namespace tarvo {

namespace {

// Each code's texts: the report's message, and the log line's (lower case;
// the file's name stands before it where there is one).
struct ErrorTexts {
  ErrorCode code;
  const char* report;
  std::string_view log;
};

constexpr ErrorTexts kErrorTexts[] = {
    {ErrorCode::illegal_function_call, "Illegal function call", "illegal function call"},
    {ErrorCode::overflow, "Overflow", "overflow"},
    {ErrorCode::division_by_zero, "Division by zero", "division by zero"},
    {ErrorCode::file_not_found, "File not found", "not found"},
    {ErrorCode::input_past_end, "Input past end", "input past end"},
    {ErrorCode::bad_file_name, "Bad file name", "bad file name"},
    {ErrorCode::disk_not_ready, "Disk not Ready", "disk not ready"},
    {ErrorCode::disk_media_error, "Disk Media Error", "disk media error"},
};

// The texts of a code no operation raises.
constexpr ErrorTexts kUnprintable = {ErrorCode{}, "Unprintable error", "unprintable error"};

const ErrorTexts& texts_of(ErrorCode code) {
  for (const ErrorTexts& t : kErrorTexts) {
    if (t.code == code) return t;
  }
  return kUnprintable;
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

void raise_failure(ErrorCode code) { throw Failure(code); }

void raise_file_failure(ErrorCode code, std::string file, std::vector<std::string> looked_in) {
  throw Failure(code, 0, std::move(file), std::move(looked_in));
}

const char* Failure::what() const noexcept { return texts_of(code).report; }

std::string_view error_message(ErrorCode code) { return texts_of(code).report; }

std::string_view error_log_message(ErrorCode code) { return texts_of(code).log; }

std::string failure_log_line(const Failure& failure, std::string_view home) {
  std::string line;
  if (!failure.file.empty()) line = shown_path(failure.file, home) + ": ";
  line += error_log_message(failure.code);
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
