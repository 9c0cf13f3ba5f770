// The one file of the program that talks to curses.
#include "terminal/ncurses_terminal.h"

// Before curses, whose macros (border, ...) would change its names.
#include "console/console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <csignal>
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
#include <string>
#include <string_view>
#include <vector>

#define NCURSES_WIDECHAR 1
#include <ncurses.h>

#include "terminal/final_screen.h"
#include "terminal/glyphs.h"
#include "terminal/key_decoder.h"
#include "terminal/painter.h"
#include "terminal/palette.h"
#include "terminal/screen_place.h"

namespace tarvo {

namespace {

// Why a terminal type cannot be used (unknown, or unable to place the
// cursor), or empty when it can; looked up without writing to the terminal.
// Defined at the end of the file, after <term.h>.
std::string terminal_type_refusal(int out_fd);
// Whether the terminal's description says it takes 24-bit colour (RGB, Tc).
bool terminfo_has_direct_colour();

// The Linux console's own sequences for the pitch (Hz) and length (ms) of its
// bell; with no value they go back to the console's defaults.
std::string linux_bell(int hz, double seconds) {
  std::string out = "\x1b[10;";
  out.append(std::to_string(hz)).append("]\x1b[11;").append(std::to_string(std::lround(seconds * 1000.0)));
  return out.append("]");
}
constexpr std::string_view kLinuxBellDefaults = "\x1b[10]\x1b[11]";
// The pitches of the bell tone and of the two tones of the error sound.
constexpr int kBeepHz = 800, kErrorFirstHz = 1000, kErrorSecondHz = 500;

// Every signal that would otherwise end the program leaves through the same
// door as SIGTERM: the terminal restored and the last screen kept.
constexpr int kSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,  SIGUSR2, SIGALRM,
                            SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGWINCH, SIGPIPE};

// Signals of a program that has failed (or is made to look so from outside).
// The program cannot go on, so the handler only gives the terminal its modes
// back and leaves curses' screen, and the signal then takes its normal course.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// Set by the signal handlers; read_key and wait_until act on them.
volatile sig_atomic_t g_end_signal = 0;
volatile sig_atomic_t g_resized = 0;
int g_wake_fd = -1;  // write end of the self-pipe that wakes poll()

NcursesTerminal* g_active = nullptr;

// What the fatal-signal handler needs, set up while the terminal is taken
// over: the modes to put back and the bytes that leave curses' screen.
volatile sig_atomic_t g_fatal_armed = 0;
int g_fatal_in_fd = -1, g_fatal_out_fd = -1;
termios g_fatal_modes{};
char g_fatal_bytes[512];
std::size_t g_fatal_length = 0;

// Only async-signal-safe calls: the disposition is back to the default
// (SA_RESETHAND), so raising the signal again ends the program as it would have.
extern "C" void on_fatal_signal(int sig) {
  if (g_fatal_armed != 0) {
    g_fatal_armed = 0;
    ::tcsetattr(g_fatal_in_fd, TCSANOW, &g_fatal_modes);
    [[maybe_unused]] ssize_t n = ::write(g_fatal_out_fd, g_fatal_bytes, g_fatal_length);
  }
  ::raise(sig);
}

extern "C" void on_signal(int sig) {
  const int saved = errno;
  if (sig == SIGWINCH) {
    g_resized = 1;
  } else {
    g_end_signal = sig;
  }
  if (g_wake_fd >= 0) {
    const char b = 0;
    [[maybe_unused]] ssize_t n = ::write(g_wake_fd, &b, 1);
  }
  errno = saved;
}

void restore_at_exit() {
  if (g_active != nullptr) g_active->restore();
}

// A terminfo string capability, or null when the terminal has none.
const char* capability(const char* name) {
  char* s = ::tigetstr(const_cast<char*>(name));
  // (char*)-1 is what tigetstr gives for a name that is not a string capability.
  if (s == nullptr || s == reinterpret_cast<char*>(-1) || *s == '\0') return nullptr;  // NOLINT(performance-no-int-to-ptr)
  return s;
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the terminal is gone: nothing more to say to it
    }
  }
}

}  // namespace

