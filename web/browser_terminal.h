#pragma once
// The terminal in a web page: the console's screen handed to the page's
// script, which paints it on the next animation frame; keys from the page's
// key events, mapped and queued here as the events arrive; the sounds' tones
// played by Web Audio; the page's monotonic clock. The waits (for a key, for
// a time) give the browser back its thread until a key event or a timer ends
// them (Asyncify), so a waiting program costs the page nothing; a program
// busy with a long run of keys gives it back every few milliseconds, so the
// page keeps painting and taking keys.

#include <cstdint>
#include <vector>

#include "console/screen.h"
#include "console/terminal.h"

namespace tarvo {

class BrowserTerminal : public Terminal {
 public:
  // Keeps the screen; the page gets the latest one whenever the program
  // gives the browser its thread, and paints it once an animation frame.
  void show(const Screen& screen) override;
  // The oldest key or press of the page's queue, with the time of its
  // event; with wait set, yields to the browser until an event brings one,
  // while the page can learn what a press would mean (tarvo_press). Called
  // without wait by a program that works for long, it gives the browser its
  // thread every few milliseconds, so keys (Ctrl+C) reach the queue.
  std::optional<InputEvent> read_input(bool wait, const PressMeaning& meaning) override;
  // The page plays the sound's tones, each where the one before it ends.
  void sound(Sound s) override;
  // The page's clock (performance.now()) in seconds.
  double now() override;
  // Yields to the browser until the time has come.
  void wait_until(double t) override;
  // Whether a Ctrl+C is among the keys queued; gives the browser its thread
  // as read_input does for a program that works for long.
  bool break_waiting() override;
  // False: key events reach the queue on their own whenever the browser
  // runs (read_input lets it run), and nothing from outside ends a program in
  // a page.
  bool interrupted() override { return false; }

  // Tells the page that the program has ended with this status; the last
  // screen shown stays on the page.
  void ended(int exit_status);

 private:
  // Hands the screen to the page if it changed since it was handed last.
  void hand_over();
  // Gives the browser its thread for one turn of its event loop.
  void yield();

  Screen latest_;
  // The screen as the page reads it (a header, then four bytes a cell); the
  // page paints from it on its next animation frame.
  std::vector<std::uint8_t> screen_bytes_;
  bool changed_ = false;  // since it was handed last
  bool handed_once_ = false;
  double last_yield_ = 0;
  int keys_since_clock_ = 0;
};

}  // namespace tarvo
