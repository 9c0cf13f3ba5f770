#pragma once
// Text as a JSON string, for every output that writes JSON.

#include <string>
#include <string_view>

namespace tarvo {

// Appends a UTF-8 text as a JSON string, quotes included: the quote and the
// backslash escaped, control characters (below 32, and 127) as \n, \t, \r
// or \u00XX; everything else as it is.
void append_json_string(std::string& out, std::string_view text);

// The same as a string of its own.
std::string json_string(std::string_view text);

}  // namespace tarvo
