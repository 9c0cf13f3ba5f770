// The one file of the program that talks to the page's script.
#include "web/browser_terminal.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "pc/cp437.h"
#include "pc/glyph_shapes.h"
#include "pc/json_string.h"
#include "pc/pc_palette.h"
#include "web/key_map.h"

// The page's side of each call lives in the object the page handed to the
// module when it made it (Module.page): see page.js.

// JavaScript, which the formatter would break:
// clang-format off
// The screen as bytes: border, cursor shown, cursor shape (0 underline,
// 1 half block), cursor row, cursor column, then per cell code, foreground,
// background and blink, row by row.
EM_JS(void, page_show, (const std::uint8_t* bytes, int length), {
  Module.page.show(HEAPU8.subarray(bytes, bytes + length));
});
// Takes the oldest key the page holds, as extended * 256 + code, or -1.
EM_JS(int, page_take_key, (), { return Module.page.takeKey(); });
// When the key taken last was typed: its event's time, in milliseconds on
// the clock of performance.now().
EM_JS(double, page_key_time, (), { return Module.page.keyTime(); });
// Resolves when the page holds a key.
EM_ASYNC_JS(void, page_wait_for_key, (), { await Module.page.keyArrived(); });
EM_ASYNC_JS(void, page_sleep, (double ms), { await new Promise(resolve => setTimeout(resolve, ms)); });
EM_JS(void, page_tone, (double hz, double delay, double seconds), { Module.page.tone(hz, delay, seconds); });
EM_JS(void, page_ended, (int status), { Module.page.ended(status); });
// clang-format on

namespace tarvo {

namespace {

constexpr int kHeaderBytes = 5;
std::array<std::uint8_t, kHeaderBytes + screen_rows * screen_cols * 4> screen_bytes;

}  // namespace

void BrowserTerminal::show(const Screen& screen) {
  std::uint8_t* out = screen_bytes.data();
  *out++ = static_cast<std::uint8_t>(screen.border & 15);
  *out++ = screen.cursor_shown ? 1 : 0;
  *out++ = screen.cursor_shape == CursorShape::half_block ? 1 : 0;
  *out++ = static_cast<std::uint8_t>(screen.cursor_row);
  *out++ = static_cast<std::uint8_t>(screen.cursor_col);
  for (const auto& row : screen.cells) {
    for (const ScreenCell& cell : row) {
      *out++ = cell.char_code;
      *out++ = cell.fg & 15;
      *out++ = cell.bg & 7;
      *out++ = cell.blink ? 1 : 0;
    }
  }
  page_show(screen_bytes.data(), static_cast<int>(screen_bytes.size()));
}

std::optional<KeyPress> BrowserTerminal::read_key(bool wait) {
  for (;;) {
    const int k = page_take_key();
    if (k >= 0) return KeyPress{Key{k >= 256, static_cast<std::uint8_t>(k & 255)}, page_key_time() / 1000.0};
    if (!wait) return std::nullopt;
    page_wait_for_key();
  }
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
  for (double left = t - now(); left > 0; left = t - now()) page_sleep(left * 1000.0);
}

void BrowserTerminal::ended(int exit_status) { page_ended(exit_status); }

}  // namespace tarvo

// What the page asks of the module, outside the program's own thread of control.
extern "C" {

// Where the page writes KeyboardEvent.key (UTF-8, NUL-terminated) for
// tarvo_browser_key. A buffer of its own: while the program waits, its stack
// is in use, so the page cannot borrow stack space for the text.
static char key_text[64];
EMSCRIPTEN_KEEPALIVE char* tarvo_key_text() { return key_text; }

// The PC key of the keydown event whose key is in tarvo_key_text, as
// extended * 256 + code, or -1 when the key is the browser's.
// mods: 1 Shift, 2 Ctrl, 4 Alt, 8 Meta, 16 AltGr.
EMSCRIPTEN_KEEPALIVE int tarvo_browser_key(int mods) {
  tarvo::BrowserKeyEvent e;
  key_text[sizeof key_text - 1] = '\0';
  e.key = key_text;
  e.shift = (mods & 1) != 0;
  e.ctrl = (mods & 2) != 0;
  e.alt = (mods & 4) != 0;
  e.meta = (mods & 8) != 0;
  e.alt_graph = (mods & 16) != 0;
  const auto k = tarvo::browser_key(e);
  if (!k) return -1;
  return (k->extended ? 256 : 0) + k->code;
}

// How the page draws: the glyph of every code (Unicode text), the shape of
// the codes drawn as shapes, and the palette as #rrggbb, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tarvo_drawing_tables() {
  static const std::string json = [] {
    std::string s = "{\"glyphs\":[";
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
        s += "{\"block\":[" + std::to_string(block->x) + "," + std::to_string(block->y) + "," +
             std::to_string(block->w) + "," + std::to_string(block->h) + "," +
             std::to_string(block->opacity) + "]}";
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
