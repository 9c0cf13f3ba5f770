// The floor of a batch conversion, for bench/run: what converting one amount
// a line needs at the least, written as plainly and as fast as the C++
// library allows. Each line of standard input (read in blocks) begins with an
// amount, which std::from_chars reads as a float (the rest of the line, such
// as unit names, is skipped); the amount is multiplied once by FACTOR and
// written by std::to_chars in general form with 7 significant digits and a
// line end, into a buffer that goes out with write(2) when full. No check, no
// message, no exact rounding rule of its own: nothing a real converter could
// do without.
//
//   convert_floor FACTOR < lines > values

#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace {

constexpr std::size_t kBlock = 1 << 16;

bool write_all(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n < 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The output buffer: values are added until less than one value's room is left.
class Output {
 public:
  bool add(float value) {
    if (kBlock - used_ < kRoom && !flush()) return false;
    const std::to_chars_result r =
        std::to_chars(buffer_ + used_, buffer_ + kBlock, value, std::chars_format::general, 7);
    used_ = static_cast<std::size_t>(r.ptr - buffer_);
    buffer_[used_++] = '\n';
    return true;
  }
  bool flush() {
    const bool ok = write_all(buffer_, used_);
    used_ = 0;
    return ok;
  }

 private:
  static constexpr std::size_t kRoom = 32;  // a float in general form and a line end
  char buffer_[kBlock];
  std::size_t used_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  float factor = 0;
  if (argc != 2 || std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), factor).ec != std::errc()) {
    std::fprintf(stderr, "usage: convert_floor FACTOR < lines\n");
    return 2;
  }
  static Output out;
  static char input[2 * kBlock];
  std::size_t kept = 0;  // the start of a line not yet ended, moved to the front
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, input + kept, sizeof input - kept);
    if (n < 0) return 1;
    const std::size_t end = kept + static_cast<std::size_t>(n);
    std::size_t start = 0;
    for (;;) {
      const void* found = std::memchr(input + start, '\n', end - start);
      // The last line may lack its line end.
      if (found == nullptr && (n > 0 || start == end)) break;
      const char* line_end = found != nullptr ? static_cast<const char*>(found) : input + end;
      float amount = 0;
      std::from_chars(input + start, line_end, amount);
      if (!out.add(amount * factor)) return 1;
      start = static_cast<std::size_t>(line_end - input) + 1;
      if (found == nullptr) break;
    }
    if (n == 0) break;
    kept = end - start;
    std::memmove(input, input + start, kept);
  }
  return out.flush() ? 0 : 1;
}
