// The real terminal: what the painter draws written in one piece a frame,
// keys read as raw bytes, waits in poll(), the bell, the terminal given back.
#include "terminal/ncurses_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/exit_status.h"
#include "console/write_all.h"
#include "pc/shown_text.h"
#include "terminal/bell.h"
#include "terminal/final_screen.h"
#include "terminal/key_decoder.h"
#include "terminal/painter.h"
#include "terminal/screen_place.h"
#include "terminal/signals.h"
#include "terminal/terminal_traits.h"
#include "terminal/terminfo.h"

namespace tarvo {

namespace {

// The terminal held now: the exit handler that gives it back can reach
// nothing else, and a second terminal is refused while one is held.
NcursesTerminal* g_active = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void restore_at_exit() {
  if (g_active != nullptr) g_active->restore();
}

// Raw input: no echo, no signal, flow-control or literal-next keys, no
// translation of the Enter key, a byte at a time; a line feed written is only
// a line feed. Returns the modes the terminal has then.
termios set_raw_modes(int fd, termios t) {
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  t.c_lflag |= NOFLSH;
  t.c_iflag &=
      ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  t.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  ::tcsetattr(fd, TCSANOW, &t);
  ::tcgetattr(fd, &t);
  return t;
}

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// While keys that were read already wait to be taken, the terminal is read
// again at most this often (and whenever none is left): each byte keeps the
// time it came to within a small part of the escape delay, and the keys in
// between cost no system call.
constexpr double kInputInterval = 0.001;

// Keys taken from bytes already read look at the clock only every so many
// keys, as reading it costs more than taking one of them. (The clock a key is
// decoded by may then be behind, never ahead: no sequence is taken whole
// before its time.)
constexpr int kKeysPerLook = 8;

// While more keys wait to be taken, a screen is drawn at most this often;
// the screen the program shows before it waits is always drawn.
constexpr double kFrameInterval = 0.02;

// How the text cursor shows.
enum class CursorLevel { hidden, normal, very_visible };

// xterm's mouse reporting: clicks reported (1000), in the SGR form (1006).
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";

}  // namespace

struct NcursesTerminal::State {
  int in_fd = 0, out_fd = 1;
  TerminalOptions options;
  termios saved_modes{};  // the modes to give back
  termios raw_modes{};    // the modes the program runs in
  TerminalTraits traits;  // what the terminal can do, and how the screen is drawn on it
  std::optional<SignalWatch> signals;
  Bell bell{BellKind::plain, {}};
  bool restored = false;

  // Where the 80x25 screen sits: centred, the border colour in the margin.
  Placement place;
  bool request_shown = false;
  int main_bg = 0;  // without colours: cells on another background show reversed

  Screen wanted;             // the screen as last given to show()
  Screen drawn;              // the screen as the terminal shows it
  bool full_redraw = true;   // every cell is drawn, none taken as shown
  bool clear_first = false;  // and the terminal is cleared first (its cells are not known)
  bool anything_shown = false;
  bool frame_due = false;    // wanted has not been drawn: keys were waiting when it came
  double last_frame = -1e9;  // when a frame was last drawn
  bool acs_enabled = false;  // the alternate set has been enabled (enacs)
  CursorLevel cursor = CursorLevel::hidden;
  std::string shape_sent;  // the cursor shape last set, empty none

  KeyDecoder decoder;
  double last_input_read = -1e9;  // when the terminal's input was last read
  double last_look = -1e9;        // when the clock was last looked at for a key
  int keys_since_look = 0;        // keys taken since then
  bool terminal_gone = false;     // end of input, or the terminal hung up or failed

  std::array<char, std::size_t{64} * 1024> input_buffer{};  // what one read of the input takes

  double now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }

  // A write that fails means the terminal is gone: nothing more to say to it.
  void write(std::string_view bytes) const { write_all(out_fd, bytes); }

  // Reads the terminal's description once and decides everything from it;
  // a type it does not know, or one that cannot place the cursor (TERM=dumb,
  // whose screen nobody could read), is refused.
  void take_terminal_type() {
    const TerminalEnvironment env = process_environment();
    const std::optional<TerminfoEntry> entry = read_terminfo(nullptr, out_fd);
    if (entry) traits = terminal_traits(env, *entry);
    if (!entry || !traits.usable) {
      throw TerminalUnavailable("cannot use the terminal type \"" + masked(env.term) + "\"");
    }
    bell = Bell(traits.bell, traits.ring);
    place = place_screen(traits.rows > 0 ? traits.rows : 24, traits.cols > 0 ? traits.cols : 80);
  }

