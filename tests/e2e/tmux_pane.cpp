/*
 * Runs a program inside a tmux session and lets a test type into it and read its screen back as
 * cells with PC colours. tmux commands run as separate processes through run_command, on a socket
 * named after the test process, so the panes of one process share one server. A capture comes back
 * as text with escape sequences, which parse_capture turns into cells while Attributes tracks the
 * current colours and modes. The shell around the program reports terminal modes and exit status
 * through files in the pane's state folder, and the waiting methods poll for these or for the
 * screen.
 */
#include "tests/e2e/tmux_pane.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tarvo::e2e {

namespace fs = std::filesystem;

namespace {

// ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) to
// the PC palette order (black, blue, green, cyan, red, magenta, brown, grey).
constexpr int ansi_to_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Takes an index of 0 or more; default colours are handled by the caller. ANSI 1 (red) gives 4,
// and its light form 9 gives 8 + 4 = 12.
int pc_colour(int ansi_index) {
  if (ansi_index < 8) return ansi_to_pc[ansi_index];
  if (ansi_index < 16) return 8 + ansi_to_pc[ansi_index - 8];
  return -1;  // a 256-colour shade the program never uses
}

std::string socket_name() { return "tarvo-e2e-" + std::to_string(::getpid()); }

// The environment for tmux and the shell it starts: UTF-8, not nested in a tmux
// the tests themselves may run in, no colour wishes of the tests' own terminal.
std::vector<std::string> child_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view v(*e);
    // The equals sign is part of each prefix, so a longer variable name that merely begins the
    // same way is kept.
    if (v.starts_with("TMUX=") || v.starts_with("TMUX_PANE=") || v.starts_with("LANG=") ||
        v.starts_with("LC_ALL=") || v.starts_with("LC_CTYPE=") || v.starts_with("COLORTERM=") ||
        v.starts_with("NO_COLOR="))
      continue;
    env.emplace_back(v);
  }
  env.emplace_back("LANG=C.UTF-8");
  env.emplace_back("LC_ALL=C.UTF-8");
  return env;
}