struct NcursesTerminal::State {
  int in_fd = 0, out_fd = 1;
  termios saved_modes{};
  struct sigaction saved_actions[std::size(kSignals)]{};
  struct sigaction saved_fatal_actions[std::size(kFatalSignals)]{};
  bool fatal_handlers_set = false;
  int wake_read = -1, wake_write = -1;
  FILE* in_fp = nullptr;
  FILE* out_fp = nullptr;
  SCREEN* screen = nullptr;
  bool restored = false;

  // What the terminal can do, and how the screen is drawn on it.
  PaintStyle style;
  ColourDepth& depth = style.depth;
  bool alternate_screen = false;       // curses switches to a screen of its own
  bool linux_console = false;          // TERM=linux: the bell's pitch and length are set
  double second_tone_at = 0;           // when the error sound's second tone starts, 0 none
  const char* cursor_style = nullptr;  // DECSCUSR ("Ss"), when the terminal has it
  const char* cursor_reset = nullptr;  // "Se"

  // Colour pairs, allocated as colour combinations first appear.
  std::array<std::array<short, 16>, 16> pair_of{};
  int next_pair = 1;

  // Where the 80x25 screen sits: centred, the border colour in the margin.
  Placement place;
  bool request_shown = false;
  int main_bg = 0;  // without colours: cells on another background show reversed

  Screen wanted;  // the screen as last given to show()
  Screen drawn;   // the screen as drawn into the curses window
  bool full_redraw = true;
  bool anything_shown = false;
  int cursor_level = 0;       // curs_set level last set
  int cursor_style_sent = 0;  // DECSCUSR parameter last sent, 0 none

  KeyDecoder decoder;
  bool terminal_gone = false;  // end of input, or the terminal hung up or failed