  // Mouse reporting taken back, where it was turned on.
  std::string mouse_off() const { return options.mouse ? std::string(kMouseOff) : std::string(); }

  // The bytes that leave the program's screen after a crash: default
  // rendition, cursor shown in the terminal's own shape, normal screen, the
  // console's own bell.
  std::string crash_leave() const {
    return mouse_off() + traits.default_rendition + traits.cursor.show + traits.cursor.reset +
           traits.leave_screen + bell.end() + "\r\n";
  }

  // The modes and the program's screen given back for a while (the program
  // stops): as at the end, but for the last screen, which the program draws
  // again when it goes on.
  void give_back_for_a_while() {
    ::tcsetattr(in_fd, TCSANOW, &saved_modes);
    write(leave_text(false));
  }

  // Takes the terminal again after a stop, in the modes it has now as the
  // ones to give back (the shell's, which may have been changed meanwhile),
  // and draws the screen afresh on it.
  void take_again() {
    termios now_modes{};
    if (::tcgetattr(in_fd, &now_modes) == 0) saved_modes = now_modes;
    signals->arm_crash_exit(in_fd, out_fd, saved_modes, crash_leave());
    raw_modes = set_raw_modes(in_fd, saved_modes);
    cursor = CursorLevel::hidden;
    shape_sent.clear();
    acs_enabled = false;
    start();
    full_redraw = clear_first = true;
    request_shown = false;
    if (anything_shown) draw();
  }

  // A stop signal: the terminal given back, the stop, the terminal taken again.
  void stop(int sig) {
    give_back_for_a_while();
    signals->stop_now(sig);
    take_again();
  }

  // SIGCONT without a stop of the program's own (after SIGSTOP, which
  // nothing can catch): where the modes are no longer the program's (a shell
  // has put back its own), the terminal is taken again.
  void went_on() {
    termios now_modes{};
    if (::tcgetattr(in_fd, &now_modes) != 0 || same_modes(now_modes, raw_modes)) return;
    take_again();
  }

  // Takes the terminal over in one write: the lines above the cursor scroll
  // away (into the terminal's history) so that the normal screen holds nothing
  // of them at the end, where the last screen is written again row by row;
  // then the screen of its own, its modes, the cursor hidden, bracketed paste
  // off (a paste is plain keys), the bell's tone, and the terminal cleared.
  void start() {
    take_window_size();
    std::string out = "\r";
    out.append(static_cast<std::size_t>(std::max(place.lines - 1, 0)), '\n');
    out += traits.enter_screen;
    out += terminfo_expand(traits.scroll_region, 0, place.lines - 1);
    out += traits.start_modes;
    out += set_cursor(CursorLevel::hidden, true);
    out += "\x1b[?2004l";
    if (options.mouse) out += kMouseOn;
    out += bell.start();
    out += traits.clear;
    write(out);
  }

