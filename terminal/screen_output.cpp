// What the terminal shows: frames in one write each, the cursor, the bell,
// the bytes that take the terminal over and give it back.

#include "internal/screen_output.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>

#include "console/write_all.h"
#include "internal/clock.h"
#include "pc/shown_text.h"
#include "terminal/final_screen.h"
#include "terminal/painter.h"
#include "terminal/terminfo.h"
#include "terminal/tty_terminal.h"

namespace tarvo {

namespace {

// While more keys wait to be taken, a screen is drawn at most this often;
// the screen the program shows before it waits is always drawn.
constexpr double kFrameInterval = 0.02;

// xterm's mouse reporting: clicks reported (1000), in the SGR form (1006).
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";

}  // namespace

void ScreenOutput::write(std::string_view bytes) const { write_all(fd_, bytes); }

void ScreenOutput::take_terminal_type() {
  const TerminalEnvironment env = process_environment();
  const std::optional<TerminfoEntry> entry = read_terminfo(nullptr, fd_);
  if (entry) traits_ = terminal_traits(env, *entry);
  if (!entry || !traits_.usable) {
    throw TerminalUnavailable("cannot use the terminal type \"" + masked(env.term) + "\"");
  }
  bell_ = Bell(traits_.bell, traits_.ring);
  place_ = place_screen(traits_.rows > 0 ? traits_.rows : 24, traits_.cols > 0 ? traits_.cols : 80);
}

// Mouse reporting taken back, where it was turned on.
std::string ScreenOutput::mouse_off() const { return mouse_ ? std::string(kMouseOff) : std::string(); }

std::string ScreenOutput::crash_leave() const {
  return mouse_off() + traits_.default_rendition + traits_.cursor.show + traits_.cursor.reset +
         traits_.leave_screen + bell_.end() + "\r\n";
}

void ScreenOutput::start() {
  place_ = placement_now();
  std::string out = "\r";
  out.append(static_cast<std::size_t>(std::max(place_.lines - 1, 0)), '\n');
  out += traits_.enter_screen;
  out += terminfo_expand(traits_.scroll_region, 0, place_.lines - 1);
  out += traits_.start_modes;
  out += set_cursor(CursorLevel::hidden, true);
  out += "\x1b[?2004l";
  if (mouse_) out += kMouseOn;
  out += bell_.start();
  out += traits_.clear;
  write(out);
}

void ScreenOutput::start_again() {
  cursor_ = CursorLevel::hidden;
  shape_sent_.clear();
  acs_enabled_ = false;
  start();
  full_redraw_ = clear_first_ = true;
  request_shown_ = false;
  if (anything_shown_) draw();
}

// The screen placed in the terminal's present size; where the terminal
// does not say its size, placed as it is now.
Placement ScreenOutput::placement_now() const {
  winsize ws{};
  if (::ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    return place_screen(ws.ws_row, ws.ws_col);
  }
  return place_screen(place_.lines, place_.cols);
}

// The bytes that show the cursor at a level, where that changes it.
std::string ScreenOutput::set_cursor(CursorLevel level, bool always) {
  if (level == cursor_ && !always) return {};
  cursor_ = level;
  switch (level) {
    case CursorLevel::hidden:
      return traits_.cursor.hide;
    case CursorLevel::normal:
      return traits_.cursor.show;
    case CursorLevel::very_visible:
      return traits_.cursor.show_block;
  }
  return {};
}

// How the screen's text cursor is to show: hidden off the rows shown; with
// a settable shape the normal cursor in that shape, else the very visible
// cursor standing for the block.
ScreenOutput::CursorLevel ScreenOutput::cursor_wanted() const {
  const Screen& s = wanted_;
  const bool visible = s.cursor_shown && s.cursor_row >= 1 && s.cursor_row <= place_.rows_shown &&
                       s.cursor_col >= 1 && s.cursor_col <= screen_cols;
  if (!visible) return CursorLevel::hidden;
  const bool shapes = !traits_.cursor.block.empty();
  return shapes || s.cursor_shape == CursorShape::underline ? CursorLevel::normal : CursorLevel::very_visible;
}

std::string ScreenOutput::cursor_shape_change() {
  if (traits_.cursor.block.empty() || cursor_ == CursorLevel::hidden) return {};
  const std::string& shape =
      wanted_.cursor_shape == CursorShape::underline ? traits_.cursor.underline : traits_.cursor.block;
  if (shape == shape_sent_) return {};
  shape_sent_ = shape;
  return shape;
}

// The whole terminal blank, in the default rendition.
std::string ScreenOutput::clear_text() const {
  if (!traits_.clear.empty()) return traits_.clear;
  Painter p(traits_.paint, place_.lines, place_.cols, acs_enabled_);
  paint_blank(p, place_);
  return p.finish();
}

// The request to enlarge the terminal, on its own.
void ScreenOutput::draw_request() {
  if (request_shown_) return;
  std::string out = set_cursor(CursorLevel::hidden);
  out += clear_text();
  Painter p(traits_.paint, place_.lines, place_.cols, acs_enabled_);
  paint_request(p, place_);
  out += p.finish();
  write(out);
  request_shown_ = true;
}

// One frame in one write: the cells that changed (or all of them), then
// the cursor where the screen has it, in its shape.
void ScreenOutput::draw() {
  frame_due_ = false;
  last_frame_ = terminal_clock();
  if (place_.too_small) {
    draw_request();
    return;
  }
  if (!full_redraw_ && !clear_first_ && !request_shown_ && same_screen(drawn_, wanted_)) return;
  if (traits_.paint.depth == ColourDepth::none) {
    const int bg = main_background(wanted_);
    if (bg != main_bg_) full_redraw_ = true;  // every cell's look depends on it
    main_bg_ = bg;
  }
  if (request_shown_) full_redraw_ = clear_first_ = true;
  const CursorLevel level = cursor_wanted();
  std::string out;
  if (level == CursorLevel::hidden) out += set_cursor(level);  // before the cells, not after
  if (clear_first_) out += clear_text();
  Painter p(traits_.paint, place_.lines, place_.cols, acs_enabled_);
  if (full_redraw_) {
    paint_whole(p, wanted_, place_);
  } else {
    paint_changes(p, drawn_, wanted_, place_);
  }
  if (level != CursorLevel::hidden) {
    p.move_to(place_.origin_y + wanted_.cursor_row - 1, place_.origin_x + wanted_.cursor_col - 1);
  }
  acs_enabled_ = p.acs_enabled();
  out += p.finish();
  out += set_cursor(level);
  out += cursor_shape_change();
  request_shown_ = full_redraw_ = clear_first_ = false;
  drawn_ = wanted_;
  write(out);
  notice_closed_output();
}

// A terminal that has gone shows on the output too; the next key read ends the program.
void ScreenOutput::notice_closed_output() {
  pollfd p{fd_, 0, 0};
  if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) gone_ = true;
}

