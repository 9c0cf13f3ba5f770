/*
 * Plays a scripted list of keys and presses back as terminal input, against a clock that moves
 * only when told. Inputs are appended to script_ with a matching entry in arrivals_, and
 * read_input takes them in order by advancing next_, without erasing any. break_waiting looks
 * ahead in the same list and shares its count with read_input.
 */
#include "console/headless_terminal.h"

#include <string>
#include <utility>
#include <variant>

namespace tarvo {

KeyScript& KeyScript::type(std::string_view text) {
  for (char c : text) inputs_.emplace_back(keys::ordinary(static_cast<std::uint8_t>(c)));
  return *this;
}

KeyScript& KeyScript::key(Key k, int times) {
  for (int i = 0; i < times; ++i) inputs_.emplace_back(k);
  return *this;
}

KeyScript& KeyScript::click(int row, int col) {
  inputs_.emplace_back(CellPress{row, col});
  return *this;
}

std::vector<Key> KeyScript::keys() const {
  std::vector<Key> keys;
  for (const Input& in : inputs_) {
    if (const Key* k = std::get_if<Key>(&in)) keys.push_back(*k);
  }
  return keys;
}

HeadlessTerminal::HeadlessTerminal(const std::vector<Key>& script)
    : script_(script.begin(), script.end()), arrivals_(script_.size()) {}

HeadlessTerminal::HeadlessTerminal(std::vector<Input> script)
    : script_(std::move(script)), arrivals_(script_.size()) {}

void HeadlessTerminal::show(const Screen& screen) {
  shown_ = screen;
  ++shows_;
}

std::optional<InputEvent> HeadlessTerminal::read_input(bool wait, const PressMeaning&) {
  if (next_ < script_.size()) {
    const std::size_t i = next_++;
    // An input before break_scan_ may already be in the count, so taking a break there lowers it;
    // one further on was not counted yet, and lowering for it would wrap the unsigned count.
    if (i < break_scan_ && is_break(script_[i])) --breaks_ahead_;
    return InputEvent{script_[i], arrivals_[i]};
  }
  if (!wait) return std::nullopt;
  throw ScriptExhausted("the key script ran out while the program waited for a key (all " +
                        std::to_string(script_.size()) + " scripted keys were used)");
}

// Each input is looked at once, however often the program asks.
bool HeadlessTerminal::break_waiting() {
  // Reads have passed the scanned part, so nothing counted is still unread: with break_scan_ 2 and
  // next_ 5, scanning resumes at 5 from zero.
  if (break_scan_ < next_) {
    break_scan_ = next_;
    breaks_ahead_ = 0;
  }
  for (; break_scan_ < script_.size(); ++break_scan_) {
    if (is_break(script_[break_scan_])) ++breaks_ahead_;
  }
  return breaks_ahead_ > 0;
}

void HeadlessTerminal::sound(Sound s) { sounds_.push_back(SoundEvent{clock_, s}); }

void HeadlessTerminal::wait_until(double t) {
  // A time already past returns at once, so waiting never turns the clock back.
  if (t > clock_) clock_ = t;
}

void HeadlessTerminal::add_keys(const std::vector<Key>& keys, std::optional<double> arrived) {
  script_.insert(script_.end(), keys.begin(), keys.end());
  arrivals_.insert(arrivals_.end(), keys.size(), arrived);
}

void HeadlessTerminal::add_inputs(const std::vector<Input>& inputs, std::optional<double> arrived) {
  script_.insert(script_.end(), inputs.begin(), inputs.end());
  arrivals_.insert(arrivals_.end(), inputs.size(), arrived);
}

}  // namespace tarvo