  // The screen placed in the terminal's present size; where the terminal
  // does not say its size, placed as it is now.
  Placement placement_now() const {
    winsize ws{};
    if (::ioctl(out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      return place_screen(ws.ws_row, ws.ws_col);
    }
    return place_screen(place.lines, place.cols);
  }

  // Takes the terminal's present size and places the screen in it.
  void take_window_size() { place = placement_now(); }

  // The bytes that show the cursor at a level, where that changes it.
  std::string set_cursor(CursorLevel level, bool always = false) {
    if (level == cursor && !always) return {};
    cursor = level;
    switch (level) {
      case CursorLevel::hidden:
        return traits.cursor.hide;
      case CursorLevel::normal:
        return traits.cursor.show;
      case CursorLevel::very_visible:
        return traits.cursor.show_block;
    }
    return {};
  }

  // How the screen's text cursor is to show: hidden off the rows shown; with
  // a settable shape the normal cursor in that shape, else the very visible
  // cursor standing for the block.
  CursorLevel cursor_wanted() const {
    const Screen& s = wanted;
    const bool visible = s.cursor_shown && s.cursor_row >= 1 && s.cursor_row <= place.rows_shown &&
                         s.cursor_col >= 1 && s.cursor_col <= screen_cols;
    if (!visible) return CursorLevel::hidden;
    const bool shapes = !traits.cursor.block.empty();
    return shapes || s.cursor_shape == CursorShape::underline ? CursorLevel::normal
                                                              : CursorLevel::very_visible;
  }

  std::string cursor_shape_change() {
    if (traits.cursor.block.empty() || cursor == CursorLevel::hidden) return {};
    const std::string& shape =
        wanted.cursor_shape == CursorShape::underline ? traits.cursor.underline : traits.cursor.block;
    if (shape == shape_sent) return {};
    shape_sent = shape;
    return shape;
  }

  // The whole terminal blank, in the default rendition.
  std::string clear_text() const {
    if (!traits.clear.empty()) return traits.clear;
    Painter p(traits.paint, place.lines, place.cols, acs_enabled);
    paint_blank(p, place);
    return p.finish();
  }

  // The request to enlarge the terminal, on its own.
  void draw_request() {
    if (request_shown) return;
    std::string out = set_cursor(CursorLevel::hidden);
    out += clear_text();
    Painter p(traits.paint, place.lines, place.cols, acs_enabled);
    paint_request(p, place);
    out += p.finish();
    write(out);
    request_shown = true;
  }

  // One frame in one write: the cells that changed (or all of them), then
  // the cursor where the screen has it, in its shape.
  void draw() {
    frame_due = false;
    last_frame = now();
    if (place.too_small) {
      draw_request();
      return;
    }
    if (!full_redraw && !clear_first && !request_shown && same_screen(drawn, wanted)) return;
    if (traits.paint.depth == ColourDepth::none) {
      const int bg = main_background(wanted);
      if (bg != main_bg) full_redraw = true;  // every cell's look depends on it
      main_bg = bg;
    }
    if (request_shown) full_redraw = clear_first = true;
    const CursorLevel level = cursor_wanted();
    std::string out;
    if (level == CursorLevel::hidden) out += set_cursor(level);  // before the cells, not after
    if (clear_first) out += clear_text();
    Painter p(traits.paint, place.lines, place.cols, acs_enabled);
    if (full_redraw) {
      paint_whole(p, wanted, place);
    } else {
      paint_changes(p, drawn, wanted, place);
    }
    if (level != CursorLevel::hidden) {
      p.move_to(place.origin_y + wanted.cursor_row - 1, place.origin_x + wanted.cursor_col - 1);
    }
    acs_enabled = p.acs_enabled();
    out += p.finish();
    out += set_cursor(level);
    out += cursor_shape_change();
    request_shown = full_redraw = clear_first = false;
    drawn = wanted;
    write(out);
    notice_closed_output();
  }

  // A terminal that has gone shows on the output too; the next key read ends the program.
  void notice_closed_output() {
    pollfd p{out_fd, 0, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) terminal_gone = true;
  }

  void resize() {
    SignalWatch::take_resize();
    take_window_size();
    full_redraw = clear_first = true;
    request_shown = false;
    draw();
  }

  // Acts on what the signal handlers noted (flags only, no system call
  // while none is set); true after an ending signal.
  bool act_on_signals() {
    if (SignalWatch::ending_signal() != 0) return true;
    if (const int sig = SignalWatch::take_stop(); sig != 0) stop(sig);
    if (SignalWatch::take_continue()) went_on();
    if (SignalWatch::resize_pending()) resize();
    return SignalWatch::ending_signal() != 0;
  }

  // The same, ending the program after an ending signal or once the terminal has gone.
  void take_signals() {
    if (act_on_signals() || terminal_gone) throw ProgramEnd{exit_break};
  }

  // Draws the screen last given to show() if it is not drawn yet.
  void draw_due_frame() {
    if (frame_due) draw();
  }

  // Blocks in poll() until the terminal has input, a signal comes or the
  // timeout (ms, -1 none) passes; not at all when a signal is noted already.
  void wait_for_input(int timeout_ms) {
    signals->drain();
    if (SignalWatch::anything_noted()) return;
    pollfd fds[2] = {{in_fd, POLLIN, 0}, {signals->wake_fd(), POLLIN, 0}};
    ::poll(fds, 2, timeout_ms);
  }

  void sound_due_tone() {
    if (bell.playing()) write(bell.due(now()));
  }

  // Reads every byte that is waiting, without blocking, as much at a time
  // as the terminal holds. A signal returns at once, so that it is acted on
  // first (a stop for reading from the background, above all).
  void read_waiting_bytes() {
    last_input_read = now();
    while (!terminal_gone) {
      pollfd p{in_fd, POLLIN, 0};
      const int r = ::poll(&p, 1, 0);
      if (r <= 0) return;
      if (p.revents & POLLNVAL) {
        terminal_gone = true;
        return;
      }
      const ssize_t n = ::read(in_fd, input_buffer.data(), input_buffer.size());
      if (n > 0) {
        decoder.feed(std::string_view(input_buffer.data(), static_cast<std::size_t>(n)), now());
      } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
      } else {
        terminal_gone = true;  // end of input, or the terminal has hung up
      }
    }
  }