  double now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }

  short pair_for(int fg, int bg) {
    if (depth == ColourDepth::none || fg < 0 || bg < 0) return 0;
    short& p = pair_of[static_cast<std::size_t>(fg)][static_cast<std::size_t>(bg)];
    if (p > 0) return p;
    if (next_pair < COLOR_PAIRS &&
        ::init_pair(static_cast<short>(next_pair), static_cast<short>(fg), static_cast<short>(bg)) == OK) {
      p = static_cast<short>(next_pair++);
      return p;
    }
    for (const auto& row : pair_of) {  // out of pairs: keep at least the background
      if (row[static_cast<std::size_t>(bg)] > 0) return row[static_cast<std::size_t>(bg)];
    }
    return 0;
  }

  void put(int y, int x, const Glyph& glyph, CellLook look) {
    if (glyph.reverse) look.reverse = !look.reverse;
    attr_t attr = A_NORMAL;
    if (look.bold) attr |= A_BOLD;
    if (look.blink) attr |= A_BLINK;
    if (look.reverse) attr |= A_REVERSE;
    const short pair = pair_for(look.fg, look.bg);
    if (glyph.acs != 0) {  // the line drawing of the terminal's alternate set
      mvwaddch(stdscr, y, x, NCURSES_ACS(glyph.acs) | attr | COLOR_PAIR(pair));
      return;
    }
    const wchar_t text[2] = {static_cast<wchar_t>(glyph.ch), L'\0'};
    cchar_t cc;
    ::setcchar(&cc, text, attr, pair, nullptr);
    mvwadd_wch(stdscr, y, x, &cc);  // ERR in the terminal's last cell, which is drawn all the same
  }

  void put_cell(int row, int col, const ScreenCell& cell) {
    put(place.origin_y + row - 1, place.origin_x + col - 1, style.glyphs[cell.char_code],
        cell_look(cell, depth, main_bg));
  }

  void draw_margins(int border) {
    CellLook look;
    look.fg = depth == ColourDepth::none ? -1 : 7;
    look.bg = border_colour(border, depth);
    for (int y = 0; y < LINES; ++y) {
      const bool screen_row = y >= place.origin_y && y < place.origin_y + place.rows_shown;
      for (int x = 0; x < COLS; ++x) {
        if (screen_row && x >= place.origin_x && x < place.origin_x + screen_cols) continue;
        put(y, x, Glyph{}, look);
      }
    }
  }

  // The curs_set level the screen's text cursor needs: 0 hidden.
  int cursor_level_wanted() const {
    const Screen& s = wanted;
    const bool visible = s.cursor_shown && s.cursor_row >= 1 && s.cursor_row <= place.rows_shown &&
                         s.cursor_col >= 1 && s.cursor_col <= screen_cols;
    if (!visible) return 0;
    // With DECSCUSR the shape is set exactly; without, "very visible" stands for the block.
    return cursor_style != nullptr || s.cursor_shape == CursorShape::underline ? 1 : 2;
  }

  void set_cursor_level(int level) {
    if (level == cursor_level) return;
    ::curs_set(level);
    cursor_level = level;
  }

  void set_cursor() {
    const int level = cursor_level_wanted();
    if (level > 0) {
      ::wmove(stdscr, place.origin_y + wanted.cursor_row - 1, place.origin_x + wanted.cursor_col - 1);
    }
    set_cursor_level(level);
  }

  void send_cursor_style() {
    if (cursor_style == nullptr || cursor_level == 0) return;
    const int style = wanted.cursor_shape == CursorShape::underline ? 4 : 2;  // steady underline, block
    if (style == cursor_style_sent) return;
    if (const char* seq = ::tiparm(cursor_style, style)) write_all(out_fd, seq);
    cursor_style_sent = style;
  }

  // The request to enlarge the terminal, wrapped to its width.
  void draw_request() {
    if (request_shown) return;
    // Curses' idea of the screen is stale where the screen is drawn without it.
    if (depth == ColourDepth::direct) ::clearok(curscr, TRUE);
    ::werase(stdscr);
    const std::vector<std::string> lines = wrap_words(enlarge_request, COLS);
    for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < LINES; ++i) {
      mvwaddnstr(stdscr, static_cast<int>(i), 0, lines[i].data(), std::min<int>(COLS, lines[i].size()));
    }
    ::curs_set(0);
    cursor_level = 0;
    ::wrefresh(stdscr);
    request_shown = true;
  }

  // On a 24-bit colour terminal the cells are sent as bytes of their own
  // (curses cannot send 24-bit colours for every terminal type); curses
  // keeps the terminal's modes, the cursor's visibility and the request.
  void draw_direct() {
    Painter p(style, place.lines, place.cols);
    if (request_shown || full_redraw) {
      paint_whole(p, wanted, place);
    } else {
      paint_changes(p, drawn, wanted, place);
    }
    request_shown = full_redraw = false;
    drawn = wanted;
    const int level = cursor_level_wanted();
    if (level > 0) p.move_to(place.origin_y + wanted.cursor_row - 1, place.origin_x + wanted.cursor_col - 1);
    if (level == 0) set_cursor_level(0);
    write_all(out_fd, p.finish());
    set_cursor_level(level);
    send_cursor_style();
    notice_closed_output();
  }

  void draw() {
    if (place.too_small) {
      draw_request();
      return;
    }
    if (depth == ColourDepth::none) {
      const int bg = main_background(wanted);
      if (bg != main_bg) full_redraw = true;  // every cell's look depends on it
      main_bg = bg;
    }
    if (depth == ColourDepth::direct) {
      draw_direct();
      return;
    }
    if (request_shown || full_redraw) {
      ::werase(stdscr);
      draw_margins(wanted.border);
      for (int row = 1; row <= place.rows_shown; ++row) {
        for (int col = 1; col <= screen_cols; ++col) put_cell(row, col, wanted.at(row, col));
      }
      request_shown = full_redraw = false;
    } else {
      if (wanted.border != drawn.border) draw_margins(wanted.border);
      for (int row = 1; row <= place.rows_shown; ++row) {
        if (wanted.cells[row - 1] == drawn.cells[row - 1]) continue;
        for (int col = 1; col <= screen_cols; ++col) {
          const ScreenCell& cell = wanted.at(row, col);
          if (!(cell == drawn.at(row, col))) put_cell(row, col, cell);
        }
      }
    }
    drawn = wanted;
    set_cursor();
    ::wrefresh(stdscr);
    send_cursor_style();
    notice_closed_output();
  }

  // A terminal that has gone shows on the output too; the next key read ends the program.
  void notice_closed_output() {
    pollfd p{out_fd, 0, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) terminal_gone = true;
  }

  // Takes the terminal's present size and places the screen in it.
  void take_window_size() {
    winsize ws{};
    if (::ioctl(out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS)) {
      ::resizeterm(ws.ws_row, ws.ws_col);
    }
    place = place_screen(LINES, COLS);
  }

  void resize() {
    g_resized = 0;
    take_window_size();
    full_redraw = true;
    request_shown = false;
    ::clearok(curscr, TRUE);
    draw();
  }

  void drain_wake_pipe() {
    char buf[64];
    while (::read(wake_read, buf, sizeof buf) > 0) {
    }
  }

  // Acts on what the signal handlers noted: an end signal ends the program.
  void take_signals() {
    drain_wake_pipe();
    if (g_end_signal != 0) throw ProgramEnd{130};
    if (g_resized != 0) resize();
  }

  // Reads every byte that is waiting, without blocking.
  void read_waiting_bytes() {
    while (!terminal_gone) {
      pollfd p{in_fd, POLLIN, 0};
      const int r = ::poll(&p, 1, 0);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return;
      if (p.revents & POLLNVAL) {
        terminal_gone = true;
        return;
      }
      char buf[256];
      const ssize_t n = ::read(in_fd, buf, sizeof buf);
      if (n > 0) {
        decoder.feed(std::string_view(buf, static_cast<std::size_t>(n)), now());
      } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        continue;
      } else {
        terminal_gone = true;  // end of input, or the terminal has hung up
      }
    }
  }

  void set_raw_modes() {
    termios t{};
    if (::tcgetattr(in_fd, &t) != 0) return;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    t.c_iflag &=
        ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(in_fd, TCSANOW, &t);
    ::def_prog_mode();  // curses keeps these modes as the program's own
  }

  void install_signal_handlers() {
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: poll() returns at once
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
      struct sigaction use = sa;
      if (kSignals[i] == SIGPIPE) use.sa_handler = SIG_IGN;  // a closed terminal shows as a failed write
      ::sigaction(kSignals[i], &use, &saved_actions[i]);
    }
  }

  void restore_signal_handlers() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
      ::sigaction(kSignals[i], &saved_actions[i], nullptr);
    if (!fatal_handlers_set) return;
    g_fatal_armed = 0;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
      ::sigaction(kFatalSignals[i], &saved_fatal_actions[i], nullptr);
    }
    fatal_handlers_set = false;
  }

  // Arms the fatal-signal handler with the modes found at the start and the
  // terminal's own strings for leaving curses: default rendition, cursor
  // shown, cursor shape reset, normal screen (and the console's own bell).
  void arm_fatal_signal_handlers() {
    std::string leave;
    for (const char* cap : {"sgr0", "cnorm", "Se", "rmcup"}) {
      if (const char* seq = capability(cap)) leave += seq;
    }
    if (linux_console) leave += kLinuxBellDefaults;
    leave += "\r\n";
    if (leave.size() > sizeof g_fatal_bytes) leave.clear();
    std::copy(leave.begin(), leave.end(), g_fatal_bytes);  // bytes to write, not a C string
    g_fatal_length = leave.size();
    g_fatal_modes = saved_modes;
    g_fatal_in_fd = in_fd;
    g_fatal_out_fd = out_fd;
    struct sigaction sa {};
    sa.sa_handler = on_fatal_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
      ::sigaction(kFatalSignals[i], &sa, &saved_fatal_actions[i]);
    }
    fatal_handlers_set = true;
    g_fatal_armed = 1;
  }

  // Leaves the last screen where the user saw it: written again on the
  // normal screen when curses drew on a screen of its own (at the size the
  // terminal has now), then the cursor where the console left it.
  void leave_final_screen() {
    if (!anything_shown || terminal_gone) return;
    FinalEnd end;
    end.reprint = alternate_screen;
    end.line_end = g_end_signal != 0;
    Placement now = place;
    winsize ws{};
    if (end.reprint && ::ioctl(out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      now = place_screen(ws.ws_row, ws.ws_col);
    }
    write_all(out_fd, final_screen_text(wanted, now, style, end));
  }

  // The bell of the Linux console: the error sound's second tone once its
  // time has come, then the bell tone's pitch and length again.
  void sound_due_tone() {
    if (second_tone_at == 0 || now() < second_tone_at) return;
    second_tone_at = 0;
    std::string tone = "\x1b[10;";
    tone.append(std::to_string(kErrorSecondHz)).append("]\a").append(linux_bell(kBeepHz, beep_seconds));
    write_all(out_fd, tone);
  }

  // When the next wait must end: the key decoder's escape delay, or a tone due.
  std::optional<double> next_deadline() const {
    std::optional<double> at = decoder.deadline();
    if (second_tone_at != 0 && (!at || second_tone_at < *at)) at = second_tone_at;
    return at;
  }

  void release() {
    if (screen != nullptr) ::delscreen(screen);
    screen = nullptr;
    if (in_fp != nullptr) std::fclose(in_fp);
    if (out_fp != nullptr) std::fclose(out_fp);
    in_fp = out_fp = nullptr;
    restore_signal_handlers();
    g_wake_fd = -1;
    if (wake_read >= 0) ::close(wake_read);
    if (wake_write >= 0) ::close(wake_write);
    wake_read = wake_write = -1;
  }
};

