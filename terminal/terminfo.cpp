// Reads the terminal's description through ncurses' terminfo library alone
// (no curses screen is ever made).
#include "terminal/terminfo.h"

#include <curses.h>
// Last: <term.h> defines a macro for the long name of every capability.
#include <term.h>

namespace tarvo {

namespace {

// A string capability of the description that is loaded, or "".
std::string string_cap(const char* name) {
  const char* s = ::tigetstr(const_cast<char*>(name));
  // (char*)-1 is what tigetstr gives for a name that is not a string capability.
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};  // NOLINT(performance-no-int-to-ptr)
  return s;
}

bool flag_cap(const char* name) { return ::tigetflag(const_cast<char*>(name)) > 0; }

int number_cap(const char* name) {
  const int n = ::tigetnum(const_cast<char*>(name));
  return n >= 0 ? n : -1;
}

// RGB and Tc come as flags, numbers or strings, as the description's author chose.
bool direct_colour_cap(const char* name) {
  return flag_cap(name) || number_cap(name) > 0 || !string_cap(name).empty();
}

}  // namespace

std::optional<TerminfoEntry> read_terminfo(const char* term, int fd) {
  int status = 0;
  if (::setupterm(term, fd, &status) != OK) return std::nullopt;
  TerminfoEntry e;
  e.cup = string_cap("cup");
  e.cuf = string_cap("cuf");
  e.cuf1 = string_cap("cuf1");
  e.cuu = string_cap("cuu");
  e.clear = string_cap("clear");
  e.sgr0 = string_cap("sgr0");
  e.bold = string_cap("bold");
  e.blink = string_cap("blink");
  e.rev = string_cap("rev");
  e.setaf = string_cap("setaf");
  e.setab = string_cap("setab");
  e.acsc = string_cap("acsc");
  e.smacs = string_cap("smacs");
  e.rmacs = string_cap("rmacs");
  e.enacs = string_cap("enacs");
  e.civis = string_cap("civis");
  e.cnorm = string_cap("cnorm");
  e.cvvis = string_cap("cvvis");
  e.ss = string_cap("Ss");
  e.se = string_cap("Se");
  e.smcup = string_cap("smcup");
  e.rmcup = string_cap("rmcup");
  e.csr = string_cap("csr");
  e.rmir = string_cap("rmir");
  e.smam = string_cap("smam");
  e.rmkx = string_cap("rmkx");
  e.bel = string_cap("bel");
  e.flash = string_cap("flash");
  e.colors = number_cap("colors");
  e.rows = number_cap("lines");
  e.cols = number_cap("cols");
  e.am = flag_cap("am");
  e.xenl = flag_cap("xenl");
  e.rgb = direct_colour_cap("RGB") || direct_colour_cap("Tc");
  // Everything needed is copied out: the description itself is let go.
  ::del_curterm(cur_term);
  return e;
}

std::string without_padding(std::string_view capability) {
  std::string out;
  out.reserve(capability.size());
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
      const std::size_t end = capability.find('>', i + 2);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += capability[i];
  }
  return out;
}

std::string terminfo_expand(std::string_view capability, int p1, int p2) {
  if (capability.empty()) return {};
  const std::string text(capability);
  const char* s = ::tiparm(text.c_str(), p1, p2);
  return s != nullptr ? without_padding(s) : std::string();
}

}  // namespace tarvo
