#pragma once
// A program run in a tmux pane, stepped through a table: type keys, then wait
// until given texts (and colours) show at given positions of the 80x25 screen.

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/tmux_pane.h"

namespace tarvo::e2e {

// A terminal to run in: its size and its TERM.
struct TermSetup {
  int width;
  int height;
  const char* term;
  bool eight_colours;  // the terminal knows only 8 colours: light colours may show as their base
};

inline constexpr TermSetup term_80x25{80, 25, "tmux-256color", false};
inline constexpr TermSetup term_80x25_xterm{80, 25, "xterm", true};
inline constexpr TermSetup term_80x24{80, 24, "tmux-256color", false};
inline constexpr TermSetup term_80x24_xterm{80, 24, "xterm", true};
inline constexpr TermSetup term_100x30{100, 30, "tmux-256color", false};
inline constexpr TermSetup term_100x30_xterm{100, 30, "xterm", true};

// A readable name for test names: "80x25_tmux256color".
std::string term_name(const TermSetup& t);

// A text expected at a position of the program's 80x25 screen (1-based), and
// optionally the colours of all its cells as PC colour numbers.
struct Expect {
  int row;
  int col;
  std::string text;  // UTF-8, as the terminal shows the glyphs
  int fg = -1;
  int bg = -1;
  int blink = -1;  // 1 blinking, 0 steady, -1 not checked
};

// Keys to type (key_tokens notation), then what must show.
struct Step {
  std::string keys;
  std::vector<Expect> expect;
};

// A file the program's folder holds (its name may lead through folders below it).
struct FixtureFile {
  std::string name;
  std::string content;
};

// The program's current directory: a copy of the shipped data and/or files of its own.
struct Folder {
  bool shipped_data = true;
  std::vector<FixtureFile> files;
};

// Makes a fresh folder for one run.
std::filesystem::path make_folder(const Folder& folder, const std::string& name);

// How the program is started: which program file ("" for the one built with
// these tests), what more its environment holds ("NAME=value"), where its
// standard error goes ("" for the pane), whether the terminal follows its
// requests for an alternate screen, and its arguments.
struct Launch {
  std::string binary;
  std::vector<std::string> env;
  std::filesystem::path stderr_file;
  bool alternate_screen = true;
  std::vector<std::string> args = {};
};

class PaneSession {
 public:
  PaneSession(const TermSetup& term, const Folder& folder, const std::string& name,
              const Launch& launch = {});

  // Types the step's keys and waits for its texts; false with a reason if they never show.
  bool step(const Step& s, std::string* why);
  // Runs steps in order, stopping at the first that fails.
  bool steps(const std::vector<Step>& all, std::string* why);
  // Resizes the terminal; where the program's screen shows is found afresh.
  void resize(int width, int height);
  TmuxPane& pane() { return *pane_; }
  const TermSetup& term() const { return term_; }

 private:
  bool matches(const PaneScreen& screen, const Expect& e, int dr, int dc, std::string* why) const;

  TermSetup term_;
  std::unique_ptr<TmuxPane> pane_;
  int dr_ = -1, dc_ = -1;  // where the program's row 1, column 1 shows in the pane
};

// Steps of `a`, then of `b`.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b);

// The three keys of the opening screens, each answered by the next screen,
// ending on the main menu.
std::vector<Step> opening_steps();
// From the main menu to the ACCELERATION amount prompt, nothing typed yet.
std::vector<Step> acceleration_amount_prompt_steps();
// What the main menu shows.
std::vector<Expect> main_menu_texts();
// One line of the box grid: the left, crossing and right characters and the run between.
std::string grid_line(const char* left, const char* cross, const char* right, const char* run);
// A text repeated n times.
std::string repeat(const std::string& s, int n);

}  // namespace tarvo::e2e
