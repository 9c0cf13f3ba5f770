#pragma once
// Text as a JSON string, for every output that writes JSON.

#include <string>
#include <string_view>

namespace tarvo {

// Appends a UTF-8 text as a JSON string, quotes included: the quote and the
// backslash escaped; the control characters and the invisible ones that turn
// or hide text (is_hidden_character) as \n, \t, \r or \uXXXX, so that none
// reaches a terminal that shows the JSON; a byte that is not part of a UTF-8
// character as \ufffd, so that the JSON is always well-formed UTF-8;
// everything else as it is.
void append_json_string(std::string& out, std::string_view text);

// The same as a string of its own.
std::string json_string(std::string_view text);

}  // namespace tarvo
