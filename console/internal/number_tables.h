#pragma once
// Constant tables of the numbers library: the 56-bit significands of the
// powers of ten used by the number format and by number reading, and the
// powers of ten rounded to single precision used for stored number texts.

#include <array>
#include <cstdint>

namespace tarvo {

// 10^k as a 56-bit significand and binary exponent: 10^k is about
// significand * 2^(exponent - 55), with significand = 10^k * 2^(55 - exponent)
// rounded to nearest, ties to even, and exponent = floor(log2 10^k).
struct PowerOfTen56 {
  std::uint64_t significand;  // 2^55 to 2^56 - 1
  int exponent;               // floor(log2 10^k)
};

// The smallest and largest k of the 56-bit power table.
inline constexpr int kPowerOfTenMin = -30;
inline constexpr int kPowerOfTenMax = 55;

// The 56-bit significands of 10^-30 to 10^55, indexed by k - kPowerOfTenMin.
extern const std::array<PowerOfTen56, kPowerOfTenMax - kPowerOfTenMin + 1> kPowersOfTen56;

// 10^k rounded to 56 bits, for kPowerOfTenMin <= k <= kPowerOfTenMax.
inline const PowerOfTen56& power_of_ten_56(int k) { return kPowersOfTen56[k - kPowerOfTenMin]; }

// The largest power of ten whose nearest single is held: 10^38.
inline constexpr int kSinglePowerMax = 38;

// 10^0 to 10^38, each the nearest single-precision value (ties to even), as
// the exact host double of that single. 10^0 to 10^10 are exact.
extern const std::array<double, kSinglePowerMax + 1> kSinglePowersOfTen;

// The largest power of ten that a host double holds exactly: 10^22
// (5^22 < 2^53).
inline constexpr int kExactDoublePowerMax = 22;

// 10^0 to 10^22 as host doubles, each exact.
inline constexpr std::array<double, kExactDoublePowerMax + 1> kExactDoublePowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The range of p = floor(log2 |v|) over non-zero singles.
inline constexpr int kSinglePowerOfTwoMin = -128;
inline constexpr int kSinglePowerOfTwoMax = 126;

// For the number format: the smallest k with 2^p * 10^k >= 2^24, for
// p = floor(log2 |v|) from -128 to 126, indexed by p + 128.
extern const std::array<std::int8_t, kSinglePowerOfTwoMax - kSinglePowerOfTwoMin + 1> kDigitScale;

// What the number format needs of one binary power p = floor(log2 |v|), in
// one lookup: the top 32 bits T = floor(Q / 2^24) of the 56-bit significand
// Q of 10^k (k from kDigitScale), the shift c = p + floor(log2 10^k) - 22
// (0 to 7) and k itself.
struct DigitStep {
  std::uint32_t top;
  std::uint8_t shift;
  std::int8_t scale;
};

// The steps of p from -128 to 126, indexed by p + 128.
extern const std::array<DigitStep, kSinglePowerOfTwoMax - kSinglePowerOfTwoMin + 1> kDigitSteps;

}  // namespace tarvo
