// Arbitrary bytes as a file for the sequential reader. The first byte picks,
// bit by bit, whether each field is read as text or as a number; the rest is
// the file. Reading goes on until the end. The reader must never crash, never
// hand out a field over 255 characters, never read a field without consuming
// a byte, never raise anything but Input past end (62) or, for a number,
// Overflow (6), and never fail while at_end_of_file says bytes are left
// unless only spaces are left (a space given back after a line end included).

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/failure.h"
#include "console/text_file.h"

namespace {

constexpr const char* kFileName = "FUZZ.DAT";

// The folder the fuzzer was started in (its corpus and crash files are
// relative to it) and the folder the file is written to.
int start_folder = -1;
std::string file_folder;

// Fails the run in the start folder, so the crash file lands where expected.
void check(bool ok) {
  if (ok) return;
  if (start_folder >= 0 && ::fchdir(start_folder) != 0) std::_Exit(1);
  std::abort();
}

void remove_file_folder() {
  std::string file = file_folder + "/" + kFileName;
  ::unlink(file.c_str());
  ::rmdir(file_folder.c_str());
}

// Writes the file content; the reader then opens it by name.
void write_file(const std::uint8_t* bytes, std::size_t size) {
  int fd = ::open(kFileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  check(fd >= 0);
  while (size > 0) {
    ssize_t put = ::write(fd, bytes, size);
    check(put > 0);
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  ::close(fd);
}

// True when only spaces remain before the logical end (a 26 or the end).
bool only_spaces_left(const std::uint8_t* bytes, std::size_t size, std::uint64_t from) {
  for (std::size_t i = from; i < size; ++i) {
    if (bytes[i] == 26) return true;
    if (bytes[i] != ' ') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A folder of its own, the current directory while an input runs.
  start_folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  check(start_folder >= 0);
  file_folder = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  file_folder += "/tarvo-fuzz-XXXXXX";
  check(::mkdtemp(file_folder.data()) != nullptr);
  std::atexit(remove_file_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  check(::chdir(file_folder.c_str()) == 0);
  const unsigned pattern = data[0];
  const std::uint8_t* content = data + 1;
  const std::size_t content_size = size - 1;
  write_file(content, content_size);

  auto file = tarvo::open_text_file(kFileName);
  // Each field consumes at least one byte, so there are at most as many fields
  // as bytes (one more for the read that meets the end).
  for (std::size_t field = 0;; ++field) {
    check(field <= content_size + 1);
    const bool number = (pattern >> (field % 8)) & 1;
    const bool at_end = tarvo::at_end_of_file(*file);
    const std::uint64_t before = file->read_position;
    const int pushed_back = file->pushed_back;
    try {
      if (number) {
        tarvo::read_number_field(*file);
      } else {
        std::string text = tarvo::read_text_field(*file);
        check(text.size() <= tarvo::kMaxFieldLength);
      }
    } catch (const tarvo::Failure& failure) {
      if (failure.code == tarvo::ErrorCode::overflow && number) continue;
      check(failure.code == tarvo::ErrorCode::input_past_end);
      check(at_end || ((pushed_back < 0 || pushed_back == ' ') &&
                       only_spaces_left(content, content_size, before)));
      check(tarvo::at_end_of_file(*file));
      break;
    }
    check(!at_end);
    check(file->read_position > before || pushed_back >= 0);
    check(file->read_position <= content_size);
  }
  tarvo::close_text_file(file);
  check(::fchdir(start_folder) == 0);
  return 0;
}
