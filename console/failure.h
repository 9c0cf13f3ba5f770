#pragma once
// The program's one failure type: every operation that can fail raises a Failure
// with an error code; the statement it belongs to is given by the screen that
// runs it, around the operation (at_statement). Each code's texts are in one
// table (failure.cpp): the report's and the log's.

#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvo {

// The error codes the program raises.
enum class ErrorCode : int {
  illegal_function_call = 5,
  overflow = 6,
  division_by_zero = 11,
  file_not_found = 53,
  input_past_end = 62,
  bad_file_name = 64,
  disk_not_ready = 71,
  disk_media_error = 72,
};

// A failure: what went wrong and in which statement. what() is the
// report's message of its code ("Overflow").
struct Failure : std::exception {
  Failure(ErrorCode error_code, int statement_number = 0, std::string file_name = {},
          std::vector<std::string> folders = {})
      : code(error_code),
        statement(statement_number),
        file(std::move(file_name)),
        looked_in(std::move(folders)) {}

  const char* what() const noexcept override;

  ErrorCode code;
  // The statement it belongs to; 0 until the operation's statement is known
  // (an operation raises its failure with none, and at_statement gives it).
  int statement = 0;
  // The file it concerns, as it was asked for or as it was found ("" for none).
  std::string file;
  // For a file that was not found: every folder it was looked for in, in
  // order, "." for the current directory.
  std::vector<std::string> looked_in;
};

// Throws Failure{code}, whose statement the caller's at_statement gives.
[[noreturn]] void raise_failure(ErrorCode code);

// Throws Failure{code, 0, file, looked_in}.
[[noreturn]] void raise_file_failure(ErrorCode code, std::string file,
                                     std::vector<std::string> looked_in = {});

// Runs an operation of the given statement and returns what it returns; a
// failure it raises without a statement leaves carrying this one. A failure
// that already has its statement (from an inner at_statement, or a
// conversion's own numbers) keeps it.
template <typename Operation>
decltype(auto) at_statement(int statement, Operation&& operation) {
  try {
    return std::forward<Operation>(operation)();
  } catch (Failure& failure) {
    if (failure.statement == 0) failure.statement = statement;
    throw;
  }
}

// The report message of a code ("Overflow", "File not found", ...).
std::string_view error_message(ErrorCode code);

// The message of a code in lower case, as a log line or a command's message
// gives it after a file's name or before what failed ("overflow", "not found").
std::string_view error_log_message(ErrorCode code);

// The failure as one line for a log, in the usual form of such lines (the
// program's name in front is the caller's): the file first when there is one,
// then the message in lower case; where a file was not found, the folders it
// was looked for in, otherwise the statement number.
//   "TARVO.DAT: not found (looked in ., ~/.config/tarvo, /usr/share/tarvo)"
//   "~/.config/tarvo/TARVO.DAT: input past end in line 10000"
//   "overflow in line 736"
// A folder or file inside home (when not empty) is shown as "~/..."; names
// are masked (pc/shown_text.h: control and bidi characters, and bytes that
// are not UTF-8, as '?'), so nothing in a name can act on a terminal.
std::string failure_log_line(const Failure& failure, std::string_view home = {});

}  // namespace tarvo
