#pragma once
// Where the reading of an open text file stands; only the file layer looks
// inside.

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/text_file.h"

namespace tarvo {

struct TextFileState {
  // Offset of the next byte to take from the file (a pushed-back byte is read before it).
  std::uint64_t read_position = 0;
  // A byte read too far and given back (read again first), or -1 for none.
  int pushed_back = -1;
  // True once the physical end or a byte 26 (Ctrl+Z) has been read.
  bool ended = false;

  // The operating system's handle of the open file.
  int descriptor = -1;
  // What looks at every read of this file (none: its reads are not watched).
  ReadWatch* watch = nullptr;
  // Bytes read ahead: buffer[buffer_next, buffer_end) are not yet consumed.
  std::array<unsigned char, kTextFileBufferSize> buffer{};
  std::size_t buffer_next = 0;
  std::size_t buffer_end = 0;
};

}  // namespace tarvo
