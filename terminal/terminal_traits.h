#pragma once
// What the terminal is and can do, decided once at the start: the colours
// and glyphs the screen is drawn with and the terminal's strings for them,
// how its last cell behaves, whether it has a screen of its own, its strings
// for the text cursor, and what its bell is. A pure function of the
// environment and the terminal's description as plain values, so that any
// terminal type can be looked at without one.

#include <string>

#include "terminal/painter.h"
#include "terminal/terminfo.h"

namespace tarvo {

// What the environment says about the terminal.
struct TerminalEnvironment {
  std::string term;       // TERM
  bool no_color = false;  // NO_COLOR is set and not empty: no colours at all
  std::string colorterm;  // COLORTERM ("truecolor" or "24bit": 24-bit colour)
  std::string codeset;    // the character set of the locale (nl_langinfo(CODESET))
};

// The environment of this process and its locale's character set.
TerminalEnvironment process_environment();

// Where the glyphs of code page 437 come from.
enum class GlyphSet {
  unicode,        // a UTF-8 locale: the Unicode glyphs
  alternate_set,  // the terminal's line-drawing set, and ASCII stand-ins for the rest
  ascii,          // ASCII stand-ins only
};

// How the bell sounds.
enum class BellKind {
  plain,          // the terminal's bell (or its visible bell), once a sound
  linux_console,  // the Linux console, whose bell takes a pitch and a length: every tone plays
};

// The terminal's strings for the text cursor; an empty one it lacks.
struct CursorStrings {
  std::string hide;        // civis
  std::string show;        // cnorm
  std::string show_block;  // cvvis, the "very visible" cursor, where no shape can be set; else cnorm
  // The shapes (DECSCUSR, Ss): steady underline and steady block, and the
  // terminal's own shape again (Se); all empty where it cannot set them.
  std::string underline, block, reset;
};

struct TerminalTraits {
  // The cursor can be placed (cup): a terminal without that is refused.
  bool usable = false;
  // Colours, glyphs, renditions, cursor motion and last cell, for the painter.
  PaintStyle paint;
  GlyphSet glyph_set = GlyphSet::ascii;
  // The terminal has a screen of its own (smcup, rmcup) for the program.
  bool alternate_screen = false;
  std::string enter_screen, leave_screen;
  // The modes taken at the start, after the screen of its own: the default
  // rendition, insert mode off, automatic margins on, the keypad's normal keys.
  std::string start_modes;
  std::string scroll_region;      // csr, with its parameters still to be filled in
  std::string clear;              // clears the whole terminal, cursor at the top left
  std::string default_rendition;  // sgr0, as the terminal has it (it may choose the normal set too)
  CursorStrings cursor;
  BellKind bell = BellKind::plain;
  std::string ring;  // the bell (bel), or the visible bell (flash) without one
  // The size the description gives, for a terminal that does not say its own; -1 none.
  int rows = -1, cols = -1;
};

TerminalTraits terminal_traits(const TerminalEnvironment& env, const TerminfoEntry& entry);

}  // namespace tarvo