  // Reads the input when it has not been read for kInputInterval.
  void read_input_when_due() {
    last_look = now();
    if (last_look - last_input_read >= kInputInterval) read_waiting_bytes();
  }

  // The next key or press of the bytes read so far, reading the terminal
  // first when none is complete or the last read is kInputInterval old; ends
  // the program once the terminal has gone, whatever keys are left.
  std::optional<Input> next_input() {
    if (++keys_since_look >= kKeysPerLook) {
      keys_since_look = 0;
      last_look = now();
    }
    if (last_look - last_input_read < kInputInterval) {
      if (std::optional<Input> in = decoder.next_input(last_look)) return in;
    }
    read_waiting_bytes();
    if (terminal_gone) throw ProgramEnd{exit_break};
    keys_since_look = 0;
    return decoder.next_input(last_look = now());
  }

  // The screen's cell of a press at a terminal cell: none without mouse
  // reporting, or outside the screen.
  std::optional<CellPress> pressed_cell(CellPress terminal_cell) const {
    if (!options.mouse) return std::nullopt;
    return screen_cell_at(place, terminal_cell);
  }

  // When the next wait must end: the key decoder's escape delay, or a tone due.
  std::optional<double> next_deadline() const {
    std::optional<double> at = decoder.deadline();
    if (const auto tone = bell.deadline(); tone && (!at || *tone < *at)) at = tone;
    return at;
  }

  // Gives the terminal back: the cursor in its own shape and shown at the
  // bottom left, the normal screen; then the last screen where the user saw
  // it (written again on the normal screen when the program drew on a screen
  // of its own, at the size the terminal has now), the cursor where the
  // console left it.
  std::string leave_text(bool with_last_screen = true) const {
    std::string out = mouse_off();
    if (!shape_sent.empty()) out += traits.cursor.reset;
    if (!terminal_gone) out += bell.end();
    out += terminfo_expand(traits.paint.cup, place.lines - 1, 0);
    if (cursor != CursorLevel::normal) out += traits.cursor.show;
    out += traits.leave_screen;
    if (!with_last_screen || !anything_shown || terminal_gone) return out;
    FinalEnd end;
    end.reprint = traits.alternate_screen;
    end.line_end = SignalWatch::ending_signal() != 0;
    const Placement now = end.reprint ? placement_now() : place;
    return out + final_screen_text(wanted, now, traits.paint, end);
  }
};

NcursesTerminal::NcursesTerminal(int in_fd, int out_fd, TerminalOptions options)
    : s_(std::make_unique<State>()) {
  if (g_active != nullptr) throw TerminalUnavailable("the terminal is already in use");
  State& s = *s_;
  s.in_fd = in_fd;
  s.out_fd = out_fd;
  s.options = options;
  if (::tcgetattr(in_fd, &s.saved_modes) != 0 || !::isatty(out_fd)) {
    throw TerminalUnavailable("standard input and standard output must be a terminal");
  }
  s.take_terminal_type();
  try {
    s.signals.emplace();
  } catch (const std::runtime_error& e) {
    throw TerminalUnavailable(e.what());
  }
  s.signals->arm_crash_exit(in_fd, out_fd, s.saved_modes, s.crash_leave());
  s.raw_modes = set_raw_modes(in_fd, s.saved_modes);
  g_active = this;
  static const bool registered = std::atexit(restore_at_exit) == 0;
  (void)registered;
  s.start();
}

