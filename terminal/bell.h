#pragma once
// The console's sounds on the terminal's bell, as bytes to send. A plain
// terminal rings its bell once a sound. The Linux console's bell takes a
// pitch and a length: each tone of the sound plays with its own, the next
// when the one before has ended, and between sounds the bell rests at the
// beep's tone, which it is given at the start; its own defaults come back at
// the end.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "console/sound.h"
#include "terminal/terminal_traits.h"

namespace tarvo {

class Bell {
 public:
  // `ring`: the terminal's bell string.
  Bell(BellKind kind, std::string ring);

  // Sent when the terminal is taken over, and when it is given back.
  std::string start() const;
  std::string end() const;
  // The first tone of a sound, at `now` (seconds); a sound still playing stops.
  std::string play(Sound sound, double now);
  // The next tone once its time has come, or nothing.
  std::string due(double now);
  // When the next tone is due, while a sound plays on.
  std::optional<double> deadline() const;
  // Whether a sound plays on, with tones still to come.
  bool playing() const { return next_ < tones_.size(); }

 private:
  std::string tone_text(std::size_t i) const;

  BellKind kind_;
  std::string ring_;
  std::span<const Tone> tones_;  // the sound that plays
  std::size_t next_ = 0;         // its next tone
  double next_at_ = 0;           // when that one starts
};

}  // namespace tarvo
