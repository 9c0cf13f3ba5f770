#pragma once
// The one small interface between the console model and the outside world:
// show the screen, read a key, sound the bell, tell the time. Implemented by
// the curses front end for real terminals and by the headless terminal for tests.

#include "console/screen.h"
#include "console/sound.h"
#include "pc/key.h"

namespace tarvo {

// Thrown when the program must stop at once from outside (a signal, the
// terminal closed, the end of input); carries the exit status.
struct ProgramEnd {
  int exit_status;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Brings what the terminal shows up to date with the screen.
  virtual void show(const Screen& screen) = 0;
  // The next key and when it arrived. With wait set it blocks until a key
  // arrives; without, it returns nothing at once when no key is waiting.
  virtual std::optional<KeyPress> read_key(bool wait) = 0;
  // Starts a sound and returns at once.
  virtual void sound(Sound s) = 0;
  // Seconds on a steady clock.
  virtual double now() = 0;
  // Returns when now() has reached t.
  virtual void wait_until(double t) = 0;
  // Looked at now and then while the program works without asking for keys
  // (a long file read): takes in the input that has arrived, whose keys
  // read_key hands out later and in order, and returns at once whether the
  // program must end now because an ending signal came or the terminal has gone.
  virtual bool interrupted() = 0;
};

}  // namespace tarvo