NcursesTerminal::NcursesTerminal(int in_fd, int out_fd) : s_(std::make_unique<State>()) {
  if (g_active != nullptr) throw TerminalUnavailable("the terminal is already in use");
  State& s = *s_;
  s.in_fd = in_fd;
  s.out_fd = out_fd;
  if (::tcgetattr(in_fd, &s.saved_modes) != 0 || !::isatty(out_fd)) {
    throw TerminalUnavailable("standard input and output must be a terminal");
  }
  int wake[2];
  if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) throw TerminalUnavailable("no pipe for signals");
  s.wake_read = wake[0];
  s.wake_write = wake[1];
  g_wake_fd = s.wake_write;
  g_end_signal = 0;
  g_resized = 0;
  // Installed before curses starts, so curses installs none of its own for them.
  s.install_signal_handlers();

  ::use_tioctl(TRUE);
  const std::string refusal = terminal_type_refusal(out_fd);
  if (refusal.empty()) {
    // The lines above the cursor scroll away (into the terminal's history)
    // before curses starts, so that the normal screen holds nothing of them
    // at the end, where the last screen is written again row by row.
    winsize ws{};
    if (::ioctl(out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 1) {
      std::string scroll = "\r";
      write_all(out_fd, scroll.append(ws.ws_row - 1, '\n'));
    }
    const int in_copy = ::dup(in_fd), out_copy = ::dup(out_fd);
    s.in_fp = in_copy >= 0 ? ::fdopen(in_copy, "r") : nullptr;
    s.out_fp = out_copy >= 0 ? ::fdopen(out_copy, "w") : nullptr;
    if (s.in_fp != nullptr && s.out_fp != nullptr) s.screen = ::newterm(nullptr, s.out_fp, s.in_fp);
  }
  if (s.screen != nullptr) ::set_term(s.screen);
  if (s.screen == nullptr) {
    ::tcsetattr(in_fd, TCSANOW, &s.saved_modes);
    s.release();
    throw TerminalUnavailable(refusal.empty() ? "cannot start curses on the terminal" : refusal);
  }
  ::raw();
  ::noecho();
  ::nonl();
  ::keypad(stdscr, FALSE);  // keys are decoded here, from the bytes
  ::intrflush(stdscr, FALSE);
  ::typeahead(-1);  // never hold output back for waiting input
  ::leaveok(stdscr, FALSE);
  s.set_raw_modes();
  ::curs_set(0);

  // NO_COLOR (set and not empty) asks for no colours at all and wins; a
  // terminal that says it takes 24-bit colour gets the PC colours exactly.
  const char* no_color = std::getenv("NO_COLOR");
  const char* colorterm = std::getenv("COLORTERM");
  const std::string_view colour_word = colorterm != nullptr ? colorterm : "";
  s.depth = ColourDepth::none;
  if (no_color != nullptr && *no_color != '\0') {
    // drawn as on a terminal without colours
  } else if (colour_word == "truecolor" || colour_word == "24bit" || terminfo_has_direct_colour()) {
    s.depth = ColourDepth::direct;
  } else if (::has_colors() && ::start_color() == OK) {
    // Pair 0 becomes the terminal's own default colours, so curses never takes
    // PC light grey on black for them and always sends the colours it means.
    ::use_default_colors();
    s.depth = COLORS >= 16 ? ColourDepth::sixteen : COLORS >= 8 ? ColourDepth::eight : ColourDepth::none;
  }
  const char* codeset = ::nl_langinfo(CODESET);
  const char* acsc = capability("acsc");
  const char* smacs = capability("smacs");
  const char* rmacs = capability("rmacs");
  const bool alternate_set = acsc != nullptr && smacs != nullptr && rmacs != nullptr;
  s.style.glyphs = glyphs_for_terminal(codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0,
                                       alternate_set ? acsc : "");
  if (alternate_set) {
    if (const char* enacs = capability("enacs")) s.style.acs_enable = enacs;
    s.style.acs_on = smacs;
    s.style.acs_off = rmacs;
  }
  s.style.last_cell_scrolls =
      ::tigetflag(const_cast<char*>("am")) > 0 && ::tigetflag(const_cast<char*>("xenl")) <= 0;
  s.alternate_screen = capability("smcup") != nullptr;
  s.cursor_style = capability("Ss");
  s.cursor_reset = capability("Se");
  const char* term = std::getenv("TERM");
  s.linux_console =
      term != nullptr && (std::strcmp(term, "linux") == 0 || std::strncmp(term, "linux-", 6) == 0);

  write_all(out_fd, "\x1b[?2004l");  // bracketed paste off: a paste is plain keys
  if (s.linux_console) write_all(out_fd, linux_bell(kBeepHz, beep_seconds));
  s.arm_fatal_signal_handlers();

  g_active = this;
  static const bool registered = std::atexit(restore_at_exit) == 0;
  (void)registered;

  s.take_window_size();
  s.draw();
}

