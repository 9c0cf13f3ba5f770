#pragma once
// The terminal's description (terminfo) as plain values: read once, with
// the capabilities the front end uses copied out, so that everything decided
// from them can be decided, and tested, without a terminal.

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// The capabilities the front end reads. A string the terminal lacks is
// empty; a number it lacks is -1. Strings are as terminfo holds them, with
// their parameters still to be filled in (see terminfo_expand).
struct TerminfoEntry {
  // Cursor motion and clearing.
  std::string cup, cuf, cuf1, cuu, clear;
  // Renditions: the default one, the attributes, the ANSI colours.
  std::string sgr0, bold, blink, rev, setaf, setab;
  // The alternate (line-drawing) character set.
  std::string acsc, smacs, rmacs, enacs;
  // The text cursor: hidden, normal, very visible; its shape (DECSCUSR) and
  // the terminal's own shape again.
  std::string civis, cnorm, cvvis, ss, se;
  // A screen of its own, and the modes taken at the start: scroll region,
  // insert mode off, automatic margins on, the keypad's normal mode.
  std::string smcup, rmcup, csr, rmir, smam, rmkx;
  // The bell, and the visible bell where there is none.
  std::string bel, flash;
  int colors = -1;
  int rows = -1, cols = -1;  // the size it says it has (lines, cols)
  bool am = false;           // automatic margins: writing the last column wraps
  bool xenl = false;         // ... but only with the next character (the newline glitch)
  bool rgb = false;          // RGB or Tc, as a flag, a number or a string: it takes 24-bit colour
  bool operator==(const TerminfoEntry&) const = default;
};

// The description of a terminal type (the one TERM names when `term` is
// null), read once; nothing when the type is unknown. `fd` is the terminal
// the description is for (its size is not taken from it).
std::optional<TerminfoEntry> read_terminfo(const char* term, int fd);

// A capability with its parameters filled in, without the padding
// ("$<5>") that slow terminals once needed; empty for an empty capability.
std::string terminfo_expand(std::string_view capability, int p1 = 0, int p2 = 0);

// A capability's text without its padding.
std::string without_padding(std::string_view capability);

}  // namespace tarvo
