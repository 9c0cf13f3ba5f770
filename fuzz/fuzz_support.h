#pragma once
// What the fuzz targets share: a failed check that aborts (so the fuzzer keeps
// the input), the options a target starts with, and folders of their own
// where the files an input needs are written and which is the current
// directory while the input runs.
//
// The fuzzer writes what it finds relative to the current directory, which an
// input changes: start it with an absolute -artifact_prefix (fuzz/run does).

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The folder the fuzzer was started in (its corpus is relative to it).
inline int start_folder = -1;

// Fails the run in the start folder.
inline void check(bool ok) {
  if (ok) return;
  if (start_folder >= 0 && ::fchdir(start_folder) != 0) std::_Exit(1);
  std::abort();
}

// Puts libFuzzer options before those of the command line, from
// LLVMFuzzerInitialize (which libFuzzer calls before it reads its options),
// so that a target's bounds hold however it is started and an option given
// on the command line still wins.
inline void default_options(int* argc, char*** argv, std::initializer_list<const char*> options) {
  static std::vector<char*> args;
  args.assign(*argv, *argv + 1);
  for (const char* option : options) args.push_back(const_cast<char*>(option));
  args.insert(args.end(), *argv + 1, *argv + *argc);
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
}

// Makes the fuzzer write no input longer than `most` bytes (-max_len), unless
// the command line says otherwise; from LLVMFuzzerInitialize.
inline void bound_inputs(int* argc, char*** argv, std::size_t most) {
  static const std::string option = "-max_len=" + std::to_string(most);
  default_options(argc, argv, {option.c_str()});
}

// Back to the start folder once an input has run.
inline void leave_file_folder() { check(start_folder < 0 || ::fchdir(start_folder) == 0); }

// A folder for the files of the inputs, made empty on first use (in memory
// under /dev/shm where it can be) and removed with its files at exit. A file
// is written only when its content changes, so a file that every input needs
// the same is written once.
class FileFolder {
 public:
  FileFolder() {
    if (start_folder < 0) start_folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    check(start_folder >= 0);
    path_ = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    path_ += "/tarvo-fuzz-XXXXXX";
    check(::mkdtemp(path_.data()) != nullptr);
  }
  ~FileFolder() {
    for (const auto& [name, bytes] : contents_) ::unlink((path_ + "/" + name).c_str());
    ::rmdir(path_.c_str());
  }
  FileFolder(const FileFolder&) = delete;
  FileFolder& operator=(const FileFolder&) = delete;

  // Makes the folder the current directory for the input that runs now.
  void enter() const { check(::chdir(path_.c_str()) == 0); }

  // Makes bytes the whole content of name in the folder.
  void write(const std::string& name, std::string_view bytes) {
    auto known = contents_.find(name);
    if (known != contents_.end() && known->second == bytes) return;
    const int fd = ::open((path_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    check(fd >= 0);
    for (std::string_view left = bytes; !left.empty();) {
      const ssize_t put = ::write(fd, left.data(), left.size());
      check(put > 0);
      left.remove_prefix(static_cast<std::size_t>(put));
    }
    ::close(fd);
    contents_[name] = std::string(bytes);
  }

  // Copies every file of a folder into this one, each as `change` makes it
  // from its name and bytes.
  template <typename Change>
  void copy_files_of(const std::filesystem::path& folder, Change&& change) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      check(in.good() || in.eof());
      const std::string name = entry.path().filename().string();
      write(name, change(name, bytes));
    }
  }

 private:
  std::string path_;
  std::map<std::string, std::string> contents_;  // what each file written holds
};

}  // namespace fuzz
