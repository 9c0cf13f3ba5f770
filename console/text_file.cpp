#include "console/text_file.h"
#include "console/parse_number.h"
#include "internal/text_file_state.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "pc/ascii_case.h"

namespace tarvo {

namespace {

// What take_byte and peek_byte return once the file has ended.
constexpr int kEnd = -1;
// Ctrl+Z: the logical end of a text file; nothing after it is ever read.
constexpr int kCtrlZ = 26;

// How long a read waits for a pipe that has no bytes ready before its watch
// looks again.
constexpr int kPipeWaitMilliseconds = 10;

// A field read or an end test: the file's watch hears when it begins.
void begin_read(const TextFile& file) {
  if (file.state->watch != nullptr) file.state->watch->read_begins();
}

// Characters an 8.3 name may not hold besides blanks and control codes.
constexpr std::string_view kForbiddenNameCharacters = "*?/\\:<>|\"+=;,[]";

bool is_name_character(unsigned char c) {
  if (c <= ' ' || c == 127) return false;
  return kForbiddenNameCharacters.find(static_cast<char>(c)) == std::string_view::npos;
}

// Opens name of the current directory for reading. Returns the descriptor, or
// -1 with errno set; a directory is no file to read and comes back as -1 with
// EISDIR. The descriptor stays non-blocking, so a FIFO is opened without
// waiting for a writer and a read never waits where its watch cannot look.
int open_for_reading(const std::string& name) {
  int fd;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat status {};
  int failure = 0;
  if (::fstat(fd, &status) != 0) {
    failure = errno;
  } else if (S_ISDIR(status.st_mode)) {
    failure = EISDIR;
  }
  if (failure != 0) {
    ::close(fd);
    errno = failure;
    return -1;
  }
  return fd;
}

// True when an open failed because there is no file of that name.
bool is_no_such_file(int errno_value) {
  return errno_value == ENOENT || errno_value == EISDIR || errno_value == ENOTDIR;
}

// The path of name in folder ("" is the current directory: the name alone).
std::string path_in(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  std::string path = folder;
  if (path.back() != '/') path.push_back('/');
  path += name;
  return path;
}

// The names of folder ("" the current directory) other than exact that equal
// it when letter case is ignored, in byte order. A folder that does not exist
// (the current directory removed, a search folder never made) has none.
std::vector<std::string> names_differing_in_case(const std::string& folder, const std::string& exact) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) return names;
    raise_file_failure(disk_failure_code(errno), path_in(folder, exact));
  }
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    std::string_view entry_name = entry->d_name;
    if (entry_name != exact && equal_ignoring_ascii_case(entry_name, exact)) {
      // Kept in byte order as they are found (std::string orders bytes as
      // unsigned, like memcmp): a folder has few names of one spelling.
      const std::string name(entry_name);
      names.insert(std::upper_bound(names.begin(), names.end(), name), name);
    }
  }
  int failure = errno;
  ::closedir(dir);
  if (failure != 0) raise_file_failure(disk_failure_code(failure), path_in(folder, exact));
  return names;
}

std::unique_ptr<TextFile> make_text_file(int fd, std::string name) {
  auto file = std::make_unique<TextFile>();
  file->state->descriptor = fd;
  file->name = std::move(name);
  return file;
}

// Opens exact in folder ("" the current directory): the exact name, else the
// first name that differs from it only in letter case. Nothing when the folder
// has neither; a disk failure raises 71 or 72 naming the path.
std::unique_ptr<TextFile> open_in_folder(const std::string& folder, const std::string& exact) {
  std::string path = path_in(folder, exact);
  int fd = open_for_reading(path);
  if (fd >= 0) return make_text_file(fd, std::move(path));
  if (!is_no_such_file(errno)) raise_file_failure(disk_failure_code(errno), std::move(path));
  for (const std::string& candidate : names_differing_in_case(folder, exact)) {
    path = path_in(folder, candidate);
    fd = open_for_reading(path);
    if (fd >= 0) return make_text_file(fd, std::move(path));
    if (!is_no_such_file(errno)) raise_file_failure(disk_failure_code(errno), std::move(path));
  }
  return nullptr;
}

// Runs one read of file; a failure it raises names the file.
template <typename Read>
auto naming_the_file(TextFile& file, Read read) {
  try {
    return read();
  } catch (Failure& failure) {
    if (failure.file.empty()) failure.file = file.name;
    throw;
  }
}

