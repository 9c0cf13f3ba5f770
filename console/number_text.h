#pragma once
// The one number format of every printed number.

#include <string>

#include "console/single.h"

namespace tarvo {

// The number format: a sign position (a blank, or a minus for negative values)
// followed by at most seven significant digits, in plain or exponent form.
std::string number_text(Single v);

}  // namespace tarvo
