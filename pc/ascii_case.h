#pragma once
// ASCII letter case, the one folding every name comparison uses: A-Z and
// a-z only, so code page 437 letters and UTF-8 bytes stay as they are.

#include <string>
#include <string_view>

namespace tarvo {

inline constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline constexpr char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text with its ASCII capitals in lower case.
std::string ascii_lower(std::string_view text);

// Whether two texts are the same when ASCII letter case is ignored.
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace tarvo
