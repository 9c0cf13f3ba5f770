#pragma once
// The bytes a command reads and writes: standard input read with read(2)
// and output written with write(2), so that a folder, a closed descriptor
// or an I/O error is an answer and never an exception; and the same over
// C++ streams, for tests.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Where a command's input comes from.
class ByteInput {
 public:
  virtual ~ByteInput() = default;
  // Reads up to `size` bytes into `buffer`: how many were read, 0 at the
  // end of the input, nothing when it cannot be read (error() says why).
  virtual std::optional<std::size_t> read(char* buffer, std::size_t size) = 0;
  // Why the last read failed, as strerror says it ("" when not known).
  const std::string& error() const { return error_; }

 protected:
  std::string error_;
};

// Where a command's output or messages go.
class ByteOutput {
 public:
  virtual ~ByteOutput() = default;
  // Writes all of `bytes`, in one write where the system takes them at once
  // (a message never interleaves with another process's). False when they
  // cannot be written (error() says why).
  virtual bool write(std::string_view bytes) = 0;
  const std::string& error() const { return error_; }

 protected:
  std::string error_;
};

// A file descriptor, read with read(2): EINTR is retried, a descriptor
// that would block is waited for.
class FdInput final : public ByteInput {
 public:
  explicit FdInput(int fd) : fd_(fd) {}
  std::optional<std::size_t> read(char* buffer, std::size_t size) override;

 private:
  int fd_;
};

// A file descriptor, written with write(2).
class FdOutput final : public ByteOutput {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  bool write(std::string_view bytes) override;

 private:
  int fd_;
};

// A C++ input stream's buffer; an exception from it counts as a read error.
class StreamInput final : public ByteInput {
 public:
  explicit StreamInput(std::istream& in) : in_(in) {}
  std::optional<std::size_t> read(char* buffer, std::size_t size) override;

 private:
  std::istream& in_;
};

// A C++ output stream, flushed after each write.
class StreamOutput final : public ByteOutput {
 public:
  explicit StreamOutput(std::ostream& out) : out_(out) {}
  bool write(std::string_view bytes) override;

 private:
  std::ostream& out_;
};

}  // namespace tarvo
