#pragma once
// Drives the built program in a real terminal emulator: a private tmux server,
// one session per pane, keys typed with send-keys and the screen read back with
// capture-pane (text and colours). Every wait polls the pane and is bounded.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::e2e {

// One cell of the pane as tmux reports it, colours turned back into PC numbers.
struct PaneCell {
  std::string glyph = " ";  // UTF-8; the plain character for one of the alternate set
  int fg = 7;               // PC colour 0-15 (the terminal's default counts as 7)
  int bg = 0;               // PC colour 0-7 (the terminal's default counts as 0)
  bool default_fg = true;   // no foreground colour set at all
  bool default_bg = true;
  // The colour came as 24-bit RGB; fg and bg are then the PC colour with
  // exactly that value, or -1.
  bool fg_rgb = false, bg_rgb = false;
  bool bold = false, blink = false, reverse = false;
  bool acs = false;  // drawn from the alternate (line-drawing) character set
};

// The pane's rows, each a list of cells (trailing unused cells may be missing).
struct PaneScreen {
  std::vector<std::vector<PaneCell>> rows;

  // The glyphs of row r (0-based) from column c (0-based), n cells, as UTF-8.
  std::string text(int r, int c, int n) const;
  // The whole row as UTF-8, trailing blanks removed.
  std::string line(int r) const;
  // Every row joined by line ends, for failure messages.
  std::string dump() const;
  // Whether some row holds the text.
  bool contains(const std::string& text) const;
  const PaneCell* cell(int r, int c) const;
};

// Turns the output of capture-pane -e into cells (SGR state carried across rows).
PaneScreen parse_capture(const std::string& captured);

// What a program ran in the pane: where, at which size, with which TERM.
// HOME, XDG_CONFIG_HOME, COLORTERM and NO_COLOR are unset for the program
// unless env sets them, so no folder of the machine's own user is ever searched
// for its files and no colour wish of the tests' own terminal reaches it.
struct PaneSetup {
  int width = 80;
  int height = 25;
  std::string term = "tmux-256color";
  std::filesystem::path dir;               // the program's current directory
  std::vector<std::string> env;            // more of the program's environment: "NAME=value"
  std::filesystem::path stderr_file = {};  // where its standard error goes ("": the pane)
  bool alternate_screen = true;            // false: the pane ignores requests for an alternate screen
  std::vector<std::string> args = {};      // the program's arguments
};

// Whether tmux can be run here.
bool tmux_available();

// Key notation: blank-separated tokens; <Name> is one tmux key (Enter, Escape,
// Up, C-c, ...), anything else is typed literally.
std::vector<std::string> key_tokens(const std::string& keys);

class TmuxPane {
 public:
  // Starts the program at `binary` in a new detached session. A small shell runs
  // it, notes the terminal's modes before and after and its exit status, then
  // types the marker "ZZ" so the colours left behind can be seen.
  TmuxPane(const PaneSetup& setup, const std::string& binary);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Types keys in the notation of key_tokens.
  void send(const std::string& keys);
  // Pastes the text into the pane at once, as a terminal's paste does.
  void paste(const std::string& text);
  // Sends bytes as the terminal would send them, each as it is (send-keys
  // -H): a mouse report, which send-keys cannot make otherwise.
  void send_bytes(const std::string& bytes);
  // The pane as shown now; with history, a few rows of scrollback come first.
  PaneScreen capture(bool history = false) const;
  // Polls the pane every 20 ms until the test holds or the time is up.
  bool wait_for(const std::function<bool(const PaneScreen&)>& test,
                std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
  // A tmux format expanded for this pane (display-message -p).
  std::string format(const std::string& fmt) const;

  // The program's process id (0 while the shell has not started it yet).
  pid_t program_pid() const;
  // Waits until the program has started and returns its pid (0 if it never did).
  pid_t wait_program_pid() const;
  // The program's exit status once the shell has noted it.
  std::optional<int> wait_exit_status(std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
  // The terminal modes (stty -g) before the program ran and after it ended.
  std::string modes_before() const;
  std::string modes_after() const;
  // Resizes the pane's window, as a user dragging the terminal's corner would.
  void resize(int width, int height);
  // Closes the pane as a user closing the window would.
  void kill_pane();
  const PaneSetup& setup() const { return setup_; }

 private:
  std::vector<std::string> tmux_args(std::vector<std::string> args) const;
  std::string run_tmux(std::vector<std::string> args) const;

  PaneSetup setup_;
  std::string session_;
  std::filesystem::path state_dir_;
  bool alive_ = false;
};

// Whether a process id is gone (no such process, or a zombie nobody reaped yet).
bool process_gone(pid_t pid);

// Stops the private tmux server of this test process.
void stop_tmux_server();

}  // namespace tarvo::e2e