NcursesTerminal::~NcursesTerminal() { restore(); }

void NcursesTerminal::show(const Screen& screen) {
  State& s = *s_;
  if (s.restored) return;
  s.wanted = screen;
  s.anything_shown = true;
  if (g_resized != 0) {
    s.resize();
  } else {
    s.draw();
  }
}

std::optional<KeyPress> NcursesTerminal::read_key(bool wait) {
  State& s = *s_;
  if (s.restored) throw ProgramEnd{130};
  for (;;) {
    s.take_signals();
    s.sound_due_tone();
    s.read_waiting_bytes();
    const std::optional<Key> key = s.terminal_gone ? s.decoder.next_at_end() : s.decoder.next(s.now());
    if (key) {
      if (s.place.too_small) continue;  // nobody sees the screen: the key is dropped
      return KeyPress{*key, s.decoder.arrival()};
    }
    if (s.terminal_gone) throw ProgramEnd{130};
    if (!wait) return std::nullopt;
    int timeout_ms = -1;
    if (const auto deadline = s.next_deadline()) {
      timeout_ms = std::max(0, static_cast<int>(std::ceil((*deadline - s.now()) * 1000.0)));
    }
    pollfd fds[2] = {{s.in_fd, POLLIN, 0}, {s.wake_read, POLLIN, 0}};
    ::poll(fds, 2, timeout_ms);
  }
}

