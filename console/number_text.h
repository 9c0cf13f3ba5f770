#pragma once
// The one number format of every printed number, as a string, appended to a
// string, or written into a buffer (for writers that gather many values into
// one output buffer).

#include <cstddef>
#include <string>

#include "console/single.h"

namespace tarvo {

// How a text starts: with the sign position (a blank for zero and positive
// values, a minus for negative ones), as every screen shows a number; or with
// a minus for negative values only, as a value stands in a table or a line of
// text ("14.696", "-40", "1E+38").
enum class SignForm { position, minus_only };

// The most characters a number text takes: "-1.234567E-03".
inline constexpr std::size_t kNumberTextMax = 13;

// Writes the text of v at out and returns its end. Up to kNumberTextMax
// characters from out may be written, also beyond the returned end (what
// lies there afterwards is not defined): out needs room for kNumberTextMax.
char* write_number_text(char* out, Single v, SignForm form = SignForm::position);

// Appends the text of v to out, without a temporary string.
void append_number_text(std::string& out, Single v, SignForm form = SignForm::position);

// The number format: a sign position (a blank, or a minus for negative values)
// followed by at most seven significant digits, in plain or exponent form.
std::string number_text(Single v);

}  // namespace tarvo
