// The one file of the program that talks to the page's script.
#include "web/browser_terminal.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "pc/cp437.h"
#include "pc/glyph_shapes.h"
#include "pc/json_string.h"
#include "pc/pc_palette.h"
#include "web/key_map.h"
#include "web/key_queue.h"

// The page's side of each call lives in the object the page handed to the
// module when it made it (Module.page): see page/program.js.

// JavaScript, which the formatter would break:
// clang-format off
// The screen as bytes: the header (kHeader below), then per cell code,
// foreground, background and blink, row by row.
EM_JS(void, page_show, (const std::uint8_t* bytes, int length), {
  Module.page.show(HEAPU8.subarray(bytes, bytes + length));
});
// Resolves when the page has woken the wait (page_key_arrived).
EM_ASYNC_JS(void, page_wait_for_key, (), { await new Promise(resolve => Module.page.waitForKey(resolve)); });
// Ends the wait of page_wait_for_key.
EM_JS(void, page_key_arrived, (), { Module.page.keyArrived(); });
// Resolves after one turn of the browser's event loop (a message task, which
// unlike a timer is not held back to 4 ms).
EM_ASYNC_JS(void, page_yield, (), { await Module.page.yieldOnce(); });
EM_ASYNC_JS(void, page_sleep, (double ms), { await new Promise(resolve => setTimeout(resolve, ms)); });
EM_JS(void, page_tone, (double hz, double delay, double seconds), { Module.page.tone(hz, delay, seconds); });
EM_JS(void, page_ended, (int status), { Module.page.ended(status); });
// clang-format on

namespace tarvo {

namespace {

// How long the program may keep the browser's thread while it works through
// keys that are already there, and after how many keys the clock is looked
// at for it (reading the clock costs more than taking a key).
constexpr double kBusySliceSeconds = 0.008;
constexpr int kKeysBetweenClockReadings = 32;

// The screen's header, a byte each, in this order; the page learns the
// names from tarvo_drawing_tables. The cursor's shape is 0 for the
// underline, 1 for the half block.
constexpr std::array<const char*, 5> kHeader = {"border", "cursorShown", "cursorShape", "cursorRow",
                                                "cursorCol"};
constexpr int kCellBytes = 4;
constexpr std::size_t kScreenBytes = kHeader.size() + std::size_t{screen_rows} * screen_cols * kCellBytes;

// What the page's entry points (extern "C", called by the page's script
// with no context of the program's) reach: the keys not yet read, whether
// the program waits for one and what a press means on the screen that waits
// (which lives on the program's stack, kept while it waits), and where the
// page writes a key's name
// (KeyboardEvent.key, UTF-8, NUL-ended) before tarvo_key and a text before
// tarvo_type. Buffers of their own: while the program waits, its stack is in
// use, so the page cannot borrow stack space. The page learns the name
// buffer's place once, so a key event is one call into the module.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
KeyQueue key_queue;
bool waiting_for_key = false;
const PressMeaning* waiting_meaning = nullptr;
std::array<char, 64> key_name{};
std::string page_text;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

// Wakes the program if it waits for a key.
void key_queued() {
  if (waiting_for_key) page_key_arrived();
}

// A part of a cell (0 to 1) as a JSON number. The shapes are made of halves
// and quarters, whose decimal form is short and exact; written digit by digit,
// so that the module needs no floating-point printf.
void append_fraction(std::string& s, double v) {
  const auto whole = static_cast<int>(v);
  s += std::to_string(whole);
  v -= whole;
  if (v <= 0) return;
  s += '.';
  for (int digits = 0; digits < 17 && v > 0; ++digits) {
    v *= 10;
    const auto digit = static_cast<int>(v);
    s += static_cast<char>('0' + digit);
    v -= digit;
  }
}

}  // namespace

void BrowserTerminal::show(const Screen& screen) {
  // The first screen is handed over whatever it holds: the page waits for it.
  if (take_screen(latest_, screen) || !handed_once_) changed_ = true;
}

void BrowserTerminal::hand_over() {
  if (!changed_) return;
  changed_ = false;
  handed_once_ = true;
  const std::array<std::uint8_t, kHeader.size()> header = {
      static_cast<std::uint8_t>(latest_.border & 15), static_cast<std::uint8_t>(latest_.cursor_shown ? 1 : 0),
      static_cast<std::uint8_t>(latest_.cursor_shape == CursorShape::half_block ? 1 : 0),
      static_cast<std::uint8_t>(latest_.cursor_row), static_cast<std::uint8_t>(latest_.cursor_col)};
  screen_bytes_.resize(kScreenBytes);
  std::uint8_t* out = std::copy(header.begin(), header.end(), screen_bytes_.data());
  for (const auto& row : latest_.cells) {
    for (const ScreenCell& cell : row) {
      *out++ = cell.char_code;
      *out++ = cell.fg & 15;
      *out++ = cell.bg & 7;
      *out++ = cell.blink ? 1 : 0;
    }
  }
  page_show(screen_bytes_.data(), static_cast<int>(screen_bytes_.size()));
}

void BrowserTerminal::yield() {
  hand_over();
  page_yield();
  last_yield_ = now();
}

std::optional<InputEvent> BrowserTerminal::read_input(bool wait, const PressMeaning& meaning) {
  for (;;) {
    // A program busy with keys that are there, or looking for keys now and
    // then while it works (a long file read), gives the browser its thread
    // every few milliseconds.
    if (std::optional<InputEvent> k = key_queue.take()) {
      if (++keys_since_clock_ >= kKeysBetweenClockReadings) {
        keys_since_clock_ = 0;
        if (now() - last_yield_ > kBusySliceSeconds) yield();
      }
      return k;
    }
    if (!wait) {
      if (now() - last_yield_ > kBusySliceSeconds) yield();
      return std::nullopt;
    }
    hand_over();
    waiting_for_key = true;
    waiting_meaning = meaning ? &meaning : nullptr;
    page_wait_for_key();
    waiting_for_key = false;
    waiting_meaning = nullptr;
    last_yield_ = now();
  }
}

bool BrowserTerminal::break_waiting() {
  const bool found = key_queue.break_waiting();
  if (now() - last_yield_ > kBusySliceSeconds) yield();
  return found;
}

void BrowserTerminal::sound(Sound s) {
  double delay = 0;  // each tone starts where the one before it ends
  for (const Tone& tone : tones_of(s)) {
    page_tone(tone.hz, delay, tone.seconds);
    delay += tone.seconds;
  }
}

double BrowserTerminal::now() { return emscripten_get_now() / 1000.0; }

void BrowserTerminal::wait_until(double t) {
  hand_over();
  for (double left = t - now(); left > 0; left = t - now()) page_sleep(left * 1000.0);
  last_yield_ = now();
}

void BrowserTerminal::ended(int exit_status) {
  hand_over();
  page_ended(exit_status);
}

}  // namespace tarvo

