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

// A list of keys to type, built step by step.
class KeyScript {
 public:
  // Each byte of the text as an ordinary key ("\r" is Enter, "\x1b" ESC).
  KeyScript& type(std::string_view text);
  // One key, ordinary or extended.
  KeyScript& key(Key k, int times = 1);
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

class HeadlessTerminal : public Terminal {
 public:
  // A sound and when it started on the fake clock.
  struct SoundEvent {
    double time;
    Sound sound;
  };

  explicit HeadlessTerminal(std::vector<Key> script = {});

  void show(const Screen& screen) override;
  // Keys come from the script; a key added with a time of its own carries
  // it, every other key counts as typed just when the program takes it. A
  // blocking read with none left throws ScriptExhausted.
  std::optional<KeyPress> read_key(bool wait) override;
  void sound(Sound s) override;
  double now() override { return clock_; }
  void wait_until(double t) override;
  // Nothing ever interrupts a headless run.
  bool interrupted() override { return false; }

  // Moves the fake clock on.
  void advance(double seconds) { clock_ += seconds; }
  // Adds keys to the end of the script; with a time, all of them arrived
  // then (a paste, or keys typed while the program was busy).
  void add_keys(const std::vector<Key>& keys, std::optional<double> arrived = std::nullopt);

  const std::vector<SoundEvent>& sounds() const { return sounds_; }
  // The screen as last shown; the console's own screen may be newer.
  const Screen& last_shown() const { return shown_; }
  std::size_t shows() const { return shows_; }
  std::size_t keys_left() const { return script_.size() - next_; }

 private:
  std::vector<Key> script_;
  std::vector<std::optional<double>> arrivals_;  // beside script_: when a key arrived, if it has a time
  std::size_t next_ = 0;
  std::vector<SoundEvent> sounds_;
  Screen shown_;
  std::size_t shows_ = 0;
  double clock_ = 0;
};

}  // namespace tarvo
