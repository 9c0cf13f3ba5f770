#pragma once
// What may reach a terminal as it is, decided once: text from outside (a
// command line, input lines, file and folder names, the terminal's own name)
// is shown with every character that could act on the terminal or hide or
// turn the text around it escaped or masked.

#include <string>
#include <string_view>

namespace tarvo {

// True for a character that must not reach a terminal as it is: the C0
// controls, DEL and the C1 controls, and the invisible characters that turn
// or hide text (bidi marks, embeddings, overrides and isolates, zero-width
// characters, the soft hyphen, the line and paragraph separators, the
// byte-order mark, the interlinear annotation marks).
bool is_hidden_character(char32_t c);

// The text as a message may show it: well-formed UTF-8 characters stay;
// every hidden character is written "\u202E", a byte that is not part of a
// UTF-8 character "\xFF", and a backslash "\\", so that what was typed can
// be told from its escape.
std::string shown(std::string_view text);

// shown(text) in double quotes.
std::string quoted(std::string_view text);

// The text as a name in a log line may show it, where an escape would read
// as part of the name: the same characters stay, and each hidden character
// and each byte that is not part of a UTF-8 character is one '?'.
std::string masked(std::string_view text);

}  // namespace tarvo
