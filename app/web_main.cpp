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
    // Three writes rather than a printf, which would bring a formatter into the module.
    std::fputs("tarvo: internal error: ", stderr);
    std::fputs(e.what(), stderr);
    std::fputs("\n", stderr);
  }
  terminal.ended(status);
  return status;
}