NcursesTerminal::~NcursesTerminal() { restore(); }

// While more keys wait, a frame is drawn only when the last is kFrameInterval
// old: a paste or keys typed ahead are taken without a frame each, and the
// screen is drawn before the program waits (read_input, wait_until), sounds or
// ends, so the one the user is left with is always the last.
void NcursesTerminal::show(const Screen& screen) {
  State& s = *s_;
  if (s.restored) return;
  take_screen(s.wanted, screen);
  s.anything_shown = true;
  if (SignalWatch::resize_pending()) {
    s.resize();
  } else if (!s.decoder.empty() && s.last_look - s.last_frame < kFrameInterval) {
    s.frame_due = true;
  } else {
    s.draw();
  }
}

std::optional<InputEvent> NcursesTerminal::read_input(bool wait, const PressMeaning&) {
  State& s = *s_;
  if (s.restored) throw ProgramEnd{exit_break};
  for (;;) {
    s.take_signals();
    s.sound_due_tone();
    if (const std::optional<Input> in = s.next_input()) {
      if (s.place.too_small) continue;  // nobody sees the screen: the key is dropped
      if (const CellPress* p = std::get_if<CellPress>(&*in)) {
        if (const std::optional<CellPress> cell = s.pressed_cell(*p))
          return InputEvent{*cell, s.decoder.arrival()};
        continue;
      }
      return InputEvent{*in, s.decoder.arrival()};
    }
    s.draw_due_frame();
    if (!wait) return std::nullopt;
    int timeout_ms = -1;
    if (const auto deadline = s.next_deadline()) {
      timeout_ms = std::max(0, static_cast<int>(std::ceil((*deadline - s.now()) * 1000.0)));
    }
    s.wait_for_input(timeout_ms);
  }
}

void NcursesTerminal::sound(Sound sound) {
  State& s = *s_;
  if (s.restored) return;
  s.draw_due_frame();
  s.write(s.bell.play(sound, s.now()));
}

double NcursesTerminal::now() { return s_->now(); }

void NcursesTerminal::wait_until(double t) {
  State& s = *s_;
  if (!s.restored) s.draw_due_frame();
  for (;;) {
    if (!s.restored) {
      s.take_signals();
      s.sound_due_tone();
      s.read_waiting_bytes();  // keys typed meanwhile keep the time they came
      s.take_signals();
    }
    const double left = t - s.now();
    if (left <= 0) return;
    const std::optional<double> tone = s.restored ? std::nullopt : s.bell.deadline();
    const double until = tone ? std::max(0.0, std::min(left, *tone - s.now())) : left;
    const int timeout_ms = static_cast<int>(std::ceil(until * 1000.0));
    if (s.restored) {
      ::poll(nullptr, 0, timeout_ms);
    } else {
      s.wait_for_input(timeout_ms);
    }
  }
}

bool NcursesTerminal::interrupted() {
  State& s = *s_;
  if (s.restored) return true;
  if (s.act_on_signals()) return true;
  s.read_input_when_due();
  return s.terminal_gone;
}

void NcursesTerminal::restore() {
  State& s = *s_;
  if (s.restored) return;
  s.restored = true;
  ::tcsetattr(s.in_fd, TCSANOW, &s.saved_modes);
  s.write(s.leave_text());
  s.signals.reset();
  if (g_active == this) g_active = nullptr;
}

int run_in_terminal(const std::function<int(Terminal&)>& program, TerminalOptions options) {
  std::unique_ptr<NcursesTerminal> terminal;
  try {
    terminal = std::make_unique<NcursesTerminal>(0, 1, options);
  } catch (const TerminalUnavailable& e) {
    std::fprintf(stderr, "tarvo: %s\n", e.what());
    return exit_usage;
  }
  int status = exit_normal;
  std::string failure;
  try {
    status = program(*terminal);
  } catch (const ProgramEnd& end) {
    status = end.exit_status;
  } catch (const std::exception& e) {
    failure = e.what();
    status = exit_internal;
  } catch (...) {
    failure = "unknown exception";
    status = exit_internal;
  }
  terminal->restore();
  if (!failure.empty()) std::fprintf(stderr, "tarvo: internal error: %s\n", masked(failure).c_str());
  return status;
}

}  // namespace tarvo
