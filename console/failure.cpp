#include "console/failure.h"

namespace tarvo {

namespace {
int statement_now = 0;
}

int current_statement() { return statement_now; }

void set_statement(int number) { statement_now = number; }

void raise_failure(ErrorCode code) { throw Failure{code, statement_now}; }

std::string_view error_message(ErrorCode code) {
  switch (code) {
    case ErrorCode::illegal_function_call: return "Illegal function call";
    case ErrorCode::overflow: return "Overflow";
    case ErrorCode::division_by_zero: return "Division by zero";
    case ErrorCode::file_not_found: return "File not found";
    case ErrorCode::input_past_end: return "Input past end";
    case ErrorCode::bad_file_name: return "Bad file name";
    case ErrorCode::disk_not_ready: return "Disk not Ready";
    case ErrorCode::disk_media_error: return "Disk Media Error";
  }
  return "Unprintable error";
}

}  // namespace tarvo
