#pragma once
// The console's two sounds, described once as the tones they are made of;
// front ends only play them.

#include <span>

namespace tarvo {

// The two sounds of the console: the bell tone and the error sound of line entry.
enum class Sound { beep, error };

// One square-wave tone: its pitch and how long it sounds.
struct Tone {
  int hz = 0;
  double seconds = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
};

// Length of the bell tone and of each of the two tones of the error sound.
inline constexpr double beep_seconds = 128.0 / 582.6;
inline constexpr double error_tone_seconds = 32.0 / 582.6;

// The tones of a sound, to be played one straight after the other: the bell
// is 800 Hz for beep_seconds; the error sound 1000 Hz then 500 Hz, each for
// error_tone_seconds.
std::span<const Tone> tones_of(Sound sound);

// How long a sound lasts: the sum of its tones.
double sound_seconds(Sound sound);

}  // namespace tarvo
