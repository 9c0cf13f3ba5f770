// Arbitrary bytes as a file for the sequential reader. The first byte picks,
// bit by bit, whether each field is read as text or as a number; the rest is
// the file. Reading goes on until the end. The reader must never crash, never
// hand out a field over 255 characters, never read a field without consuming
// a byte, never raise anything but Input past end (62) or, for a number,
// Overflow (6), and never fail while at_end_of_file says bytes are left
// unless only spaces are left (a space given back after a line end included).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/failure.h"
#include "console/internal/text_file_state.h"
#include "console/text_file.h"
#include "fuzz/fuzz_support.h"

namespace {

using fuzz::check;

constexpr const char* kFileName = "FUZZ.DAT";

// True when only spaces remain before the logical end (a 26 or the end).
bool only_spaces_left(const std::uint8_t* bytes, std::size_t size, std::uint64_t from) {
  for (std::size_t i = from; i < size; ++i) {
    if (bytes[i] == 26) return true;
    if (bytes[i] != ' ') return false;
  }
  return true;
}

// The folder the file is written to.
fuzz::FileFolder& folder() {
  static fuzz::FileFolder made;
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  folder().enter();
  const unsigned pattern = data[0];
  const std::uint8_t* content = data + 1;
  const std::size_t content_size = size - 1;
  folder().write(kFileName, std::string_view(reinterpret_cast<const char*>(content), content_size));

  auto file = tarvo::open_text_file(kFileName);
  // Each field consumes at least one byte, so there are at most as many fields
  // as bytes (one more for the read that meets the end).
  for (std::size_t field = 0;; ++field) {
    check(field <= content_size + 1);
    const bool number = (pattern >> (field % 8)) & 1;
    const bool at_end = tarvo::at_end_of_file(*file);
    const std::uint64_t before = file->state->read_position;
    const int pushed_back = file->state->pushed_back;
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
      check(at_end ||
            ((pushed_back < 0 || pushed_back == ' ') && only_spaces_left(content, content_size, before)));
      check(tarvo::at_end_of_file(*file));
      break;
    }
    check(!at_end);
    check(file->state->read_position > before || pushed_back >= 0);
    check(file->state->read_position <= content_size);
  }
  tarvo::close_text_file(file);
  fuzz::leave_file_folder();
  return 0;
}
