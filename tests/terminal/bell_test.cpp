// The sounds as the bell's bytes, on a plain terminal and on the Linux
// console, whose bell plays each tone of a sound when the one before ends.
#include "terminal/bell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tarvo {
namespace {

const std::string kRestingTone = "\x1b[10;800]\x1b[11;220]";

TEST(Bell, APlainTerminalRingsOnceASound) {
  Bell bell(BellKind::plain, "\a");
  EXPECT_EQ(bell.start(), "");
  for (Sound sound : {Sound::beep, Sound::error}) {
    EXPECT_EQ(bell.play(sound, 1.0), "\a");
    EXPECT_FALSE(bell.deadline().has_value());
    EXPECT_EQ(bell.due(9.0), "");
  }
  EXPECT_EQ(bell.end(), "");
}

TEST(Bell, TheLinuxConsolePlaysEveryToneInTurn) {
  Bell bell(BellKind::linux_console, "\a");
  EXPECT_EQ(bell.start(), kRestingTone);
  EXPECT_EQ(bell.play(Sound::beep, 1.0), kRestingTone + "\a");
  EXPECT_FALSE(bell.deadline().has_value());

  // The error sound: the second tone when the first has ended, then the bell rests at the beep's tone.
  EXPECT_EQ(bell.play(Sound::error, 2.0), "\x1b[10;1000]\x1b[11;55]\a");
  ASSERT_TRUE(bell.deadline().has_value());
  EXPECT_DOUBLE_EQ(*bell.deadline(), 2.0 + error_tone_seconds);
  EXPECT_EQ(bell.due(2.05), "");
  EXPECT_EQ(bell.due(2.06), "\x1b[10;500]\a" + kRestingTone);
  EXPECT_FALSE(bell.deadline().has_value());
  EXPECT_EQ(bell.due(3.0), "");
  EXPECT_EQ(bell.end(), "\x1b[10]\x1b[11]");
}

// As many rings as the sound has tones, each with its own pitch.
TEST(Bell, EachToneOfTheSoundRingsWithItsPitch) {
  for (Sound sound : {Sound::beep, Sound::error}) {
    Bell bell(BellKind::linux_console, "\a");
    std::string out = bell.play(sound, 0);
    for (double t = 0; bell.deadline() && t < 10; t += 0.001) out += bell.due(t);
    const auto tones = tones_of(sound);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), static_cast<long>(tones.size()));
    for (const Tone& tone : tones) {
      EXPECT_NE(out.find("\x1b[10;" + std::to_string(tone.hz) + "]"), std::string::npos) << tone.hz;
      EXPECT_NE(out.find("\x1b[11;" + std::to_string(std::lround(tone.seconds * 1000)) + "]"),
                std::string::npos);
    }
  }
}

TEST(Bell, ANewSoundStopsTheOneThatPlays) {
  Bell bell(BellKind::linux_console, "\a");
  bell.play(Sound::error, 0);
  EXPECT_EQ(bell.play(Sound::beep, 0.01), kRestingTone + "\a");
  EXPECT_EQ(bell.due(1.0), "") << "the error sound's second tone no longer comes";
}

}  // namespace
}  // namespace tarvo
