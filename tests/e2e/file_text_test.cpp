// What a catalog file holds reaches the terminal as glyphs only: escape
// sequences in it show as text and never act on the terminal.

#include <gtest/gtest.h>

#include "tests/e2e/pane_session.h"

namespace tarvo::e2e {
namespace {

// Each line of the file, and how it shows: ESC is the glyph ←, the bell sounds
// and takes no cell.
struct FileLine {
  std::string bytes;
  std::string shown;
};

const FileLine file_lines[] = {
    {"Before the sequences", "Before the sequences"},
    {"\x1b]0;tarvo-was-here\x07 end of title", "←]0;tarvo-was-here end of title"},
    {"\x1b]2;second title\x1b\\", "←]2;second title←\\"},
    {"\x1b[41m\x1b[2Jafter clear", "←[41m←[2Jafter clear"},
    {"\x1b[?1049h\x1b[?25l\x1b[5;5Hmoved", "←[?1049h←[?25l←[5;5Hmoved"},
    {"\x1b"
     "c reset",
     "←c reset"},
    {"\x01\x03\x10\x1e\x7f \xb0\xb1\xb2 \xc9\xcd\xbb \xf8", "☺♥►▲⌂ ░▒▓ ╔═╗ °"},
    {"After the sequences", "After the sequences"},
};

TEST(CatalogFileText, ShowsEscapeSequencesAsGlyphsWithoutActingOnThem) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  std::string file;
  for (const auto& l : file_lines) file += l.bytes + "\r\n";
  PaneSession session(term_80x25, {true, {{"PS&D.cat", file}}}, "escapes");
  std::string why;
  ASSERT_TRUE(
      session.steps(opening_steps() + std::vector<Step>{{"2", {{23, 1, "Enter an option number"}}}}, &why))
      << why;
  TmuxPane& pane = session.pane();
  const std::string title = pane.format("#{pane_title}");
  const std::string modes = pane.format("#{alternate_on}#{cursor_flag}");

  Step page{"1", {{24, 10, "Press any key to continue or an <ESC> to exit =>> "}}};
  int row = 1;
  for (const auto& l : file_lines) page.expect.push_back({row++, 1, l.shown, 7, 1});
  ASSERT_TRUE(session.step(page, &why)) << why;

  EXPECT_EQ(pane.format("#{pane_title}"), title) << "the file changed the terminal's title";
  EXPECT_EQ(pane.format("#{alternate_on}#{cursor_flag}"), modes) << "the file changed the terminal's modes";
  PaneScreen screen = pane.capture();
  int red = 0;
  for (const auto& screen_row : screen.rows)
    for (const auto& cell : screen_row) red += cell.bg == 4;
  EXPECT_EQ(red, 0) << "cells on a red background:\n" << screen.dump();

  ASSERT_TRUE(session.step({"<Escape>", {{23, 1, "Enter an option number"}}}, &why)) << why;
}

}  // namespace
}  // namespace tarvo::e2e
