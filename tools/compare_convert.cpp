// compare_convert: runs the seeded cases of tools/convert_cases.h through
// two builds of tarvo (as "tarvo convert ...", standard input from a file)
// and reports every case whose exit status, standard output or standard
// error differ. Build the old program once at the commit to compare with:
//   git worktree add /tmp/base BASE
//   cmake -S /tmp/base -B /tmp/base/build -DTARVO_TESTS=OFF
//   cmake --build /tmp/base/build --target tarvo
//   build/compare_convert /tmp/base/build/tarvo build/tarvo --count 200000
// Options: --seed S (28, the command tests' seed), --first F (0), --count N
// (40000), --jobs J (the cores). Exit status 0 when every case agrees.

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/convert_cases.h"

// POSIX leaves this declaration to the program; run passes it on so that both builds start in this
// process's own environment.
extern char** environ;

namespace {

// The defaulted comparison covers all three fields, and main counts a case as differing when it
// fails.
struct Ran {
  // An exit status taken from waitpid is at most 255, so the two ranges cannot meet: signal 11
  // gives 1011.
  int status = -1;  // the exit status, or 1000 and the signal
  std::string out, err;
  bool operator==(const Ran&) const = default;
};

// A file in memory, closed at the end of its life.
class MemoryFile {
 public:
  // Close-on-exec keeps the files of runs on other threads out of a child; the copies dup2 makes
  // as 0, 1 and 2 lack the flag and stay open.
  MemoryFile() : fd_(::memfd_create("compare_convert", MFD_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("memfd_create failed");
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int fd() const { return fd_; }

  // pwrite leaves the file offset at 0. The child shares that offset through dup2, so it reads its
  // input from the first byte without a seek here.
  void write_all(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t n = ::pwrite(fd_, bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
      if (n <= 0) throw std::runtime_error("cannot write a memory file");
      at += static_cast<std::size_t>(n);
    }
  }

  // Reads from offset 0 by pread, wherever the child's writes have left the shared offset.
  std::string read_all() const {
    std::string bytes;
    char buffer[1 << 16];
    for (off_t at = 0;;) {
      const ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
      if (n <= 0) return bytes;
      bytes.append(buffer, static_cast<std::size_t>(n));
      at += n;
    }
  }

 private:
  int fd_;
};

// Files instead of pipes let the child write any amount while the parent only waits, so neither
// can block the other. A child killed by a signal is a result like any other; only a failure to
// set up or start the run throws.
Ran run(const std::string& program, const std::vector<std::string>& args, const std::string& input) {
  MemoryFile in, out, err;
  in.write_all(input);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.fd(), 0);
  posix_spawn_file_actions_adddup2(&actions, out.fd(), 1);
  posix_spawn_file_actions_adddup2(&actions, err.fd(), 2);
  std::vector<std::string> argv = {program, "convert"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // Taken once argv is complete, since growing the vector could move its strings and leave these
  // pointers dangling.
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, and takes the program as a path without searching
  // PATH.
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot run " + program);
  int status = 0;
  // A signal can interrupt the wait, so it is tried again until the child's status is in.
  while (::waitpid(pid, &status, 0) < 0) {
  }
  Ran ran;
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  ran.out = out.read_all();
  ran.err = err.read_all();
  return ran;
}

std::string first_difference(const std::string& a, const std::string& b) {
  // With both ends given, mismatch stops at the shorter text: "ab" against "abc" gives 2.
  const auto at =
      static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  // Up to 40 bytes of context precede the difference: at 100, bytes 60 to 179 are shown. from
  // never exceeds either length, so substr cannot throw.
  const std::size_t from = at > 40 ? at - 40 : 0;
  return "at byte " + std::to_string(at) +
         ":\n      old: " + tarvo::check::describe({{a.substr(from, 120)}, {}}) +
         "\n      new: " + tarvo::check::describe({{b.substr(from, 120)}, {}});
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 28;
  std::size_t first = 0, count = 40000;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the following argument and moves i past it, so the loop does not read it as a program.
    auto value = [&] {
      if (i + 1 == argc) throw std::runtime_error(arg + " needs a value");
      return std::stoull(argv[++i]);
    };
    if (arg == "--seed") {
      seed = value();
    } else if (arg == "--first") {
      first = value();
    } else if (arg == "--count") {
      count = value();
    } else if (arg == "--jobs") {
      jobs = static_cast<unsigned>(std::max(1ull, value()));
    } else {
      programs.push_back(arg);
    }
  }
  if (programs.size() != 2) {
    std::fputs("usage: compare_convert [--seed S] [--first F] [--count N] [--jobs J] OLD_TARVO NEW_TARVO\n",
               stderr);
    return 2;
  }
  // The names come from the new build alone, and both builds then get identical arguments.
  const tarvo::check::ConvertNames names = tarvo::check::convert_names(
      [&](const std::vector<std::string>& args) { return run(programs[1], args, "").out; });

  std::atomic<std::size_t> next{first};
  std::atomic<std::size_t> differ{0};
  std::mutex report;
  auto work = [&] {
    // The atomic increment gives each index to one thread only. --first 100 --count 50 runs cases
    // 100 to 149.
    for (std::size_t i; (i = next++) < first + count;) {
      const tarvo::check::ConvertCase c = tarvo::check::convert_case(names, seed, i);
      const Ran old_run = run(programs[0], c.args, c.input);
      const Ran new_run = run(programs[1], c.args, c.input);
      if (old_run == new_run) continue;
      ++differ;
      // Held only for printing, so the lines of one case stay together; cases appear in the order
      // they finish.
      const std::lock_guard<std::mutex> lock(report);
      std::printf("case %zu: %s\n", i, tarvo::check::describe(c).c_str());
      if (old_run.status != new_run.status)
        std::printf("  status %d, now %d\n", old_run.status, new_run.status);
      if (old_run.out != new_run.out)
        std::printf("  output %s\n", first_difference(old_run.out, new_run.out).c_str());
      if (old_run.err != new_run.err)
        std::printf("  errors %s\n", first_difference(old_run.err, new_run.err).c_str());
    }
  };
  std::vector<std::thread> threads;
  for (unsigned j = 0; j < jobs; ++j) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  std::printf("%zu cases (seed %llu, from %zu): %zu differ\n", count, static_cast<unsigned long long>(seed),
              first, differ.load());
  return differ == 0 ? 0 : 1;
}
