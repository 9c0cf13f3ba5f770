#pragma once
// Sequential reading of a text file of the current directory (or of the
// folders searched after it), field by field.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/failure.h"
#include "console/single.h"

namespace tarvo {

// Bytes read from the operating system at a time; a file is never held whole.
inline constexpr std::size_t kTextFileBufferSize = std::size_t{64} * 1024;

// The longest field a read hands out.
inline constexpr std::size_t kMaxFieldLength = 255;

// What every file read looks at while it runs, so that no file, however long
// or slow (an endless device, a pipe whose writer never writes), keeps the
// program from its signals and its keys. The console is the program's watch
// (FileAccess below); without one, reads are not watched.
class ReadWatch {
 public:
  // A field read or an end-of-file test begins.
  virtual void read_begins() = 0;
  // The read goes on: called before every block is read from the file and
  // every few milliseconds while a pipe has no bytes ready. May end the
  // program by throwing.
  virtual void read_goes_on() = 0;
  // The read has found no bytes ready (a pipe whose writer has not written
  // yet) and begins to wait for them: called once a wait, before it.
  virtual void read_waits() = 0;

 protected:
  ~ReadWatch() = default;
};

// Where the reading of an open file stands: its descriptor, the bytes read
// ahead, the byte given back (the file layer's own, internal/text_file_state.h).
struct TextFileState;

// One file open for sequential reading. Closed by close_text_file or when destroyed.
struct TextFile {
  // The name found (its case may differ from the one asked for), with its
  // folder in front when it was not found in the current directory.
  std::string name;
  std::unique_ptr<TextFileState> state;

  TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  // Closes the descriptor if it is still open.
  ~TextFile();
};

// Where files are opened and what watches their reads.
struct FileAccess {
  // The folders a file missing from the current directory is looked for in
  // next, in order, each with the same lookup (the program gives them at its
  // start; with none only the current directory is searched).
  std::vector<std::string> search_folders;
  // What every read of a file opened here looks at (none: reads are not watched).
  ReadWatch* watch = nullptr;
};

// Opens a file by name: in the current directory, then in each search folder,
// the exact name first, then one that differs only in letter case. File not
// found (53) when no folder has it, naming every folder looked in; Bad file
// name (64) for a name that is not a valid 8.3 name; 71/72 for disk failures.
// A folder that does not exist is passed over. Each failure names the file.
std::unique_ptr<TextFile> open_text_file(std::string_view name, const FileAccess& access = {});

// One text field (0-255 characters); Input past end (62) when the file ends
// before anything but spaces has been read. A failure names the file.
std::string read_text_field(TextFile& file);

// One number field, converted as stored numbers are; 62 at the end, 6 when too large.
Single read_number_field(TextFile& file);

// True when no byte is left or the next byte is 26 (Ctrl+Z). Reads nothing
// of the file's fields (but may read the disk ahead).
bool at_end_of_file(TextFile& file);

// Releases the file.
void close_text_file(std::unique_ptr<TextFile>& file);

// True for a valid 8.3 name: one to eight characters, an optional point and
// one to three more, none of them a blank, a control code or * ? / \ : < > | " + = ; , [ ].
bool is_valid_file_name(std::string_view name);

// The code a disk failure with the operating system's error number errno_value
// is reported with: Disk not Ready (71) or Disk Media Error (72).
ErrorCode disk_failure_code(int errno_value);

}  // namespace tarvo
