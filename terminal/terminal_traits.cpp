/*
 * Turns the environment and the terminfo entry into one set of choices for drawing, the cursor and
 * the bell. terminal_traits settles the colour depth first, then the glyphs and the alternate
 * set's strings, and only then the renditions, since sgr_strings needs both the depth and the
 * string that ends that set. Capabilities that take parameters for a position or a region stay raw
 * for a later expansion, while the finished strings lose their padding here. Only
 * process_environment looks at the process itself.
 */
#include "terminal/terminal_traits.h"

#include <langinfo.h>

#include <cstdlib>
#include <string_view>

namespace tarvo {

namespace {

// An unset variable and an empty one both come back as "", and no string is built from a null
// pointer.
std::string env_text(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

ColourDepth colour_depth(const TerminalEnvironment& env, const TerminfoEntry& e) {
  // NO_COLOR wins; a terminal that says it takes 24-bit colour gets the PC colours exactly.
  if (env.no_color) return ColourDepth::none;
  // Decided before setaf and setab are looked at, so a terminal lacking both still gets direct
  // colour.
  if (env.colorterm == "truecolor" || env.colorterm == "24bit" || e.rgb) return ColourDepth::direct;
  if (e.setaf.empty() || e.setab.empty()) return ColourDepth::none;
  // A count of 256 gives sixteen, 8 gives eight, and a missing count (-1) gives none.
  return e.colors >= 16 ? ColourDepth::sixteen : e.colors >= 8 ? ColourDepth::eight : ColourDepth::none;
}

// The terminal colours a depth draws with.
int colours_used(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::none:
      return 0;
    case ColourDepth::eight:
      return 8;
    // Direct colour too has 16 entries, one for each screen colour.
    default:
      return 16;
  }
}

// Every occurrence of `part` taken out of `text`.
std::string without(std::string text, std::string_view part) {
  // An empty part would be found at the same place for ever.
  if (part.empty()) return text;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
  return text;
}

// The renditions in the terminal's strings, combined into one sequence where
// every string the depth needs is the standard ECMA-48 form.
SgrStrings sgr_strings(const TerminfoEntry& e, ColourDepth depth, const std::string& acs_off) {
  SgrStrings s;
  const std::string reset = without_padding(e.sgr0);
  s.bold = without_padding(e.bold);
  s.blink = without_padding(e.blink);
  s.reverse = without_padding(e.rev);
  const int colours = colours_used(depth);
  for (int c = 0; c < colours; ++c) {
    const auto i = static_cast<std::size_t>(c);
    // Direct colour never reads setaf or setab, which may be empty here.
    if (depth == ColourDepth::direct) {
      s.fg[i] = sgr_colour(c, false, depth);
      s.bg[i] = sgr_colour(c, true, depth);
    } else {
      s.fg[i] = terminfo_expand(e.setaf, c);
      s.bg[i] = terminfo_expand(e.setab, c);
    }
  }
  // The reset may also choose the normal character set: the painter leaves
  // the alternate set by itself, so that part does not count.
  const std::string plain_reset = without(reset, acs_off);
  // With acs_off ESC ( B, a reset of ESC ( B ESC [ m is compared as ESC [ m and passes.
  s.combined = (plain_reset == "\x1b[m" || plain_reset == "\x1b[0m") && s.bold == "\x1b[1m" &&
               s.blink == "\x1b[5m" && s.reverse == "\x1b[7m";
  // Stops at the first colour that differs; with no colours the attributes alone decide.
  for (int c = 0; c < colours && s.combined; ++c) {
    const auto i = static_cast<std::size_t>(c);
    s.combined = s.fg[i] == sgr_colour(c, false, depth) && s.bg[i] == sgr_colour(c, true, depth);
  }
  s.reset = s.combined ? plain_reset : reset;
  // A reset sent whole may also end the alternate set, which this flag records.
  s.reset_ends_acs = !s.combined && !acs_off.empty() && reset.find(acs_off) != std::string::npos;
  return s;
}

}  // namespace

TerminalEnvironment process_environment() {
  TerminalEnvironment env;
  env.term = env_text("TERM");
  // Any text counts, even "0".
  env.no_color = !env_text("NO_COLOR").empty();
  env.colorterm = env_text("COLORTERM");
  // The answer follows the locale in force, so the program's locale must be set before this call.
  if (const char* codeset = ::nl_langinfo(CODESET)) env.codeset = codeset;
  return env;
}

TerminalTraits terminal_traits(const TerminalEnvironment& env, const TerminfoEntry& e) {
  TerminalTraits t;
  t.usable = !e.cup.empty();
  PaintStyle& p = t.paint;
  p.depth = colour_depth(env, e);

  const bool alternate_set = !e.acsc.empty() && !e.smacs.empty() && !e.rmacs.empty();
  // The match is exact, and UTF-8 wins even where the terminal has an alternate set.
  t.glyph_set = env.codeset == "UTF-8" ? GlyphSet::unicode
                : alternate_set        ? GlyphSet::alternate_set
                                       : GlyphSet::ascii;
  p.glyphs = glyphs_for_terminal(t.glyph_set == GlyphSet::unicode,
                                 t.glyph_set == GlyphSet::alternate_set ? e.acsc : std::string());
  // Filled in for Unicode glyphs too, because sgr_strings must recognise acs_off inside the reset.
  if (alternate_set) {
    p.acs_enable = without_padding(e.enacs);
    p.acs_on = without_padding(e.smacs);
    p.acs_off = without_padding(e.rmacs);
  }
  p.sgr = sgr_strings(e, p.depth, p.acs_off);
  // With am but no xenl, the cursor wraps as soon as the last column is written, which scrolls at
  // the bottom right.
  p.last_cell_scrolls = e.am && !e.xenl;
  p.cup = e.cup;
  p.cuf = e.cuf;
  p.cuf1 = e.cuf1;
  p.cuu = e.cuu;

  t.alternate_screen = !e.smcup.empty();
  t.enter_screen = without_padding(e.smcup);
  t.leave_screen = without_padding(e.rmcup);
  for (const std::string* mode : {&e.sgr0, &e.rmir, &e.smam, &e.rmkx})
    t.start_modes += without_padding(*mode);
  t.scroll_region = e.csr;
  t.clear = without_padding(e.clear);
  t.default_rendition = without_padding(e.sgr0);

  t.cursor.hide = without_padding(e.civis);
  t.cursor.show = without_padding(e.cnorm);
  t.cursor.show_block = without_padding(e.cvvis.empty() ? e.cnorm : e.cvvis);
  // Without Ss all three shape strings stay empty, even if the terminal has Se.
  if (!e.ss.empty()) {
    t.cursor.underline = terminfo_expand(e.ss, 4);  // steady underline
    t.cursor.block = terminfo_expand(e.ss, 2);      // steady block
    t.cursor.reset = without_padding(e.se);
  }

  // "linux-16color" counts as the console, "linuxfoo" does not.
  t.bell = env.term == "linux" || env.term.starts_with("linux-") ? BellKind::linux_console : BellKind::plain;
  t.ring = without_padding(e.bel.empty() ? e.flash : e.bel);
  t.rows = e.rows;
  t.cols = e.cols;
  return t;
}

}  // namespace tarvo
