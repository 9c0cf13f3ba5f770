#include "web/key_queue.h"

#include "web/key_map.h"

namespace tarvo {

void KeyQueue::push(Key key, double arrived) { entries_.push_back(Entry{key, {}, 0, arrived}); }

void KeyQueue::push_press(CellPress press, double arrived) {
  entries_.push_back(Entry{press, {}, 0, arrived});
}

void KeyQueue::push_text(std::string_view text, double arrived) {
  if (!text.empty()) entries_.push_back(Entry{{}, std::string(text), 0, arrived});
}

std::optional<InputEvent> KeyQueue::take() {
  while (!entries_.empty()) {
    Entry& e = entries_.front();
    if (e.text.empty()) {
      const InputEvent k{e.input, e.arrived};
      entries_.pop_front();
      return k;
    }
    std::optional<Key> key;
    while (!key && e.position < e.text.size()) {
      const std::string_view rest = std::string_view(e.text).substr(e.position);
      const TypedKey typed = typed_key_at(rest);
      // A CR LF pair is one line end: the CR is passed over.
      const bool cr_before_lf = rest.size() > 1 && rest[0] == '\r' && rest[1] == '\n';
      if (!cr_before_lf) key = typed.key;
      e.position += typed.length;
    }
    const double arrived = e.arrived;
    if (e.position >= e.text.size()) entries_.pop_front();
    if (key) return InputEvent{*key, arrived};
  }
  return std::nullopt;
}

}  // namespace tarvo
