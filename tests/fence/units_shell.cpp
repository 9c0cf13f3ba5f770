// The unit core that reaches up into the shell.
#include "shell/program.h"
