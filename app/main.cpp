// The tarvo program: runs a command given by name (convert), or reads its
// command line, works out where to look for files besides the current
// directory, runs the screens on the real terminal (which refuses to start
// where standard input and output are not a terminal) and exits with their
// status; after an error report, names what failed on standard error when that
// is not the screens' terminal.

#include <sys/stat.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/installation.h"
#include "app/usage.h"
#include "command/command_line.h"
#include "command/convert_command.h"
#include "console/error_report.h"
#include "console/exit_status.h"
#include "console/failure.h"
#include "pc/shown_text.h"
#include "shell/program.h"
#include "terminal/tty_terminal.h"

namespace {

// The message for a refused command line; what the user typed is in it with
// its control characters escaped, so that nothing in it acts on the terminal.
int usage_error(std::string_view reason) {
  std::fputs(tarvo::usage_error_text(tarvo::shown(reason)).c_str(), stderr);
  return tarvo::exit_usage;
}

// True when descriptors a and b are the same file: the same terminal device,
// or the same file or pipe.
bool same_file(int a, int b) {
  struct stat sa {
  }, sb{};
  if (::fstat(a, &sa) != 0 || ::fstat(b, &sb) != 0) return false;
  if (S_ISCHR(sa.st_mode) && S_ISCHR(sb.st_mode) && sa.st_rdev == sb.st_rdev) return true;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Runs the screens; after an error report, one line on standard error names
// what failed, unless standard error is the terminal the screens were on,
// where the report already stands and nothing may move it. Whether it is
// (or is open at all) is asked before the screens can open anything.
int run_screens(const std::vector<std::string>& search_folders, tarvo::TerminalOptions options) {
  struct stat status_of_stderr {};
  const bool log_failure = ::fstat(2, &status_of_stderr) == 0 && !same_file(2, 1);
  std::optional<tarvo::Failure> reported;
  const int status = tarvo::run_in_terminal(
      [&](tarvo::Terminal& terminal) { return tarvo::run_program(terminal, search_folders, &reported); },
      options);
  if (status == tarvo::exit_failure && reported && log_failure) {
    const char* home = std::getenv("HOME");
    std::fprintf(stderr, "tarvo: %s\n",
                 tarvo::failure_log_line(*reported, home != nullptr ? home : "").c_str());
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // A command needs no terminal and never touches one.
  if (argc > 1 && std::string_view(argv[1]) == "convert") {
    tarvo::FdInput in(0);
    tarvo::FdOutput out(1), err(2);
    return tarvo::convert_command(tarvo::argument_list(argc, argv, 2), in, out, err, tarvo::unit_tables(),
                                  tarvo::version_text());
  }
  const std::vector<std::string> args = tarvo::argument_list(argc, argv, 1);
  tarvo::ParsedArguments parsed;
  try {
    parsed = tarvo::parse_arguments(args, tarvo::program_options);
  } catch (const tarvo::UsageError& e) {
    return usage_error(e.what());
  }
  // The first of --help and --version decides, as with getopt.
  tarvo::TerminalOptions terminal_options;
  for (const tarvo::GivenOption& option : parsed.options) {
    if (option.name == "mouse") {
      terminal_options.mouse = true;
      continue;
    }
    std::fputs((option.name == "help" ? tarvo::help_text() : tarvo::version_text()).c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? tarvo::exit_normal : tarvo::exit_failure;
  }
  if (!parsed.operands.empty()) return usage_error("unexpected argument '" + parsed.operands.front() + "'");
  // Only the character set comes from the environment: it decides the glyphs
  // the terminal can show; numbers and messages keep the program's own forms.
  std::setlocale(LC_CTYPE, "");
  return run_screens(
      tarvo::program_search_folders(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                                    tarvo::own_program_path(argv[0]), tarvo::this_install_layout()),
      terminal_options);
}