void NcursesTerminal::sound(Sound sound) {
  State& s = *s_;
  if (s.restored) return;
  if (!s.linux_console) {
    ::beep();
    return;
  }
  // The Linux console sounds its bell at the pitch and length set last; the
  // error sound's second tone follows when the first has ended.
  s.second_tone_at = 0;
  if (sound == Sound::error) {
    write_all(s.out_fd, linux_bell(kErrorFirstHz, error_tone_seconds) + "\a");
    s.second_tone_at = s.now() + error_tone_seconds;
  } else {
    write_all(s.out_fd, linux_bell(kBeepHz, beep_seconds) + "\a");
  }
}

double NcursesTerminal::now() { return s_->now(); }

void NcursesTerminal::wait_until(double t) {
  State& s = *s_;
  for (;;) {
    if (!s.restored) {
      s.take_signals();
      s.sound_due_tone();
      s.read_waiting_bytes();  // keys typed meanwhile keep the time they came
      if (s.terminal_gone) throw ProgramEnd{130};
    }
    const double left = t - s.now();
    if (left <= 0) return;
    const double tone = s.second_tone_at != 0 ? std::max(0.0, s.second_tone_at - s.now()) : left;
    pollfd fds[2] = {{s.wake_read, POLLIN, 0}, {s.in_fd, POLLIN, 0}};
    ::poll(fds, s.restored ? 0 : 2, static_cast<int>(std::ceil(std::min(left, tone) * 1000.0)));
  }
}

