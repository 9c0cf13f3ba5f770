#pragma once
// The steady clock, in seconds, that every time of the terminal is on.

#include <chrono>

namespace tarvo {

inline double terminal_clock() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tarvo
