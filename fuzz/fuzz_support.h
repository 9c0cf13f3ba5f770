#pragma once
// What the fuzz targets share: a failed check that aborts (so the fuzzer keeps
// the input), and a folder of their own where an input's files are written
// and which is the current directory while the input runs.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The folder the fuzzer was started in (its corpus and crash files are
// relative to it) and the folder the files are written to.
inline int start_folder = -1;
inline std::string file_folder;
inline std::vector<std::string> files_written;

// Fails the run in the start folder, so the crash file lands where expected.
inline void check(bool ok) {
  if (ok) return;
  if (start_folder >= 0 && ::fchdir(start_folder) != 0) std::_Exit(1);
  std::abort();
}

inline void remove_file_folder() {
  for (const std::string& name : files_written) ::unlink((file_folder + "/" + name).c_str());
  ::rmdir(file_folder.c_str());
}

// Makes the folder; called once, from LLVMFuzzerInitialize.
inline void make_file_folder() {
  start_folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  check(start_folder >= 0);
  file_folder = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  file_folder += "/tarvo-fuzz-XXXXXX";
  check(::mkdtemp(file_folder.data()) != nullptr);
  std::atexit(remove_file_folder);
}

// Makes the folder the current directory for the input that runs now.
inline void enter_file_folder() { check(::chdir(file_folder.c_str()) == 0); }

// Back to the start folder once the input has run.
inline void leave_file_folder() { check(::fchdir(start_folder) == 0); }

// Writes bytes as the whole content of name in the folder (the current directory).
inline void write_file(const std::string& name, std::string_view bytes) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  check(fd >= 0);
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    check(put > 0);
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  ::close(fd);
  for (const std::string& known : files_written) {
    if (known == name) return;
  }
  files_written.push_back(name);
}

}  // namespace fuzz
