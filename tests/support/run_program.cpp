/*
 * Runs the program to its end on scripted keys and gathers the outcome in one value. The script
 * feeds a terminal, the console sits on that terminal, and the program works on the console and a
 * fresh state. Whether it returns, throws its end or runs out of keys, the same copying follows.
 */
#include "tests/support/run_program.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "console/console.h"
#include "console/terminal.h"
#include "shell/program.h"

namespace tarvo::testing {

namespace {

// Sets the current directory for its lifetime.
class WorkingDirectory {
 public:
  // The old directory is saved before the body changes it; if the change throws, no destructor
  // runs and none is needed.
  explicit WorkingDirectory(const std::filesystem::path& dir) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~WorkingDirectory() {
    // The error code overload reports failure without throwing, since a throw during unwinding
    // would terminate the process.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

int count_sounds(const std::vector<HeadlessTerminal::SoundEvent>& sounds, Sound which) {
  return static_cast<int>(
      std::count_if(sounds.begin(), sounds.end(), [which](const auto& e) { return e.sound == which; }));
}

}  // namespace

std::string RunResult::row(int r) const {
  std::string text = screen.row_text(r);
  const auto last = text.find_last_not_of(' ');
  // With "AB  " last is 1, so erasing starts at 2; an all-blank row gives npos and becomes empty.
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

int RunResult::beeps() const { return count_sounds(sounds, Sound::beep); }

int RunResult::error_sounds() const { return count_sounds(sounds, Sound::error); }

RunResult run_tarvo(const KeyScript& script, const std::filesystem::path& dir) {
  RunResult result;
  HeadlessTerminal terminal(script.inputs());
  Console console(terminal);
  ProgramState state;
  {
    // Any other exception passes to the caller, with the directory restored on the way.
    WorkingDirectory in_dir(dir);
    try {
      result.exit_status = run_program(console, state);
    } catch (const ScriptExhausted&) {
      result.script_ran_out = true;
      result.exit_status = -1;
    } catch (const ProgramEnd& end) {
      result.exit_status = end.exit_status;
    }
  }
  // What the run left on its console and in the converter's stores.
  result.screen = console.screen();
  result.print_row = console.print_row();
  result.print_col = console.print_col();
  result.fg = console.fg();
  result.bg = console.bg();
  result.border = console.border();
  result.converter = state.converter;
  result.sounds = terminal.sounds();
  return result;
}

}  // namespace tarvo::testing
