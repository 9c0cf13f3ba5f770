// The catalog that reaches into the conversion arithmetic.
#include "units/conversion_arithmetic.h"
