/*
 * Runs child programs and reads or writes whole files as raw bytes; the tool checks build on the
 * same runner, asking a shell for each program.
 */
#include "tests/install/install_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tarvo::install_testing {

Ran run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  int out[2];
  // Close-on-exec keeps the pipe's own descriptors out of the program; the dup2 copies on 1 and 2
  // lack the flag and survive.
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, 0);
    // putenv keeps the pointer, so env must outlive the exec; a PATH given here also steers
    // execvp's search.
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  Ran ran;
  char buf[4096];
  // Drain to end of file before waiting: a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
    ran.output.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Exit code 3 gives 3, a failed exec 127, death by signal -1.
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

bool on_path(const std::string& program) { return run({"sh", "-c", "command -v " + program}).status == 0; }

// A file that cannot be opened reads as "".
std::string file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::optional<std::string> missing_tool(const std::vector<std::string>& programs) {
  for (const std::string& p : programs)
    if (!on_path(p)) return p + " is not installed (.ci/install-deps installs it)";
  return std::nullopt;
}

bool under_ci() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

// "a\n\nb\n" gives "a", "", "b"; a CR stays on its line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace tarvo::install_testing
