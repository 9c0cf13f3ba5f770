// The shell that reaches into the converter's own headers.
#include "convert/internal/grid_cursor.h"
