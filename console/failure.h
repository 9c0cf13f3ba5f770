#pragma once
// The program's one failure type: every operation that can fail raises a Failure
// with an error code; the statement number comes from the current statement,
// which the screens set before each operation that can fail.

#include <string>
#include <string_view>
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

// A failure: what went wrong and in which statement.
struct Failure {
  ErrorCode code;
  int statement;
  // The file it concerns, as it was asked for or as it was found ("" for none).
  std::string file = {};
  // For a file that was not found: every folder it was looked for in, in
  // order, "." for the current directory.
  std::vector<std::string> looked_in = {};
};

// The statement number that a failure raised now would carry.
int current_statement();

// Marks the statement the program is about to run.
void set_statement(int number);

// Throws Failure{code, current_statement()}.
[[noreturn]] void raise_failure(ErrorCode code);

// Throws Failure{code, current_statement(), file, looked_in}.
[[noreturn]] void raise_file_failure(ErrorCode code, std::string file,
                                     std::vector<std::string> looked_in = {});

// The report message of a code ("Overflow", "File not found", ...).
std::string_view error_message(ErrorCode code);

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
