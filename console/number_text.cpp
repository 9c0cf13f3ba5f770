// The number format: at most seven significant digits, found by a fixed
// integer recipe from the 24-bit significand, then written in plain or
// exponent form after a sign position.
//
// The text is built in registers and stored straight into the caller's
// buffer: the seven digits as one 64-bit word of characters (the first digit
// in the lowest byte), the plain form or the mantissa of the exponent form
// as one word, the exponent as a 32-bit word. Nothing depends on a branch
// but the zero and a carry out of 9999999, so that values of any mix of
// forms take the same time.

#include "console/number_text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/single.h"
#include "internal/number_kernel.h"
#include "internal/number_tables.h"

namespace tarvo {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the text is built in words whose lowest byte comes first");

// "00", "01", ... "99": the characters of every two-digit number.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The two characters of n (0 to 99) as the low 16 bits of a word.
std::uint64_t digit_pair(std::uint64_t n) {
  std::uint16_t pair;
  std::memcpy(&pair, &kDigitPairs[static_cast<std::size_t>(2 * n)], sizeof pair);
  return pair;
}

constexpr std::uint64_t kZeroCharacters = 0x3030303030303030;  // "00000000"

// The bytes below bit `bits` of a word (bits 0 to 56).
constexpr std::uint64_t low_bits(unsigned bits) { return (std::uint64_t{1} << bits) - 1; }

// The seven digits of the recipe, trailing zeros included.
struct SevenDigits {
  std::uint64_t characters;  // bytes 0 to 6: the digits, first digit first; byte 7 is 0
  int point;                 // where the decimal point falls: the value is .ddddddd * 10^point
};

// The digit recipe. |v| = M * 2^(p - 23); k is the smallest whole number with
// 2^p * 10^k >= 2^24, and T (the top 32 bits of the 56-bit 10^k) and the
// shift c come with k from one table entry for p. The product of M with T is
// formed in two parts, the first with its discarded low bits folded into the
// lowest bit, then scaled so that N = |v| * 10^k (8 or 9 digits, rounded to
// nearest, ties to even; its last digit stands for 10^-k). N is cut to seven
// digits, rounded by the eighth digit alone.
SevenDigits seven_digits(std::uint64_t bits) {
  const std::uint64_t m = ((bits >> 29) & 0x7FFFFF) | 0x800000;
  const int p = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  const DigitStep& step = kDigitSteps[p - kSinglePowerOfTwoMin];
  const std::uint64_t a = step.top >> 8;  // A: 24 bits
  const std::uint64_t t = step.top & 0xFF;

  // The lowest 16 bits of A * M are those of (A mod 2^16) * (M mod 2^16), so
  // the one product gives R1 and tells whether its discarded bits are 0.
  const std::uint64_t am = a * m;
  std::uint64_t r = (am >> 16) | static_cast<std::uint64_t>((am & 0xFFFF) != 0);
  r += (t * (m >> 16)) >> 8;

  // V, then N = V / 256 rounded to nearest, ties to even: adding 127, and one
  // more when N would be odd, carries into N exactly when the rest is above
  // 128, or is 128 and N is odd.
  const std::uint64_t scaled = r << step.shift;
  const std::uint64_t n = (scaled + 127 + ((scaled >> 8) & 1)) >> 8;

  // Nine digits, N itself or 10 N for eight, and 50 added: the first seven
  // digits of x are those of N rounded by its eighth digit alone (the
  // ninth never reaches the seventh place). N < 2^25 * 10, so x < 10^9 + 50.
  //
  // The digits of floor(x / 100) are taken two at a time in fixed point: y
  // holds x / 10^7 with 57 bits after the binary point, as x times
  // ceil(2^57 / 10^7) (for eight digits, N times ten times that: the same
  // product). The constant is too large by less than 1 in 2^57 for each unit
  // of x, so y is x / 10^7 plus less than x < 2^30 units of 2^-57 (7.5E-9),
  // an error that the fraction's products by 100, 100 and 10 grow to 7.5E-7,
  // 7.5E-5 and 7.5E-4. The exact values read lie at least 10^-7, 10^-5, 10^-3
  // and 10^-2 below the next whole number (their fractions are the last
  // seven, five, three and two digits of x over that power of ten), so every
  // digit taken is exact.
  constexpr int kFractionBits = 57;
  constexpr std::uint64_t kScale = (std::uint64_t{1} << kFractionBits) / 10000000 + 1;
  constexpr std::uint64_t kFraction = low_bits(kFractionBits);
  const bool nine_digits = n >= 100000000;
  std::uint64_t y = n * (nine_digits ? kScale : 10 * kScale) + 50 * kScale;  // x * kScale < 2^64
  const int point = (nine_digits ? 9 : 8) - step.scale;
  if (y >= 1000000000 * kScale) [[unlikely]] {
    // x >= 10^9: a carry out of 9999999 gives 1000000, one power up.
    return {0x30303030303031, point + 1};
  }
  const std::uint64_t first = y >> kFractionBits;
  y = (y & kFraction) * 100;
  const std::uint64_t second = y >> kFractionBits;
  y = (y & kFraction) * 100;
  const std::uint64_t third = y >> kFractionBits;
  y = (y & kFraction) * 10;
  const std::uint64_t last = y >> kFractionBits;
  const std::uint64_t characters =
      digit_pair(first) | digit_pair(second) << 16 | digit_pair(third) << 32 | ('0' + last) << 48;
  return {characters, point};
}

// How a text of n significant digits with the point at `point` is laid out.
struct Layout {
  std::uint32_t exponent;  // "E+xx" or "E-xx"
  std::uint8_t before;     // 8 times the characters before the point (1 in exponent form)
  std::uint8_t zeros;      // 8 times the zeros between the point and the digits
  std::uint8_t mantissa;   // the characters before the E (the whole plain text)
  std::uint8_t length;     // the whole text: the mantissa and 4 in exponent form
};

// The points a single's digits can have: .2938736 * 10^-38 to .1701412 * 10^39.
constexpr int kPointMin = -38;
constexpr int kPointMax = 39;
constexpr int kDigitsMax = 7;
constexpr std::size_t kLayoutCount = std::size_t{kPointMax - kPointMin + 1} * 8;

// The layouts by point and digit count, indexed by (point - kPointMin) * 8 + n.
// With e = point - n the power of the last digit: exponent form if e < -7
// or point > 7. Plain form: below 1 a point, -point zeros and the digits; a
// whole number (point >= n) its digits and point - n zeros (the seven digits'
// own trailing zeros); otherwise point digits, a point and the rest.
// Exponent form: the first digit, a point when more follow, E, the sign and
// point - 1 in two digits.
constexpr std::array<Layout, kLayoutCount> kLayouts = [] {
  std::array<Layout, kLayoutCount> layouts{};
  for (int point = kPointMin; point <= kPointMax; ++point) {
    for (int n = 1; n <= kDigitsMax; ++n) {
      Layout& layout = layouts[static_cast<std::size_t>(point - kPointMin) * 8 + static_cast<std::size_t>(n)];
      const bool exponent_form = point - n < -7 || point > 7;
      int before = point > 0 ? point : 0;
      int zeros = point < 0 ? -point : 0;
      if (exponent_form) {
        before = 1;
        zeros = 0;
      }
      const int shown = n + zeros;  // digits and zeros after any point
      layout.before = static_cast<std::uint8_t>(8 * before);
      layout.zeros = static_cast<std::uint8_t>(8 * zeros);
      layout.mantissa = static_cast<std::uint8_t>(before >= shown ? before : shown + 1);
      layout.length = static_cast<std::uint8_t>(layout.mantissa + (exponent_form ? 4 : 0));
      const int x = point - 1;
      const int magnitude = x < 0 ? -x : x;
      layout.exponent = static_cast<std::uint32_t>('E') | static_cast<std::uint32_t>(x < 0 ? '-' : '+') << 8 |
                        static_cast<std::uint32_t>('0' + magnitude / 10) << 16 |
                        static_cast<std::uint32_t>('0' + magnitude % 10) << 24;
    }
  }
  return layouts;
}();

// Writes the magnitude of the non-zero single with these bits at out; returns
// the end. Writes at most 12 bytes.
[[gnu::always_inline]] inline char* write_magnitude(char* out, std::uint64_t bits) {
  const SevenDigits seven = seven_digits(bits);
  // Trailing zero digits are the zero bytes at the top of the digit values
  // (byte 7 is always one of them); the first digit is never 0, so values is
  // never 0 (the builtin's one undefined case).
  const std::uint64_t values = seven.characters - (kZeroCharacters >> 8);
  const unsigned n = 8 - static_cast<unsigned>(__builtin_clzll(values)) / 8;  // significant digits
  const Layout& layout = kLayouts[static_cast<unsigned>(seven.point - kPointMin) * 8 + n];

  // Zeros, then the digits (at most 7 characters; exponent form has no
  // zeros): the digit values shifted up past the zeros, '0' added to every
  // byte. Then the point put in after `before` characters. Beyond the text's
  // end the word holds what it may.
  const std::uint64_t shown = (values << layout.zeros) ^ kZeroCharacters;
  const std::uint64_t low = low_bits(layout.before);
  const std::uint64_t word = (shown & low) | (std::uint64_t{'.'} << layout.before) | ((shown & ~low) << 8);
  std::memcpy(out, &word, sizeof word);
  std::memcpy(out + layout.mantissa, &layout.exponent, sizeof layout.exponent);
  return out + layout.length;
}

// The text of v at out (the sign first when `sign_position` or v < 0). Made
// part of each caller, so that number_text needs no call of its own.
[[gnu::always_inline]] inline char* write_text(char* out, Single v, bool sign_position) {
  const std::uint64_t bits = copy_bits<std::uint64_t>(v.to_double());
  const bool negative = (bits >> 63) != 0;
  *out = negative ? '-' : ' ';
  out += (negative || sign_position) ? 1 : 0;
  if ((bits << 1) == 0) {
    *out = '0';
    return out + 1;
  }
  return write_magnitude(out, bits);
}

}  // namespace

char* write_number_text(char* out, Single v, SignForm form) {
  return write_text(out, v, form == SignForm::position);
}

void append_number_text(std::string& out, Single v, SignForm form) {
  const std::size_t size = out.size();
  out.resize(size + kNumberTextMax);
  char* const start = out.data() + size;
  const char* const end = write_text(start, v, form == SignForm::position);
  out.erase(size + static_cast<std::size_t>(end - start));  // only sets the length
}

std::string number_text(Single v) {
  std::string text(kNumberTextMax, ' ');
  const char* const end = write_text(text.data(), v, true);
  text.erase(static_cast<std::size_t>(end - text.data()));  // only sets the length
  return text;
}

}  // namespace tarvo
