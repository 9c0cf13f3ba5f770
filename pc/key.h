#pragma once
// A key of the PC keyboard as every front end delivers it and every screen
// compares it.

#include <cstdint>

namespace tarvo {

// A key as the PC keyboard delivers it: an ordinary key is a character code
// 1-255; an extended key (arrows, function keys, ...) is a scan code.
struct Key {
  bool extended = false;
  std::uint8_t code = 0;
  bool operator==(const Key&) const = default;
};

// Ordinary and extended keys by name, as the screens compare them.
namespace keys {
inline constexpr Key ordinary(std::uint8_t c) { return Key{false, c}; }
inline constexpr Key extended(std::uint8_t s) { return Key{true, s}; }
inline constexpr Key enter{false, 13};
inline constexpr Key escape{false, 27};
inline constexpr Key backspace{false, 8};
inline constexpr Key tab{false, 9};
inline constexpr Key ctrl_c{false, 3};
inline constexpr Key up{true, 72};
inline constexpr Key down{true, 80};
inline constexpr Key left{true, 75};
inline constexpr Key right{true, 77};
inline constexpr Key home{true, 71};
inline constexpr Key end{true, 79};
inline constexpr Key ins{true, 82};
inline constexpr Key del{true, 83};
inline constexpr Key ctrl_left{true, 115};
inline constexpr Key ctrl_right{true, 116};
inline constexpr Key ctrl_end{true, 117};
inline constexpr Key ctrl_home{true, 119};
inline constexpr Key ctrl_page_down{true, 118};
inline constexpr Key page_up{true, 73};
inline constexpr Key page_down{true, 81};
inline constexpr Key f1{true, 59};      // F1-F10 are scan codes 59-68
inline constexpr Key unknown{true, 0};  // a key nothing uses (Alt+letter, F11, ...)
}  // namespace keys

}  // namespace tarvo
