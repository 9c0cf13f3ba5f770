/*
 * Queues keys, presses and texts, decoding a text only as its keys are taken, so a paste stays one
 * entry. While take reads from the front, break_waiting looks ahead with its own cursor and counts
 * the Ctrl+C keys it passes; taken and pop_front keep that cursor and count in step.
 */
#include "web/key_queue.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "web/key_map.h"

namespace tarvo {

void KeyQueue::push(Key key, double arrived) { entries_.push_back(Entry{key, {}, 0, arrived}); }

void KeyQueue::push_press(CellPress press, double arrived) {
  entries_.push_back(Entry{press, {}, 0, arrived});
}

void KeyQueue::push_text(std::string text, double arrived) {
  // Empty text marks an entry as a single key or press, so an empty text must not be queued.
  if (!text.empty()) entries_.push_back(Entry{{}, std::move(text), 0, arrived});
}

namespace {

// The key a text types at its front, or none (a CR that an LF follows is
// passed over: the pair is one line end), and how many bytes it takes.
TypedKey text_key_at(std::string_view rest) {
  TypedKey typed = typed_key_at(rest);
  // In "a\r\nb" the CR gives no key and takes one byte, then the LF gives the Enter.
  if (rest.size() > 1 && rest[0] == '\r' && rest[1] == '\n') typed.key.reset();
  return typed;
}

}  // namespace

void KeyQueue::taken(std::size_t position, const Key& key) {
  // Only keys the look-ahead has passed were counted, so this must run before the position or
  // entry moves on.
  if ((look_entry_ > 0 || position < look_position_) && key == keys::ctrl_c) --breaks_ahead_;
}

void KeyQueue::pop_front() {
  entries_.pop_front();
  if (look_entry_ > 0) {
    --look_entry_;
  } else {
    look_position_ = 0;
  }
}

std::optional<InputEvent> KeyQueue::take() {
  while (!entries_.empty()) {
    Entry& e = entries_.front();
    if (e.text.empty()) {
      const InputEvent k{e.input, e.arrived};
      if (const Key* key = k.key()) taken(0, *key);
      pop_front();
      return k;
    }
    std::optional<Key> key;
    while (!key && e.position < e.text.size()) {
      const TypedKey typed = text_key_at(std::string_view(e.text).substr(e.position));
      if (typed.key) taken(e.position, *typed.key);
      key = typed.key;
      e.position += typed.length;
    }
    // Copied first, since pop_front destroys the entry e refers to.
    const double arrived = e.arrived;
    if (e.position >= e.text.size()) pop_front();
    if (key) return InputEvent{*key, arrived};
  }
  return std::nullopt;
}

bool KeyQueue::break_waiting() {
  for (; look_entry_ < entries_.size(); ++look_entry_, look_position_ = 0) {
    const Entry& e = entries_[look_entry_];
    if (e.text.empty()) {
      if (is_break(e.input)) ++breaks_ahead_;
      continue;
    }
    // Keys take has already read are skipped; counted here, they would never be subtracted again.
    if (look_entry_ == 0) look_position_ = std::max(look_position_, e.position);
    while (look_position_ < e.text.size()) {
      const TypedKey typed = text_key_at(std::string_view(e.text).substr(look_position_));
      if (typed.key && *typed.key == keys::ctrl_c) ++breaks_ahead_;
      look_position_ += typed.length;
    }
  }
  return breaks_ahead_ > 0;
}

}  // namespace tarvo
