#pragma once
// The program's one failure type: every operation that can fail raises a Failure
// with an error code; the statement number comes from the current statement,
// which the screens set before each operation that can fail.

#include <string_view>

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
};

// The statement number that a failure raised now would carry.
int current_statement();

// Marks the statement the program is about to run.
void set_statement(int number);

// Throws Failure{code, current_statement()}.
[[noreturn]] void raise_failure(ErrorCode code);

// The report message of a code ("Overflow", "File not found", ...).
std::string_view error_message(ErrorCode code);

}  // namespace tarvo