// Reads the next block of the file into the buffer; false at the physical end.
// A failing read raises 71 or 72. The watch looks in before every read,
// after a signal interrupted one and between short waits for a pipe that
// has a writer but no bytes yet (a pipe without a writer is at its end), and
// hears when such a wait begins.
bool fill_buffer(TextFile& file) {
  bool waiting = false;
  for (;;) {
    if (file.state->watch != nullptr) file.state->watch->read_goes_on();
    ssize_t got = ::read(file.state->descriptor, file.state->buffer.data(), file.state->buffer.size());
    if (got > 0) {
      file.state->buffer_next = 0;
      file.state->buffer_end = static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) return false;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!waiting && file.state->watch != nullptr) file.state->watch->read_waits();
      waiting = true;
      pollfd ready{file.state->descriptor, POLLIN, 0};
      ::poll(&ready, 1, kPipeWaitMilliseconds);
    } else if (errno != EINTR) {
      raise_failure(disk_failure_code(errno));
    }
  }
}

// The next byte of the file without consuming it: the pushed-back byte, a
// buffered byte, or kEnd when the file has ended or no byte is left. A 26
// comes back as itself.
int peek_byte(TextFile& file) {
  if (file.state->pushed_back >= 0) return file.state->pushed_back;
  if (file.state->ended) return kEnd;
  if (file.state->buffer_next == file.state->buffer_end && !fill_buffer(file)) return kEnd;
  return file.state->buffer[file.state->buffer_next];
}

// Consumes and returns the next byte, or kEnd. Reaching the physical end or a
// 26 ends the file for good.
int take_byte(TextFile& file) {
  if (file.state->pushed_back >= 0) {
    int byte = file.state->pushed_back;
    file.state->pushed_back = -1;
    return byte;
  }
  int byte = peek_byte(file);
  if (byte == kEnd) {
    file.state->ended = true;
    return kEnd;
  }
  ++file.state->buffer_next;
  ++file.state->read_position;
  if (byte == kCtrlZ) {
    file.state->ended = true;
    return kEnd;
  }
  return byte;
}

// Gives one byte back; the next take_byte returns it.
void push_back(TextFile& file, int byte) {
  if (byte != kEnd) file.state->pushed_back = byte;
}

// Blanks between fields after a closing quote or a space that ends a number.
bool is_blank(int byte) { return byte == ' ' || byte == '\t' || byte == '\n'; }

// After a carriage return that ends a field: a line feed directly after it
// belongs to the same line end.
void consume_line_feed(TextFile& file) {
  int byte = take_byte(file);
  if (byte != '\n') push_back(file, byte);
}

// Skips the blanks after a closing quote or a number ended by a space; then a
// comma, or a carriage return with its line feed, is consumed (so a blank at
// the end of a line adds no empty field); any other byte is given back.
void finish_after_blanks(TextFile& file) {
  int byte = take_byte(file);
  while (is_blank(byte)) byte = take_byte(file);
  if (byte == ',' || byte == kEnd) return;
  if (byte == '\r') {
    consume_line_feed(file);
    return;
  }
  push_back(file, byte);
}

// Skips the spaces before a field and returns its first byte; Input past end
// (62) when the file ends first.
int first_field_byte(TextFile& file) {
  int byte = take_byte(file);
  while (byte == ' ') byte = take_byte(file);
  if (byte == kEnd) raise_failure(ErrorCode::input_past_end);
  return byte;
}

// The rest of a quoted field after its opening quote: everything up to the
// closing quote, the end of the file or 255 characters.
std::string quoted_field(TextFile& file) {
  std::string text;
  for (;;) {
    int byte = take_byte(file);
    if (byte == kEnd) return text;
    if (byte == '"') {
      finish_after_blanks(file);
      return text;
    }
    text.push_back(static_cast<char>(byte));
    if (text.size() == kMaxFieldLength) return text;
  }
}