// What the page asks of the module, outside the program's own thread of control.
extern "C" {

// Where the page writes a key's name for tarvo_key: 64 bytes, the name
// NUL-ended.
EMSCRIPTEN_KEEPALIVE char* tarvo_key_name() { return tarvo::key_name.data(); }

// Room for a text of the given length in bytes, and a NUL after it.
EMSCRIPTEN_KEEPALIVE char* tarvo_text_buffer(int bytes) {
  tarvo::page_text.assign(static_cast<std::size_t>(bytes < 0 ? 0 : bytes) + 1, '\0');
  return tarvo::page_text.data();
}

// A keydown event whose KeyboardEvent.key is in the name buffer (mods: 1
// Shift, 2 Ctrl, 4 Alt, 8 Meta, 16 AltGr), at time_ms on the clock of
// performance.now(): its PC key is queued for the program and 1 returned,
// or 0 when the key is the browser's.
EMSCRIPTEN_KEEPALIVE int tarvo_key(int mods, double time_ms) {
  tarvo::key_name.back() = '\0';
  tarvo::BrowserKeyEvent e;
  e.key = tarvo::key_name.data();
  e.shift = (mods & 1) != 0;
  e.ctrl = (mods & 2) != 0;
  e.alt = (mods & 4) != 0;
  e.meta = (mods & 8) != 0;
  e.alt_graph = (mods & 16) != 0;
  const std::optional<tarvo::Key> k = tarvo::browser_key(e);
  if (!k) return 0;
  tarvo::key_queue.push(*k, time_ms / 1000.0);
  tarvo::key_queued();
  return 1;
}

// The text in the buffer typed, at time_ms: a paste, or what a soft keyboard
// typed.
EMSCRIPTEN_KEEPALIVE void tarvo_type(double time_ms) {
  tarvo::page_text.resize(tarvo::page_text.find('\0'));  // the text ends at its NUL
  tarvo::key_queue.push_text(std::move(tarvo::page_text), time_ms / 1000.0);
  tarvo::key_queued();
}

// A press (a tap, a click) on the cell at row 1-25, column 1-80, at time_ms:
// queued for the program, which takes it as the keys it stands for. Returns 1
// when the screen that waits for it, with nothing before it in the queue,
// then waits for typed entry (the page opens its soft keyboard in the tap's
// own handler), else 0.
EMSCRIPTEN_KEEPALIVE int tarvo_press(int row, int col, double time_ms) {
  if (row < 1 || row > tarvo::screen_rows || col < 1 || col > tarvo::screen_cols) return 0;
  const tarvo::CellPress press{row, col};
  const bool typing_follows = tarvo::waiting_for_key && tarvo::key_queue.empty() &&
                              tarvo::waiting_meaning != nullptr &&
                              (*tarvo::waiting_meaning)(press).typing_follows;
  tarvo::key_queue.push_press(press, time_ms / 1000.0);
  tarvo::key_queued();
  return typing_follows ? 1 : 0;
}

// How the page draws: the glyph of every code (Unicode text), the shape of
// the codes drawn as shapes, and the palette as #rrggbb, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tarvo_drawing_tables() {
  static const std::string json = [] {
    std::string s = "{\"header\":[";
    for (std::size_t i = 0; i < tarvo::kHeader.size(); ++i)
      s += std::string(i ? ",\"" : "\"") + tarvo::kHeader[i] + "\"";
    s += "],\"cellBytes\":" + std::to_string(tarvo::kCellBytes) + ",\"glyphs\":[";
    for (int code = 0; code < 256; ++code) {
      if (code) s += ",";
      tarvo::append_json_string(s, tarvo::glyph_utf8(static_cast<std::uint8_t>(code)));
    }
    s += "],\"shapes\":[";
    for (int code = 0; code < 256; ++code) {
      const auto c = static_cast<std::uint8_t>(code);
      if (code) s += ",";
      if (const auto lines = tarvo::box_lines(c)) {
        s += "{\"bands\":" + std::to_string(tarvo::box_bands(*lines)) + "}";
      } else if (const auto block = tarvo::block_shape(c)) {
        s += "{\"block\":[";
        for (const double part : {block->x, block->y, block->w, block->h, block->opacity}) {
          if (s.back() != '[') s += ',';
          tarvo::append_fraction(s, part);
        }
        s += "]}";
      } else {
        s += "null";
      }
    }
    s += "],\"palette\":[";
    for (int pc = 0; pc < 16; ++pc) s += (pc ? ",\"" : "\"") + tarvo::rgb_hex(pc) + "\"";
    s += "]}";
    return s;
  }();
  return json.c_str();
}

}  // extern "C"
