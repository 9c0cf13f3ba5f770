// The tarvo program's command line (--help, --version, the refusals) and its
// refusal to run without a terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/build_info.h"
#include "app/usage.h"

namespace {

// Runs the built program as a child process and compares its exit status and both output streams
// with expected values. run_tarvo starts the child, drains its pipes and returns an Outcome. The
// Arguments suite takes command lines from a table and demands an exact match, while the convert
// test checks a few runs by hand. The help layout test calls the text function directly, without a
// child.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs the program with stdin from /dev/null and stdout and stderr on pipes.
Outcome run_tarvo(std::vector<std::string> args) {
  int out_pipe[2], err_pipe[2];
  // A failure here returns status -1, which no test expects.
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Reads from /dev/null end at once, and it is not a terminal; both the refusal cases and the
    // empty convert input depend on that.
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    // The pointers refer into program and args, so both must stay alive and unchanged until execv.
    std::vector<char*> argv;
    std::string program = TARVO_BINARY;
    argv.push_back(program.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  Outcome o;
  // Both pipes are watched together: draining one to its end first could leave the child blocked
  // on the other once that is full.
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  int open_fds = 2;
  while (open_fds > 0 && ::poll(fds, 2, 10000) > 0) {
    for (int i = 0; i < 2; ++i) {
      // A closed pipe with nothing left may report POLLHUP alone; the read then returns 0 and
      // retires it.
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[1024];
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? o.out : o.err).append(buf, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        // poll skips negative descriptors, and the cleanup below takes -1 as already closed.
        fds[i].fd = -1;
        --open_fds;
      }
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal gives -1, and one whose execv failed gives 127.
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (const auto& f : fds) {
    if (f.fd >= 0) ::close(f.fd);
  }
  return o;
}

// What a command line gives: the exit status and both outputs, whole.
struct ArgCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out, err;
};

void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.name; }

std::string try_help(const std::string& reason) {
  return "tarvo: " + reason + "\nTry 'tarvo --help' for more information.\n";
}

// Must stay above kArgCases, which copies it during initialization, in order of definition.
const std::string kVersion =
    std::string("tarvo (Catalog & Unit Conversion) ")
        .append(tarvo::build_info::version)
        .append("\nCopyright (c) 2026 The tarvo authors. MIT License: free software, no warranty.\n");

// Status 0 goes with text on stdout alone, status 2 with text on stderr alone.
const ArgCase kArgCases[] = {
    {"help", {"--help"}, 0, tarvo::help_text(), ""},
    {"h", {"-h"}, 0, tarvo::help_text(), ""},
    {"help_twice", {"--help", "--help"}, 0, tarvo::help_text(), ""},
    {"help_prefix", {"--he"}, 0, tarvo::help_text(), ""},
    {"version", {"--version"}, 0, kVersion, ""},
    {"V", {"-V"}, 0, kVersion, ""},
    {"first_of_grouped_letters_wins", {"-Vh"}, 0, kVersion, ""},
    {"first_of_two_options_wins", {"--help", "--version"}, 0, tarvo::help_text(), ""},
    {"help_before_an_argument", {"--help", "TARVO.DAT"}, 0, tarvo::help_text(), ""},
    {"unknown_option", {"--colour"}, 2, "", try_help("unrecognized option '--colour'")},
    {"unknown_letter", {"-x"}, 2, "", try_help("invalid option -- 'x'")},
    {"value_for_help", {"--help=all"}, 2, "", try_help("option '--help' doesn't allow an argument")},
    {"plain_word", {"TARVO.DAT"}, 2, "", try_help("unexpected argument 'TARVO.DAT'")},
    {"option_after_double_dash", {"--", "--help"}, 2, "", try_help("unexpected argument '--help'")},
    // What was typed is echoed with its control characters escaped, so that
    // nothing in it acts on the terminal.
    {"escape_in_an_argument", {"x\x1b[2J"}, 2, "", try_help("unexpected argument 'x\\u001B[2J'")},
    {"escape_in_an_option",
     {"--\x1b]0;t\x07"},
     2,
     "",
     try_help("unrecognized option '--\\u001B]0;t\\u0007'")},
    {"no_terminal", {}, 2, "", "tarvo: standard input and standard output must be a terminal\n"},
    {"mouse_needs_a_terminal_too",
     {"--mouse"},
     2,
     "",
     "tarvo: standard input and standard output must be a terminal\n"},
    {"mouse_then_help", {"--mouse", "--help"}, 0, tarvo::help_text(), ""},
    {"value_for_mouse", {"--mouse=on"}, 2, "", try_help("option '--mouse' doesn't allow an argument")},
};

class Arguments : public ::testing::TestWithParam<ArgCase> {};

TEST_P(Arguments, TextsAndExitStatus) {
  const ArgCase& c = GetParam();
  const Outcome o = run_tarvo(c.args);
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Main, Arguments, ::testing::ValuesIn(kArgCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The convert command needs no terminal: it runs on pipes, with no input.
TEST(Main, ConvertRunsWithNoTerminal) {
  const Outcome o = run_tarvo({"convert", "2", "atm"});
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(o.out.starts_with("PRESSURE    force/area: 2 atm\n")) << o.out;
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 14);  // the title and the thirteen PRESSURE units
  EXPECT_EQ(o.err, "");

  // An input without any lines is a success that prints nothing.
  const Outcome empty_input = run_tarvo({"convert", "-", "atm"});
  EXPECT_EQ(empty_input.status, 0);
  EXPECT_EQ(empty_input.out + empty_input.err, "");

  // Overflow exits with 1, unlike the 2 for an unknown unit below.
  const Outcome overflow = run_tarvo({"convert", "1e38", "kcal"});
  EXPECT_EQ(overflow.status, 1);
  EXPECT_EQ(overflow.out, "");
  EXPECT_EQ(overflow.err, "tarvo: overflow converting 1E+38 kcal (line 736)\n");

  const Outcome unknown = run_tarvo({"convert", "1", "furlong"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(unknown.err.starts_with("tarvo: unknown unit \"furlong\"")) << unknown.err;
}

// The help text as a manual reader and help2man take it: GNU's sections, and
// no line wider than 79 columns.
TEST(Main, HelpHasTheUsualPartsAndNarrowLines) {
  const std::string help = tarvo::help_text();
  EXPECT_TRUE(help.starts_with("Usage: tarvo [OPTION]...\n")) << help;
  // A part that begins with a line end must start its line; the others may stand anywhere.
  for (const char* part :
       {"\nOptions:\n", "\nExit status:\n", "\nReport bugs to ", "  -h, --help ", "  -V, --version ",
        "      --mouse ", "$XDG_CONFIG_HOME/tarvo", "~/.config/tarvo", "../share/tarvo",
        "\nCommands:\n  convert AMOUNT UNIT ", "\nEnvironment:\n", "  NO_COLOR ", "  COLORTERM "}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  std::size_t start = 0;
  // For "ab\ncd\n" start goes 0, 3, 6 and both widths are 2; the final start equals the size.
  // Without the last line end it would stop at 3, short of 5, and fail the check below.
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
  EXPECT_EQ(start, help.size()) << "the text ends with a line end";
}

}  // namespace
