// The tarvo program in a web page: the same program as in a terminal, run on
// the page's terminal in the virtual file system's current folder, which
// holds TARVO.DAT and the catalog files.

#include <cstdio>
#include <exception>

#include "console/exit_status.h"
#include "shell/program.h"
#include "web/browser_terminal.h"

int main() {
  tarvo::BrowserTerminal terminal;
  int status = tarvo::exit_internal;
  try {
    status = tarvo::run_program(terminal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarvo: internal error: %s\n", e.what());
  }
  terminal.ended(status);
  return status;
}