// Runs a program with the arguments, returns its standard output; throws when it
// cannot be started or fails.
std::string run_command(const std::vector<std::string>& argv, int* status_out = nullptr) {
  int out[2];
  // Close-on-exec keeps the pipe's own descriptors out of the started program; the copy that dup2
  // puts on descriptor 1 does not inherit the flag.
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> env = child_environment();
  // These arrays point into argv and env, which must stay unchanged until the exec. They are built
  // before the fork so that the child has nothing to allocate.
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(out[1], 1);
    // Input and error output go to /dev/null, so tmux neither reads the tests' terminal nor writes
    // its messages there.
    int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      ::dup2(devnull, 0);
      ::dup2(devnull, 2);
    }
    ::execvpe(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buf[8192];
  // Reads to the end of the output before waiting for the child: a child with more output than the
  // pipe holds would otherwise block and never exit. The end is only seen because the parent has
  // closed its own writing side.
  for (;;) {
    ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Follows the shell's convention: death by signal 9 is reported as 137.
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // A non-zero exit does not throw, and neither does a program that is not found, which shows as
  // 127. A caller that cares has to pass status_out.
  if (status_out) *status_out = code;
  return text;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Length in bytes of the UTF-8 sequence that starts with byte b.
int utf8_length(unsigned char b) {
  // A continuation byte or an invalid one counts as length 1, so the parser always moves forward.
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

// The 16 PC colours as red, green and blue, as the PC showed them.
constexpr int pc_rgb_values[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A 24-bit colour as Attributes keep it, apart from the colour numbers.
constexpr int rgb_flag = 1 << 24;

// Only an exact match counts; any other shade gives -1 and so fails a comparison with a PC colour.
int pc_of_rgb(int rgb) {
  for (int pc = 0; pc < 16; ++pc)
    if (pc_rgb_values[pc] == rgb) return pc;
  return -1;
}

// The SGR state while a capture is read.
struct Attributes {
  // The flag is bit 24, just above the colour's own bits, so 24-bit black (0x1000000) stays
  // distinct from ANSI colour 0.
  int fg = -1, bg = -1;  // ANSI index 0-255, rgb_flag | 0xRRGGBB, -1 default
  bool bold = false, blink = false, reverse = false;
  bool acs = false;  // shifted out (SO) to the alternate character set

  void apply(const std::vector<int>& params) {
    // A sequence without parameters, ESC [ m, means the same as parameter 0.
    if (params.empty()) {
      *this = Attributes{};
      return;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
      int p = params[i];
      if (p == 0) {
        *this = Attributes{};
      } else if (p == 1) {
        bold = true;
      } else if (p == 22) {
        bold = false;
      } else if (p == 5 || p == 6) {
        blink = true;
      } else if (p == 25) {
        blink = false;
      } else if (p == 7) {
        reverse = true;
      } else if (p == 27) {
        reverse = false;
      } else if (p >= 30 && p <= 37) {
        fg = p - 30;
      } else if (p >= 90 && p <= 97) {
        fg = p - 90 + 8;
      } else if (p == 39) {
        fg = -1;
      } else if (p >= 40 && p <= 47) {
        bg = p - 40;
      } else if (p >= 100 && p <= 107) {
        bg = p - 100 + 8;
      } else if (p == 49) {
        bg = -1;
      } else if ((p == 38 || p == 48) && i + 1 < params.size()) {
        // The extended forms are 38;5;n and 38;2;r;g;b, with 48 for the background. The index
        // moves past their operands, or the 5 in 38;5;1 would be read as blink and the 1 as bold.
        // For example, 38;2;255;85;85 stores the flag with 0xFF5555, which cell() reports as PC
        // colour 12.
        int& target = p == 38 ? fg : bg;
        if (params[i + 1] == 5 && i + 2 < params.size()) {
          target = params[i + 2];
          i += 2;
        } else if (params[i + 1] == 2 && i + 4 < params.size()) {
          target = rgb_flag | (params[i + 2] << 16) | (params[i + 3] << 8) | params[i + 4];
          i += 4;
        }
      }
    }
  }

  PaneCell cell(std::string glyph) const {
    PaneCell c;
    c.glyph = std::move(glyph);
    c.bold = bold;
    c.blink = blink;
    c.reverse = reverse;
    c.acs = acs;
    int f = fg, b = bg;
    bool df = f < 0, db = b < 0;
    // From here on the colours are those the eye sees: under reverse video the text has the
    // background's colour and the other way round. The default marks have to move along with them.
    if (reverse) {
      std::swap(f, b);
      std::swap(df, db);
    }
    // A bold base colour is how an 8-colour terminal shows the light colours.
    if (!reverse && bold && f >= 0 && f < 8) f += 8;
    c.default_fg = df;
    c.default_bg = db;
    c.fg_rgb = !df && (f & rgb_flag) != 0;
    c.bg_rgb = !db && (b & rgb_flag) != 0;
    // A default colour is taken as grey on black. Under reverse video that becomes fg 0 on bg 7,
    // so a highlight drawn by reversing reads the same as one drawn in black on grey.
    c.fg = df ? (reverse ? 0 : 7) : c.fg_rgb ? pc_of_rgb(f & 0xFFFFFF) : pc_colour(f);
    c.bg = db ? (reverse ? 7 : 0) : c.bg_rgb ? pc_of_rgb(b & 0xFFFFFF) : pc_colour(b);
    return c;
  }
};

}  // namespace

std::string PaneScreen::text(int r, int c, int n) const {
  std::string s;
  for (int i = 0; i < n; ++i) {
    // Rows and columns are zero-based. A cell outside the captured rows reads as a blank, so an
    // expected text may end in blanks that the capture lacks.
    const PaneCell* p = cell(r, c + i);
    s += p ? p->glyph : " ";
  }
  return s;
}

std::string PaneScreen::line(int r) const {
  std::string s;
  if (r < 0 || r >= static_cast<int>(rows.size())) return s;
  for (const auto& c : rows[r]) s += c.glyph;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string PaneScreen::dump() const {
  std::string s;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    char label[24];
    std::snprintf(label, sizeof label, "%2zu|", r + 1);
    // Rows are numbered from 1, like the rows in Expect.
    s += label + line(static_cast<int>(r)) + "\n";
  }
  return s;
}

bool PaneScreen::contains(const std::string& t) const {
  // Looks at one row at a time with its trailing blanks removed, so a text that wraps onto the
  // next row is not found.
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (line(static_cast<int>(r)).find(t) != std::string::npos) return true;
  return false;
}

const PaneCell* PaneScreen::cell(int r, int c) const {
  if (r < 0 || r >= static_cast<int>(rows.size())) return nullptr;
  if (c < 0 || c >= static_cast<int>(rows[r].size())) return nullptr;
  // The pointer leads into this screen's rows and is valid only as long as they live unchanged.
  return &rows[r][c];
}

PaneScreen parse_capture(const std::string& captured) {
  PaneScreen screen;
  // Lives outside the loop because attributes carry on across line ends until a sequence changes
  // them.
  Attributes attrs;
  std::vector<PaneCell> row;
  std::size_t i = 0;
  while (i < captured.size()) {
    unsigned char b = static_cast<unsigned char>(captured[i]);
    if (b == '\n') {
      screen.rows.push_back(std::move(row));
      // A moved-from vector has no guaranteed content, so it is cleared before the next row.
      row.clear();
      ++i;
    } else if (b == 0x0E || b == 0x0F) {  // SO and SI: tmux marks the alternate set so
      attrs.acs = b == 0x0E;
      ++i;
    } else if (b == 0x1b && i + 1 < captured.size() && captured[i + 1] == '[') {
      std::size_t j = i + 2;
      std::vector<int> params;
      // -1 means that no digit has been read for this parameter. An empty parameter counts as 0,
      // so ESC [ ; 1 m gives 0 and 1, while ESC [ m gives an empty list.
      int value = -1;
      while (j < captured.size() && (std::isdigit(static_cast<unsigned char>(captured[j])) ||
                                     captured[j] == ';' || captured[j] == ':')) {
        if (captured[j] == ';' || captured[j] == ':') {
          params.push_back(value < 0 ? 0 : value);
          value = -1;
        } else {
          value = (value < 0 ? 0 : value * 10) + (captured[j] - '0');
        }
        ++j;
      }
      if (value >= 0) params.push_back(value);
      // Sequences with another final byte are skipped whole, without effect on the cells.
      if (j < captured.size() && captured[j] == 'm') attrs.apply(params);
      i = j + 1;
    } else {
      int n = utf8_length(b);
      row.push_back(attrs.cell(captured.substr(i, static_cast<std::size_t>(n))));
      i += static_cast<std::size_t>(n);
    }
  }
  // Keeps a last row that does not end in a newline.
  if (!row.empty()) screen.rows.push_back(std::move(row));
  return screen;
}

bool tmux_available() {
  // The static makes tmux -V run once per test process; later calls reuse the answer.
  static const bool found = [] {
    int status = 0;
    try {
      run_command({"tmux", "-V"}, &status);
    } catch (const std::exception&) {
      return false;
    }
    return status == 0;
  }();
  return found;
}

std::vector<std::string> key_tokens(const std::string& keys) {
  std::vector<std::string> tokens;
  // Splits at white space, so "2 <Enter>" gives two tokens and a blank cannot be typed as itself.
  std::istringstream in(keys);
  std::string t;
  while (in >> t) tokens.push_back(t);
  return tokens;
}

TmuxPane::TmuxPane(const PaneSetup& setup, const std::string& binary) : setup_(setup) {
  static std::atomic<int> counter{0};
  session_ = std::string("pane-").append(std::to_string(++counter));
  state_dir_ = fs::temp_directory_path() / ("tarvo-e2e-state-" + std::to_string(::getpid()) + "-" + session_);
  // A process id can come round again; a status file left from an earlier run would look like this
  // program's exit.
  fs::remove_all(state_dir_);
  fs::create_directories(state_dir_);
  // The shell notes the modes and the status in files, never on the screen,
  // so the program's last screen stays as it left it (bar the marker). It then
  // keeps the pane open: tmux resets a dead pane's cursor mode and scrolls it
  // by a row for its notice, which would hide what the program left behind.
  const std::string script =
      "d=$1; e=$2; shift 2; stty -g >\"$d/modes-before\" 2>&1; "
      "if [ -n \"$e\" ]; then \"$@\" 2>\"$e\"; else \"$@\"; fi; echo $? >\"$d/status.tmp\"; "
      "stty -g >\"$d/modes-after\" 2>&1; printf ZZ; mv \"$d/status.tmp\" \"$d/status\"; exec sleep 60";
  // One tmux call carries several commands, separated by the lone semicolons. The options come
  // before new-session because the window must be created with them in force. After the script,
  // "sh" becomes $0, the state folder $1 and the error file $2; once these are shifted away, the
  // rest is the command to run.
  std::vector<std::string> args = {"set-option",
                                   "-g",
                                   "remain-on-exit",
                                   "on",
                                   ";",
                                   "set-option",
                                   "-g",
                                   "history-limit",
                                   "100",
                                   ";",
                                   "set-option",
                                   "-g",
                                   "-w",
                                   "alternate-screen",
                                   setup.alternate_screen ? "on" : "off",
                                   ";",
                                   "new-session",
                                   "-d",
                                   "-s",
                                   session_,
                                   "-x",
                                   std::to_string(setup.width),
                                   "-y",
                                   std::to_string(setup.height),
                                   "-c",
                                   setup.dir.string(),
                                   "sh",
                                   "-c",
                                   script,
                                   "sh",
                                   state_dir_.string(),
                                   setup.stderr_file.string(),
                                   "env",
                                   "-u",
                                   "HOME",
                                   "-u",
                                   "XDG_CONFIG_HOME",
                                   "-u",
                                   "COLORTERM",
                                   "-u",
                                   "NO_COLOR",
                                   "TERM=" + setup.term,
                                   "LANG=C.UTF-8",
                                   "LC_ALL=C.UTF-8"};
  // The test's variables follow the fixed ones because env lets the later assignment win: LC_ALL=C
  // replaces LC_ALL=C.UTF-8. They must stand before the program, since env takes the first word
  // that is no assignment as the command.
  args.insert(args.end(), setup.env.begin(), setup.env.end());
  args.push_back(binary);
  args.insert(args.end(), setup.args.begin(), setup.args.end());
  int status = 0;
  run_command(tmux_args(args), &status);
  if (status != 0) throw std::runtime_error("tmux new-session failed");
  alive_ = true;
}

TmuxPane::~TmuxPane() {
  if (alive_) {
    // Asked before the session is killed, as tmux can no longer name the pane's process
    // afterwards.
    pid_t pid = program_pid();
    try {
      run_tmux({"kill-session", "-t", session_});
    } catch (const std::exception&) {
    }
    // The program must not outlive its pane; make sure it does not linger
    // after a failed test.
    if (pid > 0 && !process_gone(pid)) {
      // Allows about a second (100 times 10 ms) for a normal end before SIGKILL.
      for (int i = 0; i < 100 && !process_gone(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!process_gone(pid)) ::kill(pid, SIGKILL);
    }
  }
  // The error code form keeps remove_all from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(state_dir_, ignored);
}

std::vector<std::string> TmuxPane::tmux_args(std::vector<std::string> args) const {
  // The separate socket keeps the tests away from the user's own tmux server, and /dev/null as
  // configuration keeps personal settings out.
  std::vector<std::string> all = {"tmux", "-L", socket_name(), "-f", "/dev/null"};
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

std::string TmuxPane::run_tmux(std::vector<std::string> args) const {
  // The exit status is not passed on, so a command that tmux refuses shows only in the returned
  // text.
  return run_command(tmux_args(std::move(args)));
}

void TmuxPane::send(const std::string& keys) {
  for (const auto& t : key_tokens(keys)) {
    // "<Enter>" is sent as the key name Enter. Other tokens go with -l, which types them letter by
    // letter, so a plain Enter is five letters; "<>" is too short to name a key and is typed as
    // well.
    if (t.size() > 2 && t.front() == '<' && t.back() == '>')
      run_tmux({"send-keys", "-t", session_, t.substr(1, t.size() - 2)});
    else
      run_tmux({"send-keys", "-t", session_, "-l", t});
  }
}

void TmuxPane::paste(const std::string& text) {
  const fs::path file = state_dir_ / "paste";
  // The temporary stream is closed at the end of this statement, so the file is complete when tmux
  // loads it.
  std::ofstream(file, std::ios::binary) << text;
  run_tmux({"load-buffer", "-b", "tarvo-paste", file.string()});
  run_tmux({"paste-buffer", "-d", "-b", "tarvo-paste", "-t", session_});
}

void TmuxPane::send_bytes(const std::string& bytes) {
  std::vector<std::string> args = {"send-keys", "-t", session_, "-H"};
  for (const char c : bytes) {
    char hex[3];
    // Two hex digits and the closing zero fill the buffer: ESC becomes 1b. Without the cast, a
    // byte from 0x80 up could be sign-extended and come out longer.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    args.emplace_back(hex);
  }
  run_tmux(args);
}

PaneScreen TmuxPane::capture(bool history) const {
  // -e keeps the colour sequences and -N the trailing blanks, whose colours matter as well.
  std::vector<std::string> args = {"capture-pane", "-p", "-e", "-N", "-t", session_};
  if (history) {
    // Starts up to three rows back in the history, so the first captured row need not be the top
    // of the screen.
    args.push_back("-S");
    args.push_back("-3");
  }
  return parse_capture(run_tmux(args));
}

bool TmuxPane::wait_for(const std::function<bool(const PaneScreen&)>& test,
                        std::chrono::milliseconds limit) const {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Tests before looking at the clock, so the screen is tried at least once even with a limit of
    // zero.
    if (test(capture())) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string TmuxPane::format(const std::string& fmt) const {
  std::string s = run_tmux({"display-message", "-p", "-t", session_, fmt});
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

pid_t TmuxPane::program_pid() const {
  std::string shell = format("#{pane_pid}");
  if (shell.empty()) return 0;
  // The pane's process is the shell and the program is its child. Once the script has replaced the
  // shell with sleep there is no child left, and the result is 0.
  std::string children = read_file("/proc/" + shell + "/task/" + shell + "/children");
  std::istringstream in(children);
  long pid = 0;
  if (in >> pid) return static_cast<pid_t>(pid);
  return 0;
}

pid_t TmuxPane::wait_program_pid() const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    pid_t pid = program_pid();
    if (pid > 0) {
      // The shell forks before it runs env, which execs the program; wait for that.
      std::string exe;
      std::error_code ec;
      // The link cannot be read if the process ends in between; the error code turns that into
      // another round.
      auto target = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
      if (!ec && target.filename() != "sh" && target.filename() != "dash" && target.filename() != "env")
        return pid;
    }
    if (std::chrono::steady_clock::now() >= deadline) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::optional<int> TmuxPane::wait_exit_status(std::chrono::milliseconds limit) const {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    std::error_code ec;
    // The script writes the status under another name and renames it last, so an existing file is
    // complete and modes-after has been written too.
    if (fs::exists(state_dir_ / "status", ec)) return std::stoi(read_file(state_dir_ / "status"));
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string TmuxPane::modes_before() const { return read_file(state_dir_ / "modes-before"); }
std::string TmuxPane::modes_after() const { return read_file(state_dir_ / "modes-after"); }

void TmuxPane::resize(int width, int height) {
  run_tmux({"resize-window", "-t", session_, "-x", std::to_string(width), "-y", std::to_string(height)});
  setup_.width = width;
  setup_.height = height;
}

void TmuxPane::kill_pane() {
  run_tmux({"kill-pane", "-t", session_});
  // Tells the destructor that there is no session left to end; it then does not wait for the
  // program or kill it either.
  alive_ = false;
}

bool process_gone(pid_t pid) {
  // Signal 0 only probes. An error other than ESRCH, such as missing permission, means that the
  // process exists.
  if (::kill(pid, 0) != 0) return errno == ESRCH;
  std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  // The command name stands in parentheses and may itself contain one, so the last one is sought.
  // The state letter follows after a blank; Z is a process that has ended but has not been waited
  // for, which counts as gone.
  auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

void stop_tmux_server() {
  try {
    // Ends the sessions of this test process only, as the socket carries its id. With no server
    // running, the command's failure is ignored.
    run_command({"tmux", "-L", socket_name(), "-f", "/dev/null", "kill-server"});
  } catch (const std::exception&) {
  }
}

}  // namespace tarvo::e2e
