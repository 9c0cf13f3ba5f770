#pragma once
// The lines of a command's input, read in large blocks: a line ends with
// LF or CR LF, the last one may lack its end, a UTF-8 byte-order mark
// before the first line is skipped, and a line too long to keep is kept
// cut short and marked.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "command/byte_streams.h"

namespace tarvo {

class InputLines {
 public:
  // The longest line kept whole; a longer one is cut to this many bytes.
  static constexpr std::size_t longest = 4096;

  // `before_read` is called before every read of the input, which may wait
  // for it: what is due should be written then.
  InputLines(ByteInput& in, std::function<void()> before_read);

  enum class Next { line, end, error };

  // The next line, without its line end; valid until the next call.
  // `cut` tells a line that was longer than `longest`. Next::error when the
  // input could not be read (the input's error() says why).
  Next next(std::string_view& line, bool& cut);

  // The number of the line next() gave last, from 1.
  long number() const { return number_; }

 private:
  // Reads more bytes after those kept; false at the end or on an error.
  bool fill();

  // Reads from the input into buffer_ from `at`, before_read first.
  std::optional<std::size_t> read_at(std::size_t at);

  ByteInput& in_;
  std::function<void()> before_read_;
  std::unique_ptr<char[]> buffer_;  // capacity_ bytes, never cleared
  std::size_t capacity_;
  std::size_t begin_ = 0, end_ = 0;  // the bytes not yet given out
  bool at_end_ = false;
  bool failed_ = false;
  long number_ = 0;
};

}  // namespace tarvo