void ScreenOutput::keep(const Screen& screen) {
  take_screen(wanted_, screen);
  anything_shown_ = true;
}

void ScreenOutput::draw_or_defer(bool keys_waiting, double look) {
  if (keys_waiting && look - last_frame_ < kFrameInterval) {
    frame_due_ = true;
  } else {
    draw();
  }
}

void ScreenOutput::draw_due_frame() {
  if (frame_due_) draw();
}

void ScreenOutput::resize() {
  place_ = placement_now();
  full_redraw_ = clear_first_ = true;
  request_shown_ = false;
  draw();
}

void ScreenOutput::play(Sound sound, double now) {
  draw_due_frame();
  write(bell_.play(sound, now));
}

void ScreenOutput::sound_due_tone(double now) {
  if (bell_.playing()) write(bell_.due(now));
}

std::string ScreenOutput::leave_text(bool with_last_screen, bool ending_signal) const {
  std::string out = mouse_off();
  if (!shape_sent_.empty()) out += traits_.cursor.reset;
  if (!gone_) out += bell_.end();
  out += terminfo_expand(traits_.paint.cup, place_.lines - 1, 0);
  if (cursor_ != CursorLevel::normal) out += traits_.cursor.show;
  out += traits_.leave_screen;
  if (!with_last_screen || !anything_shown_ || gone_) return out;
  FinalEnd end;
  end.reprint = traits_.alternate_screen;
  end.line_end = ending_signal;
  const Placement now = end.reprint ? placement_now() : place_;
  return out + final_screen_text(wanted_, now, traits_.paint, end);
}

}  // namespace tarvo