// An unquoted field from its first byte on. It ends at a comma, at a carriage
// return (with a line feed after it) or after 255 characters; a number field
// also ends at a space. A line feed never ends it: a text field drops it, a
// number field keeps it, and a carriage return directly after line feeds is
// dropped. Bytes 0 are dropped, and so are tabs while the field is still empty.
std::string plain_field(TextFile& file, int byte, bool number) {
  std::string text;
  bool after_line_feed = false;
  for (; byte != kEnd; byte = take_byte(file)) {
    if (byte == '\n') {
      after_line_feed = true;
      if (!number) continue;
    } else if (byte == '\r') {
      if (after_line_feed) {
        after_line_feed = false;
        continue;
      }
      consume_line_feed(file);
      break;
    } else {
      after_line_feed = false;
      if (byte == ',') break;
      if (byte == 0) continue;
      if (byte == '\t' && text.empty()) continue;
      if (number && byte == ' ') {
        finish_after_blanks(file);
        break;
      }
    }
    text.push_back(static_cast<char>(byte));
    if (text.size() == kMaxFieldLength) break;
  }
  if (!number) {
    auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
  }
  return text;
}

}  // namespace

TextFile::TextFile() : state(std::make_unique<TextFileState>()) {}

TextFile::~TextFile() {
  if (state && state->descriptor >= 0) ::close(state->descriptor);
}

bool is_valid_file_name(std::string_view name) {
  auto point = name.find('.');
  std::string_view base = name.substr(0, point);
  if (base.empty() || base.size() > 8) return false;
  if (point != std::string_view::npos) {
    std::string_view extension = name.substr(point + 1);
    if (extension.empty() || extension.size() > 3) return false;
    if (extension.find('.') != std::string_view::npos) return false;
    if (!std::all_of(extension.begin(), extension.end(),
                     [](char c) { return is_name_character(static_cast<unsigned char>(c)); })) {
      return false;
    }
  }
  return std::all_of(base.begin(), base.end(),
                     [](char c) { return is_name_character(static_cast<unsigned char>(c)); });
}

// Disk not Ready (71) is a device or medium that is absent or does not answer
// now and might after the user has acted: no medium in the drive, a device
// that is gone or busy, a network disk that timed out or lost its connection,
// a read that would have to wait. Everything else is Disk Media Error (72):
// an input/output error, a file the user may not read (permission denied;
// there is no code of its own for it), a damaged file system, too many open
// files, no memory, a symbolic link loop. A name that is absent or names a
// directory is File not found (53) and never comes here.
ErrorCode disk_failure_code(int errno_value) {
  switch (errno_value) {
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
#ifdef EMEDIUMTYPE
    case EMEDIUMTYPE:
#endif
#ifdef EHOSTDOWN
    case EHOSTDOWN:
#endif
#ifdef ENOLINK
    case ENOLINK:
#endif
#ifdef ECOMM
    case ECOMM:
#endif
#if defined(EWOULDBLOCK) && EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ENODEV:
    case ENXIO:
    case EBUSY:
    case EAGAIN:
    case ETIMEDOUT:
    case ESTALE:
    case ENOTCONN:
    case ECONNRESET:
    case ECONNREFUSED:
    case ECONNABORTED:
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTUNREACH:
      return ErrorCode::disk_not_ready;
    default:
      return ErrorCode::disk_media_error;
  }
}

std::unique_ptr<TextFile> open_text_file(std::string_view name, const FileAccess& access) {
  std::string exact(name);
  if (!is_valid_file_name(name)) raise_file_failure(ErrorCode::bad_file_name, exact);
  auto watched = [&](std::unique_ptr<TextFile> file) {
    file->state->watch = access.watch;
    return file;
  };
  if (auto file = open_in_folder("", exact)) return watched(std::move(file));
  std::vector<std::string> looked_in = {"."};
  for (const std::string& folder : access.search_folders) {
    if (folder.empty()) continue;
    if (auto file = open_in_folder(folder, exact)) return watched(std::move(file));
    looked_in.push_back(folder);
  }
  raise_file_failure(ErrorCode::file_not_found, exact, std::move(looked_in));
}

std::string read_text_field(TextFile& file) {
  begin_read(file);
  return naming_the_file(file, [&] {
    int byte = first_field_byte(file);
    if (byte == '"') return quoted_field(file);
    return plain_field(file, byte, false);
  });
}

Single read_number_field(TextFile& file) {
  begin_read(file);
  return naming_the_file(file, [&] {
    int byte = first_field_byte(file);
    return parse_stored_number(plain_field(file, byte, true));
  });
}

bool at_end_of_file(TextFile& file) {
  begin_read(file);
  return naming_the_file(file, [&] {
    int byte = peek_byte(file);
    return byte == kEnd || byte == kCtrlZ;  // a pushed-back byte is never 26
  });
}

void close_text_file(std::unique_ptr<TextFile>& file) { file.reset(); }

}  // namespace tarvo
