#pragma once
// The last screen as plain bytes for the terminal's normal screen, written
// after curses has let the terminal go, so the screen stays visible.

#include <array>
#include <string>

#include "console/screen.h"
#include "terminal/palette.h"

namespace tarvo {

// All 25 rows, at most `width` columns each, the glyphs from `glyphs` as UTF-8
// with their colours as SGR, rows joined by CR LF, the rendition reset after
// each row. It ends with the terminal's cursor on the text cursor's cell when
// the screen shows one, else at the start of the line below the screen.
std::string final_screen_text(const Screen& screen, const std::array<char32_t, 256>& glyphs,
                              ColourDepth depth, int width);

}  // namespace tarvo
