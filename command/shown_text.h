#pragma once
// Text from outside (arguments, input lines) as the command echoes it.

#include <string>
#include <string_view>

namespace tarvo {

// The text as it may be shown in a message on a terminal: printable
// characters stay; control characters (C0, DEL, C1), the invisible ones
// that turn or hide text (bidi marks, embeddings, overrides and isolates,
// zero-width characters, the line and paragraph separators, the byte-order
// mark) are written "\u202E"; a byte that is not UTF-8 is written "\xFF",
// and a backslash "\\", so what was typed can be told from its escape.
std::string shown(std::string_view text);

// shown(text) in double quotes.
std::string quoted(std::string_view text);

}  // namespace tarvo
