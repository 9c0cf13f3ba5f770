// What the front end decides from the environment and the terminal's
// description, headless: the installed descriptions of real terminal types
// read as plain values, and a few made-up ones for what no installed type has.
#include "terminal/terminal_traits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {
namespace {

// The description of an installed terminal type.
TerminfoEntry installed(const char* term) {
  const std::optional<TerminfoEntry> entry = read_terminfo(term, -1);
  EXPECT_TRUE(entry.has_value()) << "no terminfo description of " << term;
  return entry.value_or(TerminfoEntry{});
}

TerminalEnvironment env_of(const char* term, const char* codeset = "UTF-8", bool no_color = false,
                           const char* colorterm = "") {
  return TerminalEnvironment{term, no_color, colorterm, codeset};
}

struct TraitsCase {
  const char* name;
  TerminalEnvironment env;
  ColourDepth depth;
  GlyphSet glyphs;
  bool combined;          // one SGR sequence a change of look
  bool alternate_screen;  // smcup
  bool cursor_shapes;     // DECSCUSR
  BellKind bell;
  bool last_cell_scrolls = false;
};

void PrintTo(const TraitsCase& c, std::ostream* os) { *os << c.name; }

const TraitsCase kCases[] = {
    {"Xterm", env_of("xterm"), ColourDepth::eight, GlyphSet::unicode, true, true, true, BellKind::plain},
    {"Xterm256", env_of("xterm-256color"), ColourDepth::sixteen, GlyphSet::unicode, true, true, true,
     BellKind::plain},
    {"Xterm256Truecolor", env_of("xterm-256color", "UTF-8", false, "truecolor"), ColourDepth::direct,
     GlyphSet::unicode, true, true, true, BellKind::plain},
    {"Xterm256Colorterm24bit", env_of("xterm-256color", "UTF-8", false, "24bit"), ColourDepth::direct,
     GlyphSet::unicode, true, true, true, BellKind::plain},
    {"NoColorWinsOverTruecolor", env_of("xterm-256color", "UTF-8", true, "truecolor"), ColourDepth::none,
     GlyphSet::unicode, true, true, true, BellKind::plain},
    {"XtermInTheCLocale", env_of("xterm", "ANSI_X3.4-1968"), ColourDepth::eight, GlyphSet::alternate_set,
     true, true, true, BellKind::plain},
    {"Vt100", env_of("vt100"), ColourDepth::none, GlyphSet::unicode, true, false, false, BellKind::plain},
    {"Vt100InTheCLocale", env_of("vt100", "ANSI_X3.4-1968"), ColourDepth::none, GlyphSet::alternate_set, true,
     false, false, BellKind::plain},
    {"LinuxConsole", env_of("linux"), ColourDepth::eight, GlyphSet::unicode, true, false, false,
     BellKind::linux_console},
    {"Screen", env_of("screen"), ColourDepth::eight, GlyphSet::unicode, true, true, false, BellKind::plain},
    {"Tmux256", env_of("tmux-256color"), ColourDepth::sixteen, GlyphSet::unicode, true, true, true,
     BellKind::plain},
    {"Rxvt", env_of("rxvt"), ColourDepth::eight, GlyphSet::unicode, true, true, false, BellKind::plain},
    // Colours as 38;5;n and 48;5;n, and a reset that also leaves the alternate set.
    {"RxvtUnicode256", env_of("rxvt-unicode-256color"), ColourDepth::sixteen, GlyphSet::unicode, false, true,
     false, BellKind::plain},
    // No xenl, and a reset that also chooses the primary font.
    {"Ansi", env_of("ansi"), ColourDepth::eight, GlyphSet::unicode, false, false, false, BellKind::plain,
     true},
};

class Traits : public ::testing::TestWithParam<TraitsCase> {};

TEST_P(Traits, DecidedFromTheEnvironmentAndTheDescription) {
  const TraitsCase& c = GetParam();
  const TerminalTraits t = terminal_traits(c.env, installed(c.env.term.c_str()));
  EXPECT_TRUE(t.usable);
  EXPECT_EQ(t.paint.depth, c.depth);
  EXPECT_EQ(t.glyph_set, c.glyphs);
  EXPECT_EQ(t.paint.sgr.combined, c.combined);
  EXPECT_EQ(t.alternate_screen, c.alternate_screen);
  EXPECT_EQ(!t.cursor.block.empty(), c.cursor_shapes);
  EXPECT_EQ(t.bell, c.bell);
  EXPECT_EQ(t.paint.last_cell_scrolls, c.last_cell_scrolls);
  EXPECT_EQ(t.ring, "\a");
  // The alternate set's strings exactly where its glyphs are drawn with it.
  const bool acs_glyphs = t.paint.glyphs[196].acs != 0;
  EXPECT_EQ(acs_glyphs, c.glyphs == GlyphSet::alternate_set);
  if (acs_glyphs) {
    EXPECT_FALSE(t.paint.acs_on.empty() || t.paint.acs_off.empty());
  }
  // Every string is free of padding, and no colour the depth uses is missing.
  for (const std::string* s : {&t.paint.sgr.reset, &t.paint.sgr.bold, &t.cursor.hide, &t.cursor.show,
                               &t.clear, &t.start_modes, &t.enter_screen})
    EXPECT_EQ(s->find("$<"), std::string::npos) << *s;
  if (!c.combined && c.depth != ColourDepth::none) {
    const int colours = c.depth == ColourDepth::eight ? 8 : 16;
    for (int i = 0; i < colours; ++i) {
      EXPECT_FALSE(t.paint.sgr.fg[static_cast<std::size_t>(i)].empty()) << i;
      EXPECT_FALSE(t.paint.sgr.bg[static_cast<std::size_t>(i)].empty()) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Types, Traits, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Traits, TheTerminalsOwnStringsWhereTheyAreNotTheStandardForms) {
  const TerminalTraits t =
      terminal_traits(env_of("rxvt-unicode-256color"), installed("rxvt-unicode-256color"));
  ASSERT_FALSE(t.paint.sgr.combined);
  EXPECT_EQ(t.paint.sgr.fg[11], "\x1b[38;5;11m");
  EXPECT_EQ(t.paint.sgr.bg[4], "\x1b[48;5;4m");
  EXPECT_EQ(t.paint.sgr.reset, "\x1b[m\x1b(B");
  EXPECT_TRUE(t.paint.sgr.reset_ends_acs);
  EXPECT_EQ(sgr_change(cell_look(ScreenCell{'A', 7, 0, false}, t.paint.depth),
                       cell_look(ScreenCell{'A', 14, 1, true}, t.paint.depth), t.paint.depth, t.paint.sgr),
            "\x1b[m\x1b(B\x1b[5m\x1b[38;5;11m\x1b[48;5;4m");

  // Standard forms go out combined, and the reset without the character set
  // that xterm's own chooses as well.
  const TerminalTraits x = terminal_traits(env_of("xterm"), installed("xterm"));
  ASSERT_TRUE(x.paint.sgr.combined);
  EXPECT_EQ(x.paint.sgr.reset, "\x1b[m");
  EXPECT_EQ(x.default_rendition, "\x1b(B\x1b[m");
  EXPECT_EQ(sgr_change(cell_look(ScreenCell{'A', 7, 0, false}, x.paint.depth),
                       cell_look(ScreenCell{'A', 14, 1, false}, x.paint.depth), x.paint.depth, x.paint.sgr),
            "\x1b[0;1;33;44m");
}

TEST(Traits, PaddingIsLeftOutOfTheStrings) {
  const TerminalTraits t = terminal_traits(env_of("vt100"), installed("vt100"));
  EXPECT_EQ(t.clear, "\x1b[H\x1b[J");
  EXPECT_EQ(terminfo_expand(t.paint.cup, 4, 9), "\x1b[5;10H");
  EXPECT_EQ(without_padding("\x1b[1m$<2>x$<100/*>"), "\x1b[1mx");
}

// What no installed type shows: a description that says it takes 24-bit
// colour, one without colours, one that cannot place the cursor.
TEST(Traits, MadeUpDescriptions) {
  TerminfoEntry e = installed("xterm-256color");
  e.rgb = true;
  EXPECT_EQ(terminal_traits(env_of("xterm-256color"), e).paint.depth, ColourDepth::direct);
  e = installed("xterm-256color");
  e.setab.clear();
  EXPECT_EQ(terminal_traits(env_of("xterm-256color"), e).paint.depth, ColourDepth::none);
  e = installed("xterm");
  e.cvvis.clear();
  e.ss.clear();
  const TerminalTraits no_shapes = terminal_traits(env_of("xterm"), e);
  EXPECT_EQ(no_shapes.cursor.show_block, no_shapes.cursor.show) << "the block stands for itself as cnorm";
  EXPECT_FALSE(terminal_traits(env_of("dumb"), installed("dumb")).usable);
  EXPECT_FALSE(read_terminfo("no-such-terminal-type", -1).has_value());
}

// A variable of the environment set for a test, and put back after it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// NO_COLOR counts when it is set and not empty.
TEST(Traits, TheEnvironmentOfTheProcess) {
  const ScopedEnv term("TERM", "screen"), colorterm("COLORTERM", "24bit");
  {
    const ScopedEnv no_color("NO_COLOR", "");
    EXPECT_FALSE(process_environment().no_color);
  }
  const ScopedEnv no_color("NO_COLOR", "1");
  const TerminalEnvironment env = process_environment();
  EXPECT_TRUE(env.no_color);
  EXPECT_EQ(env.term, "screen");
  EXPECT_EQ(env.colorterm, "24bit");
}

}  // namespace
}  // namespace tarvo
