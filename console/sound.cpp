/*
 * Maps a sound to a constant table of tones and adds up their lengths.
 */
#include "console/sound.h"

namespace tarvo {

namespace {

// Static storage keeps the spans returned by tones_of valid after it returns.
constexpr Tone kBeep[] = {{800, beep_seconds}};
constexpr Tone kError[] = {{1000, error_tone_seconds}, {500, error_tone_seconds}};

}  // namespace

std::span<const Tone> tones_of(Sound sound) {
  if (sound == Sound::error) return kError;
  return kBeep;
}

double sound_seconds(Sound sound) {
  double total = 0;
  for (const Tone& tone : tones_of(sound)) total += tone.seconds;
  return total;
}

}  // namespace tarvo
