// The number format: at most seven significant digits, found by a fixed
// integer recipe from the 24-bit significand, then written in plain or
// exponent form after a sign position.

#include "console/number_text.h"

#include <cstdint>
#include <string>

#include "console/number_kernel.h"
#include "console/number_tables.h"
#include "console/single.h"

namespace tarvo {

namespace {

// Up to seven significant digits D and the power of ten e of the last one:
// the value shown is D * 10^e.
struct ShownDigits {
  std::uint32_t digits;
  int power;
};

// The digit recipe. |v| = M * 2^(p - 23); k is the smallest whole number with
// 2^p * 10^k >= 2^24, and Q (56 bits) and q = floor(log2 10^k) describe 10^k.
// The product of M with the top 32 bits of Q is formed in two parts, the
// first with its discarded low bits folded into the lowest bit, then scaled
// so that N = |v| * 10^k (8 or 9 digits, rounded to nearest, ties to even).
// N is cut to seven digits, rounded by the eighth digit alone.
ShownDigits shown_digits(Single v) {
  const SingleParts parts = split_single(v);
  const std::uint64_t m = parts.significand;
  const int p = parts.power;
  // The table holds small signed numbers, not characters.
  const int k = kDigitScale[p - kSinglePowerOfTwoMin];  // NOLINT(bugprone-signed-char-misuse)
  const PowerOfTen56& ten = power_of_ten_56(k);

  const std::uint64_t top = ten.significand >> 24;  // T: 32 bits
  const std::uint64_t a = top >> 8;                 // A: 24 bits
  const std::uint64_t t = top & 0xFF;
  std::uint64_t r = (a * m) >> 16;
  if ((((a & 0xFFFF) * (m & 0xFFFF)) & 0xFFFF) != 0) r |= 1;
  r += (t * (m >> 16)) >> 8;

  const int c = p + ten.exponent - 22;  // 0 to 7
  const std::uint64_t scaled = r << c;
  std::uint64_t n = scaled >> 8;
  const std::uint64_t rest = scaled & 0xFF;
  if (rest > 128 || (rest == 128 && (n & 1) != 0)) ++n;

  // The last digit of N stands for 10^-k.
  std::uint32_t digits;
  int power;
  std::uint32_t eighth;
  if (n >= 100000000) {
    digits = static_cast<std::uint32_t>(n / 100);
    eighth = static_cast<std::uint32_t>(n / 10 % 10);
    power = 2 - k;
  } else {
    digits = static_cast<std::uint32_t>(n / 10);
    eighth = static_cast<std::uint32_t>(n % 10);
    power = 1 - k;
  }
  if (eighth >= 5 && ++digits == 10000000) {
    digits = 1000000;
    ++power;
  }
  while (digits % 10 == 0) {
    digits /= 10;
    ++power;
  }
  return {digits, power};
}

// Writes the decimal digits of d (1 to 7 of them) at out; returns their count.
int write_digits(char* out, std::uint32_t d) {
  char reversed[8];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + d % 10);
    d /= 10;
  } while (d != 0);
  for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
  return count;
}

}  // namespace

std::string number_text(Single v) {
  char text[24];
  int length = 0;
  text[length++] = v.is_negative() ? '-' : ' ';
  if (v.is_zero()) {
    text[length++] = '0';
    return std::string(text, length);
  }
  const ShownDigits shown = shown_digits(v);
  char digits[8];
  const int n = write_digits(digits, shown.digits);
  const int e = shown.power;
  const int point = e + n;  // digits before the decimal point

  if (e < -7 || point > 7) {
    // Exponent form: d.ddddddE+xx
    text[length++] = digits[0];
    if (n > 1) {
      text[length++] = '.';
      for (int i = 1; i < n; ++i) text[length++] = digits[i];
    }
    int exponent = point - 1;
    text[length++] = 'E';
    text[length++] = exponent < 0 ? '-' : '+';
    if (exponent < 0) exponent = -exponent;
    text[length++] = static_cast<char>('0' + exponent / 10);
    text[length++] = static_cast<char>('0' + exponent % 10);
  } else if (point <= 0) {
    // Below 1: a point, zeros, then the digits.
    text[length++] = '.';
    for (int i = 0; i < -point; ++i) text[length++] = '0';
    for (int i = 0; i < n; ++i) text[length++] = digits[i];
  } else if (point >= n) {
    // A whole number: the digits and e zeros.
    for (int i = 0; i < n; ++i) text[length++] = digits[i];
    for (int i = 0; i < e; ++i) text[length++] = '0';
  } else {
    for (int i = 0; i < point; ++i) text[length++] = digits[i];
    text[length++] = '.';
    for (int i = point; i < n; ++i) text[length++] = digits[i];
  }
  return std::string(text, length);
}

}  // namespace tarvo
