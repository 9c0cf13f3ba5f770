/*
 * Cuts a byte stream into lines inside one fixed buffer, without copying each line out. The unread
 * bytes lie in [begin_, end_); next looks there for a line end and has fill read more when there
 * is none. A returned line points into the buffer, so it holds only until the following call of
 * next. Once at_end_ or failed_ is set, nothing more is read.
 */
#include "command/input_lines.h"

#include <cstring>
#include <optional>
#include <utility>

namespace tarvo {

namespace {

constexpr std::size_t kBlock = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

InputLines::InputLines(ByteInput& in, std::function<void()> before_read)
    : in_(in),
      before_read_(std::move(before_read)),
      buffer_(std::make_unique_for_overwrite<char[]>(kBlock + longest)),
      capacity_(kBlock + longest) {}

std::optional<std::size_t> InputLines::read_at(std::size_t at) {
  if (before_read_) before_read_();
  return in_.read(buffer_.get() + at, capacity_ - at);
}

bool InputLines::fill() {
  if (at_end_ || failed_) return false;
  // Moving the unread bytes to the front makes room: next calls this with at most longest + 1 of
  // them, so at least kBlock - 1 bytes are free and a read of 0 can only mean the end.
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::optional<std::size_t> n = read_at(end_);
  if (!n) {
    failed_ = true;
    return false;
  }
  if (*n == 0) {
    at_end_ = true;
    return false;
  }
  end_ += *n;
  return true;
}

InputLines::Next InputLines::next(std::string_view& line, bool& cut) {
  cut = false;
  for (;;) {
    const char* start = buffer_.get() + begin_;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    if (newline != nullptr || (at_end_ && begin_ < end_)) {
      // A whole line, or the last one, which has no line end.
      const std::size_t length =
          newline != nullptr ? static_cast<std::size_t>(newline - start) : end_ - begin_;
      line = std::string_view(start, length);
      begin_ += newline != nullptr ? length + 1 : length;
      // The CR goes before the length is tested, so a line of exactly `longest` bytes and a CR is
      // not cut.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.size() > longest) {
        line = line.substr(0, longest);
        cut = true;
      }
      break;
    }
    // Whole lines already in the buffer are given out before the error; an unfinished one is
    // dropped.
    if (failed_) return Next::error;
    if (at_end_) return Next::end;
    if (end_ - begin_ > longest + 1) {  // more than the longest line and a CR
      // Too long to keep: its beginning stays where it is, the rest up to
      // the line end is passed over.
      std::size_t kept_end = begin_ + longest;
      for (;;) {
        const auto* found =
            static_cast<const char*>(std::memchr(buffer_.get() + kept_end, '\n', end_ - kept_end));
        if (found != nullptr) {
          line = std::string_view(buffer_.get() + begin_, longest);
          begin_ = static_cast<std::size_t>(found - buffer_.get()) + 1;
          cut = true;
          break;
        }
        // Drop what follows the kept part, then read on.
        end_ = kept_end;
        // This move happens at most once for a line, as begin_ is 0 afterwards; each read then has
        // kBlock bytes free.
        if (begin_ > 0) {
          std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
          end_ -= begin_;
          kept_end -= begin_;
          begin_ = 0;
        }
        const std::optional<std::size_t> n = read_at(end_);
        if (!n) {
          failed_ = true;
          return Next::error;
        }
        if (*n == 0) {
          at_end_ = true;
          line = std::string_view(buffer_.get() + begin_, longest);
          // Nothing is left unread, so the following call reports the end.
          begin_ = end_;
          cut = true;
          break;
        }
        end_ += *n;
      }
      break;
    }
    // The result needs no test, since the next pass looks at at_end_ and failed_ itself.
    fill();
  }
  ++number_;
  if (number_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  return Next::line;
}

}  // namespace tarvo
