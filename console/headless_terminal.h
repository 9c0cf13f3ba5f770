#pragma once
// A terminal with no terminal: a scripted keyboard, a fake clock, a record of
// the sounds, and the last screen shown. Used by the tests and the screenshot tool.

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/terminal.h"

namespace tarvo {

// Thrown when the program waits for a key and the script has none left.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A list of keys to type and cells to press, built step by step.
class KeyScript {
 public:
  // Each byte of the text as an ordinary key ("\r" is Enter, "\x1b" ESC).
  KeyScript& type(std::string_view text);
  // One key, ordinary or extended.
  KeyScript& key(Key k, int times = 1);
  // A press on the cell at row 1-25, column 1-80 (a tap or a click).
  KeyScript& click(int row, int col);
  // The keys and presses in order.
  const std::vector<Input>& inputs() const { return inputs_; }
  // The keys alone, in order (for what takes keys only: the line editor).
  std::vector<Key> keys() const;

 private:
  std::vector<Input> inputs_;
};

class HeadlessTerminal : public Terminal {
 public:
  // A sound and when it started on the fake clock.
  struct SoundEvent {
    double time;
    Sound sound;
  };

  explicit HeadlessTerminal(const std::vector<Key>& script = {});
  explicit HeadlessTerminal(std::vector<Input> script);

  void show(const Screen& screen) override;
  // Keys and presses come from the script; one added with a time of its own
  // carries it, every other counts as given just when the program takes it.
  // A blocking read with none left throws ScriptExhausted.
  std::optional<InputEvent> read_input(bool wait, const PressMeaning& meaning) override;
  void sound(Sound s) override;
  double now() override { return clock_; }
  void wait_until(double t) override;
  // Whether a Ctrl+C is among the script's inputs not yet read.
  bool break_waiting() override;
  // Nothing ever interrupts a headless run.
  bool interrupted() override { return false; }

  // Moves the fake clock on.
  void advance(double seconds) { clock_ += seconds; }
  // Adds keys to the end of the script; with a time, all of them arrived
  // then (a paste, or keys typed while the program was busy).
  void add_keys(const std::vector<Key>& keys, std::optional<double> arrived = std::nullopt);
  void add_inputs(const std::vector<Input>& inputs, std::optional<double> arrived = std::nullopt);

  const std::vector<SoundEvent>& sounds() const { return sounds_; }
  // The screen as last shown; the console's own screen may be newer.
  const Screen& last_shown() const { return shown_; }
  std::size_t shows() const { return shows_; }
  std::size_t keys_left() const { return script_.size() - next_; }

 private:
  std::vector<Input> script_;
  std::vector<std::optional<double>> arrivals_;  // beside script_: when an input arrived, if it has a time
  std::size_t next_ = 0;
  std::size_t break_scan_ = 0;    // the script is looked through for a Ctrl+C up to here
  std::size_t breaks_ahead_ = 0;  // the Ctrl+C keys found from next_ up to there
  std::vector<SoundEvent> sounds_;
  Screen shown_;
  std::size_t shows_ = 0;
  double clock_ = 0;
};

}  // namespace tarvo
