#pragma once
// What the terminal shows: the console's screen drawn by the painter in the
// terminal's own strings, one write a frame, where it sits in the window;
// the text cursor; the bell; the bytes that take the terminal over and give
// it back with the last screen on it.

#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "console/sound.h"
#include "terminal/bell.h"
#include "terminal/screen_place.h"
#include "terminal/terminal_traits.h"

namespace tarvo {

class ScreenOutput {
 public:
  // The output of the terminal on fd, with mouse reporting asked for or not;
  // `gone` is the front end's note that the terminal has gone, which this
  // sets when the output has closed.
  ScreenOutput(int fd, bool mouse, bool& gone) : fd_(fd), mouse_(mouse), gone_(gone) {}

  // Reads the terminal's description once and decides everything from it;
  // a type it does not know, or one that cannot place the cursor (TERM=dumb,
  // whose screen nobody could read), is refused (TerminalUnavailable).
  void take_terminal_type();

  // Takes the terminal over in one write: the lines above the cursor scroll
  // away (into the terminal's history) so that the normal screen holds nothing
  // of them at the end, where the last screen is written again row by row;
  // then the screen of its own, its modes, the cursor hidden, bracketed paste
  // off (a paste is plain keys), mouse reporting when asked for, the bell's
  // tone, and the terminal cleared.
  void start();
  // After a stop: the terminal knows nothing of what the program set, so it
  // is taken over again and the screen drawn afresh.
  void start_again();

  // Keeps the screen the console shows now as the one to draw.
  void keep(const Screen& screen);
  // Draws it, unless keys wait to be taken (keys_waiting) and the last frame
  // is less than a frame's interval before `look`: then it is due, drawn
  // before the program waits, sounds or ends.
  void draw_or_defer(bool keys_waiting, double look);
  // Whether a screen was kept at all.
  bool anything_shown() const { return anything_shown_; }
  // Draws the screen last taken if it is not drawn yet.
  void draw_due_frame();
  // The window changed size: the screen placed afresh and drawn whole.
  void resize();
  // Where the 80x25 screen sits in the window.
  const Placement& placement() const { return place_; }

  // The bell: a sound's tones start, one after the other.
  void play(Sound sound, double now);
  // Sends the bell's next tone when it is due.
  void sound_due_tone(double now);
  // When the next tone is due, if one is.
  std::optional<double> tone_deadline() const { return bell_.deadline(); }

  // The bytes that give the terminal back: mouse reporting off, the cursor
  // in its own shape and shown at the bottom left, the normal screen; with
  // the last screen, it is written again where the user saw it (on the
  // normal screen when the program drew on a screen of its own, at the size
  // the terminal has now), the cursor where the console left it; a line end
  // after it when an ending signal stopped the program.
  std::string leave_text(bool with_last_screen, bool ending_signal) const;
  // The bytes that leave the program's screen after a crash: default
  // rendition, cursor shown in the terminal's own shape, normal screen, the
  // console's own bell.
  std::string crash_leave() const;

  // A write that fails means the terminal is gone: nothing more to say to it.
  void write(std::string_view bytes) const;

 private:
  // How the text cursor shows.
  enum class CursorLevel { hidden, normal, very_visible };

  Placement placement_now() const;
  std::string mouse_off() const;
  std::string set_cursor(CursorLevel level, bool always = false);
  CursorLevel cursor_wanted() const;
  std::string cursor_shape_change();
  std::string clear_text() const;
  void draw_request();
  void draw();
  void notice_closed_output();

  int fd_;
  bool mouse_;
  bool& gone_;
  TerminalTraits traits_;  // what the terminal can do, and how the screen is drawn on it
  Bell bell_{BellKind::plain, {}};

  // Where the 80x25 screen sits: centred, the border colour in the margin.
  Placement place_;
  bool request_shown_ = false;
  int main_bg_ = 0;  // without colours: cells on another background show reversed

  Screen wanted_;             // the screen as last kept
  Screen drawn_;              // the screen as the terminal shows it
  bool full_redraw_ = true;   // every cell is drawn, none taken as shown
  bool clear_first_ = false;  // and the terminal is cleared first (its cells are not known)
  bool anything_shown_ = false;
  bool frame_due_ = false;    // wanted_ has not been drawn: keys were waiting when it came
  double last_frame_ = -1e9;  // when a frame was last drawn
  bool acs_enabled_ = false;  // the alternate set has been enabled (enacs)
  CursorLevel cursor_ = CursorLevel::hidden;
  std::string shape_sent_;  // the cursor shape last set, empty none
};

}  // namespace tarvo
