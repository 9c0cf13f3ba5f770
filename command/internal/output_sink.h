#pragma once
// Where tarvo convert's output and messages go: standard output through a
// buffer, written when it is large, before the command may wait for input,
// before a message and at the end; and each message in one write to
// standard error after the output that came before it. Once the output
// cannot be written, the rest of it is dropped and the end says so.

#include <cstddef>
#include <string>
#include <string_view>

#include "command/byte_streams.h"

namespace tarvo {

class OutputSink {
 public:
  OutputSink(ByteOutput& out, ByteOutput& err) : out_(out), err_(err) {}

  // What is to be written next on standard output.
  std::string& buffer() { return buffer_; }

  // Writes what is buffered (drops it once the output could not be written).
  void flush();

  // Writes the buffer once it is large.
  void flush_if_full() {
    if (buffer_.size() >= kFlushSize) flush();
  }

  // One message line (or more) on standard error, "tarvo: " first, after
  // the output buffered before it.
  void message(std::string_view text);

  // Whether the output could not be written.
  bool failed() const { return failed_; }

  // The exit status once everything is written: `status`, or exit_failure
  // at least (after a message that says why) when the output could not be
  // written.
  int finish(int status);

 private:
  static constexpr std::size_t kFlushSize = 1 << 16;

  ByteOutput& out_;
  ByteOutput& err_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace tarvo
