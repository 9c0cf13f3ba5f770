// The tarvo program: checks its arguments and that it runs on a terminal,
// then runs the screens on the real terminal and exits with their status.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "shell/program.h"
#include "terminal/ncurses_terminal.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      std::puts("Usage: tarvo   (no options; run it in the folder that holds TARVO.DAT and the catalog files)");
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::puts("tarvo: Catalog & Unit Conversion   Version 2.0");
      return 0;
    }
    std::fputs("usage: tarvo [--help | --version]\n", stderr);
    return 2;
  }
  if (!::isatty(0) || !::isatty(1)) {
    std::fputs("tarvo: standard input and standard output must be a terminal\n", stderr);
    return 2;
  }
  std::setlocale(LC_ALL, "");
  return tarvo::run_in_terminal(tarvo::run_program);
}
