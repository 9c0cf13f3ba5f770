#pragma once
// The terminal in a web page: the console's screen handed to the page's
// script, which paints it on the spot; keys from the page's key events; the
// two sounds as Web Audio tones; the page's monotonic clock. The waits (for a
// key, for a time) give the browser back its thread until a key event or a
// timer ends them (Asyncify), so a waiting program costs the page nothing.

#include "console/terminal.h"

namespace tarvo {

class BrowserTerminal : public Terminal {
 public:
  // Hands the cells, the cursor and the border to the page.
  void show(const Screen& screen) override;
  // Keys the page has taken in, oldest first, each with the time of its key
  // event; with wait set, yields to the browser until a key event brings one.
  std::optional<KeyPress> read_key(bool wait) override;
  // The page plays the sound's tones: the beep 800 Hz, the error sound
  // 1000 Hz then 500 Hz.
  void sound(Sound s) override;
  // The page's clock (performance.now()) in seconds.
  double now() override;
  // Yields to the browser until the time has come.
  void wait_until(double t) override;
  // False: key events reach the page's queue on their own whenever the
  // browser runs, and nothing from outside ends a program in a page.
  bool interrupted() override { return false; }

  // Tells the page that the program has ended with this status; the last
  // screen shown stays on the page.
  void ended(int exit_status);
};

}  // namespace tarvo
