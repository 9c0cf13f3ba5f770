#include "terminal/bell.h"

#include <cmath>

namespace tarvo {

namespace {

// The Linux console's own sequences for its bell's pitch (Hz) and length (ms).
std::string pitch(int hz) { return "\x1b[10;" + std::to_string(hz) + "]"; }
std::string length(double seconds) {
  return "\x1b[11;" + std::to_string(std::lround(seconds * 1000.0)) + "]";
}

// The tone the bell rests at between sounds: the beep's.
const Tone& resting_tone() { return tones_of(Sound::beep).front(); }

}  // namespace

Bell::Bell(BellKind kind, std::string ring) : kind_(kind), ring_(std::move(ring)) {}

std::string Bell::start() const {
  if (kind_ != BellKind::linux_console) return {};
  return pitch(resting_tone().hz) + length(resting_tone().seconds);
}

std::string Bell::end() const {
  // The console's earlier bell cannot be read back: its defaults come back.
  return kind_ == BellKind::linux_console ? "\x1b[10]\x1b[11]" : "";
}

// Tone i of the sound: the first sets pitch and length, a later one what
// differs from the tone before it; after the last the bell rests again.
std::string Bell::tone_text(std::size_t i) const {
  const Tone& tone = tones_[i];
  std::string out;
  if (i == 0 || tone.hz != tones_[i - 1].hz) out += pitch(tone.hz);
  if (i == 0 || tone.seconds != tones_[i - 1].seconds) out += length(tone.seconds);
  out += ring_;
  if (i + 1 == tones_.size() && tone != resting_tone()) out += start();
  return out;
}

std::string Bell::play(Sound sound, double now) {
  if (kind_ != BellKind::linux_console) {
    tones_ = {};
    return ring_;
  }
  tones_ = tones_of(sound);
  next_ = 0;
  if (tones_.empty()) return {};
  std::string out = tone_text(0);
  next_ = 1;
  next_at_ = now + tones_[0].seconds;
  return out;
}

std::string Bell::due(double now) {
  if (next_ >= tones_.size() || now < next_at_) return {};
  std::string out = tone_text(next_);
  next_at_ = now + tones_[next_].seconds;  // it lasts its length from when it really starts
  ++next_;
  return out;
}

std::optional<double> Bell::deadline() const {
  if (next_ < tones_.size()) return next_at_;
  return std::nullopt;
}

}  // namespace tarvo
