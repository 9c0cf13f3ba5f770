#pragma once
// Sequential reading of a text file of the current directory, field by field.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/single.h"

namespace tarvo {

// One file open for sequential reading. Closed by close_text_file or when destroyed.
class TextFile {
 public:
  virtual ~TextFile() = default;
};

// Opens a file of the current directory by name: the exact name first, then
// one that differs only in letter case. File not found (53), Bad file name
// (64) for a name that is not a valid 8.3 name, 71/72 for disk failures.
std::unique_ptr<TextFile> open_text_file(std::string_view name);

// One text field (0-255 characters); Input past end (62) when the file ends
// before anything but spaces has been read.
std::string read_text_field(TextFile& file);

// One number field, converted as stored numbers are; 62 at the end, 6 when too large.
Single read_number_field(TextFile& file);

// True when no byte is left or the next byte is 26 (Ctrl+Z). Reads nothing.
bool at_end_of_file(TextFile& file);

// Releases the file.
void close_text_file(std::unique_ptr<TextFile>& file);

}  // namespace tarvo
