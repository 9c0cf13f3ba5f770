/*
 * Output gathers in a buffer that flush empties; the first failed write sets failed_ for good, and
 * finish turns that into the exit status.
 */
#include "internal/output_sink.h"

#include <algorithm>

#include "console/exit_status.h"

namespace tarvo {

void OutputSink::flush() {
  if (!failed_ && !buffer_.empty()) failed_ = !out_.write(buffer_);
  // Cleared after a failure too, so the buffer cannot keep growing.
  buffer_.clear();
}

void OutputSink::message(std::string_view text) {
  flush();
  std::string line = "tarvo: ";
  line += text;
  line += '\n';
  err_.write(line);
}

int OutputSink::finish(int status) {
  flush();
  if (!failed_) return status;
  message(out_.error().empty() ? "error writing the output" : "error writing the output: " + out_.error());
  return std::max(status, exit_failure);
}

}  // namespace tarvo
