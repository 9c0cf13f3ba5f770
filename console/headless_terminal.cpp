/*
 * Stands in for a real terminal with scripted keys, a clock that moves only when told to, and a
 * log of sounds. Keys and their arrival times lie in two vectors of equal length, read through the
 * one index next_; keys already read stay in place.
 */
#include "console/headless_terminal.h"

#include <string>
#include <utility>

namespace tarvo {

KeyScript& KeyScript::type(std::string_view text) {
  for (char c : text) keys_.push_back(keys::ordinary(static_cast<std::uint8_t>(c)));
  return *this;
}

KeyScript& KeyScript::key(Key k, int times) {
  for (int i = 0; i < times; ++i) keys_.push_back(k);
  return *this;
}

HeadlessTerminal::HeadlessTerminal(std::vector<Key> script)
    : script_(std::move(script)), arrivals_(script_.size()) {}

void HeadlessTerminal::show(const Screen& screen) {
  shown_ = screen;
  ++shows_;
}

std::optional<KeyPress> HeadlessTerminal::read_key(bool wait) {
  if (next_ < script_.size()) {
    const std::size_t i = next_++;
    return KeyPress{script_[i], arrivals_[i]};
  }
  if (!wait) return std::nullopt;
  throw ScriptExhausted("the key script ran out while the program waited for a key (all " +
                        std::to_string(script_.size()) + " scripted keys were used)");
}

void HeadlessTerminal::sound(Sound s) { sounds_.push_back(SoundEvent{clock_, s}); }

void HeadlessTerminal::wait_until(double t) {
  // Time never runs backwards: at 2.0, waiting until 1.5 leaves the clock at 2.0.
  if (t > clock_) clock_ = t;
}

void HeadlessTerminal::add_keys(const std::vector<Key>& keys, std::optional<double> arrived) {
  script_.insert(script_.end(), keys.begin(), keys.end());
  // One time per key keeps arrivals_[i] matched to script_[i].
  arrivals_.insert(arrivals_.end(), keys.size(), arrived);
}

}  // namespace tarvo