bool NcursesTerminal::interrupted() {
  State& s = *s_;
  if (s.restored) return true;
  s.drain_wake_pipe();
  if (g_end_signal != 0) return true;
  s.read_waiting_bytes();
  if (g_resized != 0) s.resize();
  return s.terminal_gone;
}

void NcursesTerminal::restore() {
  State& s = *s_;
  if (s.restored) return;
  s.restored = true;
  if (s.cursor_style_sent != 0 && s.cursor_reset != nullptr) write_all(s.out_fd, s.cursor_reset);
  // The console's earlier bell cannot be read back: its defaults come back.
  if (s.linux_console && !s.terminal_gone) write_all(s.out_fd, kLinuxBellDefaults);
  ::endwin();
  ::tcsetattr(s.in_fd, TCSANOW, &s.saved_modes);
  s.leave_final_screen();
  s.release();
  if (g_active == this) g_active = nullptr;
}

int run_in_terminal(const std::function<int(Terminal&)>& program) {
  std::unique_ptr<NcursesTerminal> terminal;
  try {
    terminal = std::make_unique<NcursesTerminal>(0, 1);
  } catch (const TerminalUnavailable& e) {
    std::fprintf(stderr, "tarvo: %s\n", e.what());
    return 2;
  }
  int status = 0;
  std::string failure;
  try {
    status = program(*terminal);
  } catch (const ProgramEnd& end) {
    status = end.exit_status;
  } catch (const std::exception& e) {
    failure = e.what();
    status = 70;
  } catch (...) {
    failure = "unknown exception";
    status = 70;
  }
  terminal->restore();
  if (!failure.empty()) std::fprintf(stderr, "tarvo: internal error: %s\n", failure.c_str());
  return status;
}

}  // namespace tarvo

// Last in the file: <term.h> defines a macro for every capability name.
#include <term.h>

namespace tarvo {
namespace {

std::string terminal_type_refusal(int out_fd) {
  const char* term = std::getenv("TERM");
  // The name is shown with anything unprintable as '?', so it cannot act on the terminal.
  std::string name = term ? term : "";
  for (char& ch : name) {
    if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126) ch = '?';
  }
  std::string refusal = "cannot use the terminal type \"" + name + "\"";
  int status = 0;
  if (::setupterm(nullptr, out_fd, &status) != OK) return refusal;
  // A terminal that cannot place the cursor (TERM=dumb) would get a screen
  // nobody can read, so it is refused like an unknown one.
  const bool places_cursor = capability("cup") != nullptr;
  ::del_curterm(cur_term);
  return places_cursor ? std::string() : refusal;
}

bool terminfo_has_direct_colour() {
  for (const char* cap : {"RGB", "Tc"}) {
    if (::tigetflag(const_cast<char*>(cap)) > 0 || ::tigetnum(const_cast<char*>(cap)) > 0 ||
        capability(cap) != nullptr) {
      return true;
    }
  }
  return false;
}

}  // namespace
}  // namespace tarvo
