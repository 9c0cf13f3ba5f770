#pragma once
// The one small interface between the console model and the outside world:
// show the screen, read a key or a press, sound the bell, tell the time.
// Implemented by the curses front end for real terminals, by the page's
// terminal and by the headless terminal for tests.

#include <optional>
#include <type_traits>
#include <vector>

#include "console/screen.h"
#include "console/sound.h"
#include "pc/input.h"
#include "pc/key.h"

namespace tarvo {

// Thrown when the program must stop at once from outside (a signal, the
// terminal closed, the end of input); carries the exit status.
struct ProgramEnd {
  int exit_status;
};

// What a press stands for on the screen that waits for it: the keys a person
// would press instead, in order (none for a press on nothing, which does
// nothing and sounds nothing), and whether the screen then waits for typed
// entry (a page opens its soft keyboard for that, in the tap's own handler).
struct PressKeys {
  std::vector<Key> keys;
  bool typing_follows = false;
};

// Each screen's own answer, worked out from what it drew: a reference to a
// function, or to a callable (a lambda) that lives as long as the call that
// waits with it; empty where a press means nothing. It owns nothing, so a
// screen that waits with one keeps no object that needs destroying.
class PressMeaning {
 public:
  PressMeaning() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): a screen passes its function as it is
  PressMeaning(PressKeys (*function)(CellPress)) : function_(function) {}
  template <typename Callable>
  requires(!std::is_same_v<std::remove_cvref_t<Callable>, PressMeaning> &&
           !std::is_function_v<std::remove_cvref_t<Callable>> &&
           std::is_invocable_r_v<PressKeys, const Callable&, CellPress>)
      // NOLINTNEXTLINE(google-explicit-constructor): a screen passes its lambda as it is
      PressMeaning(const Callable& callable)
      : callable_(&callable),
        call_([](const void* c, CellPress p) -> PressKeys { return (*static_cast<const Callable*>(c))(p); }) {
  }

  PressKeys operator()(CellPress p) const {
    return function_ != nullptr ? function_(p) : call_(callable_, p);
  }
  explicit operator bool() const { return function_ != nullptr || call_ != nullptr; }

 private:
  PressKeys (*function_)(CellPress) = nullptr;
  const void* callable_ = nullptr;
  PressKeys (*call_)(const void*, CellPress) = nullptr;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Brings what the terminal shows up to date with the screen.
  virtual void show(const Screen& screen) = 0;
  // The next key or press and when it arrived, in the order they came. With
  // wait set it blocks until one arrives; without, it returns nothing at once
  // when none is waiting. `meaning` is what a press means on the screen that
  // waits (empty when none waits), for a front end that must know it as the
  // press comes; the console, not the terminal, turns presses into keys.
  virtual std::optional<InputEvent> read_input(bool wait, const PressMeaning& meaning) = 0;
  // Starts a sound and returns at once.
  virtual void sound(Sound s) = 0;
  // Seconds on a steady clock.
  virtual double now() = 0;
  // Returns when now() has reached t.
  virtual void wait_until(double t) = 0;
  // Takes in the input that has arrived, as interrupted does, and says
  // whether a Ctrl+C is among the keys not yet read: at a beep and in a long
  // file read, one typed ahead ends the program with the break report. A
  // front end that holds back part of a long paste looks among the keys it
  // has read. The keys stay where they are, to be read in their order.
  virtual bool break_waiting() = 0;
  // Looked at now and then while the program works without asking for keys
  // (a long file read): takes in the input that has arrived, whose keys
  // read_input hands out later and in order, and returns at once whether the
  // program must end now because an ending signal came or the terminal has gone.
  virtual bool interrupted() = 0;
};

}  // namespace tarvo
