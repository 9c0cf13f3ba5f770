// The checks of the fast number code; see number_check.h.

#include "tools/number_check.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/failure.h"
#include "console/internal/number_kernel.h"
#include "console/internal/number_reading.h"
#include "console/internal/number_tables.h"
#include "console/number_text.h"
#include "console/parse_number.h"
#include "console/single.h"

namespace tarvo::check {

namespace {

// ---- The reference recipe, one step after another, the text byte by byte ----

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

std::string reference_number_text(Single v) {
  char text[24];
  int length = 0;
  text[length++] = v.is_negative() ? '-' : ' ';
  if (v.is_zero()) {
    text[length++] = '0';
    return std::string(text, length);
  }
  const ShownDigits shown = shown_digits(v);
  char digits[8] = {};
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

// ---- Singles by pattern ----

bool is_single_pattern(std::uint64_t pattern) {
  return pattern < kPatternCount && ((pattern >> 23) & 0xFF) != 0xFF;
}

Single single_of_pattern(std::uint64_t pattern) {
  const std::uint64_t sign = (pattern >> 31) & 1;
  const std::uint64_t power = ((pattern >> 23) & 0xFF) + kSinglePowerOfTwoMin;  // p, as unsigned arithmetic
  const std::uint64_t bits = sign << 63 | (power + 1023) << 52 | (pattern & 0x7FFFFF) << 29;
  return SingleBits::make(copy_bits<double>(bits));
}

namespace {

std::string describe(Single v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g (%a)", v.to_double(), v.to_double());
  return text;
}

}  // namespace

bool check_number_text(Single v, std::vector<Mismatch>& mismatches) {
  const std::string expected = reference_number_text(v);
  const std::string text = number_text(v);
  // The buffer forms, with something in the way before and after.
  char buffer[kNumberTextMax + 2];
  buffer[0] = '<';
  buffer[kNumberTextMax + 1] = '>';
  const std::string written(buffer + 1, write_number_text(buffer + 1, v));
  const bool fence = buffer[0] == '<' && buffer[kNumberTextMax + 1] == '>';
  const std::string bare(buffer + 1, write_number_text(buffer + 1, v, SignForm::minus_only));
  std::string appended = "x";
  append_number_text(appended, v, SignForm::minus_only);
  const std::string expected_bare = expected[0] == ' ' ? expected.substr(1) : expected;
  if (text == expected && written == expected && fence && bare == expected_bare &&
      appended == "x" + expected_bare) {
    return true;
  }
  mismatches.push_back({describe(v) + ": number_text \"" + text + "\", write_number_text \"" + written +
                        "\", minus only \"" + bare + "\", appended \"" + appended + "\"" +
                        (fence ? "" : ", wrote outside its room") + "; the recipe gives \"" + expected +
                        "\""});
  return false;
}

std::uint64_t check_number_texts(std::uint64_t first, std::uint64_t last, std::uint64_t stride,
                                 std::vector<Mismatch>& mismatches, std::size_t keep) {
  std::uint64_t checked = 0;
  for (std::uint64_t pattern = first; pattern < last; pattern += stride) {
    if (!is_single_pattern(pattern)) continue;
    ++checked;
    const Single v = single_of_pattern(pattern);
    // Every single through number_text and write_number_text; the other
    // forms (the same code after the sign) on every 64th, and wherever
    // anything differs.
    const std::string expected = reference_number_text(v);
    char buffer[kNumberTextMax];
    const std::string_view written(buffer, static_cast<std::size_t>(write_number_text(buffer, v) - buffer));
    if (written == expected && number_text(v) == expected && pattern % 64 != 0) continue;
    std::vector<Mismatch> found;
    if (!check_number_text(v, found) && mismatches.size() < keep) mismatches.push_back(found.front());
  }
  return checked;
}

std::vector<Single> edge_singles() {
  std::vector<Single> singles;
  for (std::uint64_t sign = 0; sign < 2; ++sign) {
    for (std::uint64_t power = 0; power < 255; ++power) {
      for (std::uint64_t low : {0u, 1u, 2u, 0x400000u, 0x7FFFFDu, 0x7FFFFEu, 0x7FFFFFu}) {
        singles.push_back(single_of_pattern(sign << 31 | power << 23 | low));
      }
    }
    // Around each power of ten from 1E-38 to 1E+38 and around the values that
    // round up to one (9.9999995 and 9.99999995 times a power of ten).
    for (int j = -39; j <= 38; ++j) {
      for (double factor : {1.0, 0.99999995, 0.999999995, 0.99999985}) {
        const double x = std::pow(10.0, j) * factor;
        if (!(x > 3e-39 && x < 1.7e38)) continue;
        const std::uint64_t bits = copy_bits<std::uint64_t>(Single::from_double(x).to_double());
        for (int step = -40; step <= 40; ++step) {
          const std::uint64_t stepped = bits + static_cast<std::uint64_t>(step) * (std::uint64_t{1} << 29);
          const double y = copy_bits<double>(stepped | sign << 63);
          if (std::fabs(y) > 2.9e-39 && std::fabs(y) < 1.71e38) singles.push_back(Single::from_double(y));
        }
      }
    }
  }
  return singles;
}

// ---- Random texts of the amount prompt ----

namespace {

std::uint64_t below(std::mt19937_64& random, std::uint64_t n) { return random() % n; }

bool chance(std::mt19937_64& random, unsigned in) { return below(random, in) == 0; }

char pick(std::mt19937_64& random, std::string_view from) {
  return from[static_cast<std::size_t>(below(random, from.size()))];
}

void add_digits(std::string& s, std::mt19937_64& random, std::uint64_t count,
                std::string_view from = "0123456789") {
  for (std::uint64_t i = 0; i < count; ++i) s += pick(random, from);
}

// A blank now and then, as a user types them anywhere.
void maybe_blank(std::string& s, std::mt19937_64& random, unsigned in) {
  if (chance(random, in)) s += pick(random, " \t\n");
}

// A number of digits with the point at a random place: mostly up to 9 digits,
// often 16 to 20 (the common shape ends at 18), now and then 30 or more.
std::string mantissa(std::mt19937_64& random, bool blanks) {
  std::uint64_t count = below(random, 10);
  if (chance(random, 4)) count = 15 + below(random, 6);
  if (chance(random, 20)) count = 25 + below(random, 20);
  std::string digits;
  if (chance(random, 6)) digits.append(below(random, 5), '0');
  add_digits(digits, random, count);
  if (chance(random, 3)) return digits;
  std::string s;
  const std::size_t point = static_cast<std::size_t>(below(random, digits.size() + 1));
  for (std::size_t i = 0; i <= digits.size(); ++i) {
    if (i == point) s += '.';
    if (i < digits.size()) s += digits[i];
    if (blanks) maybe_blank(s, random, 12);
  }
  if (chance(random, 30)) s += '.';  // a second point
  return s;
}

// digits with a point after the first `before` of them.
std::string with_point(const std::string& digits, std::size_t before) {
  std::string s = digits.substr(0, before);
  s += '.';
  s.append(digits, before);
  return s;
}

// A text near the midpoint of two neighbouring singles: (2M + 1) * 2^-j
// written out exactly has j decimals, (2M + 1) * 5^j digits; a few units
// more or less put it just beside the midpoint, where rounding the exact
// value to 53 bits and to 56 bits can part.
std::string near_midpoint(std::mt19937_64& random) {
  const std::uint64_t odd = (std::uint64_t{1} << 24) | (random() & 0xFFFFFF) | 1;  // 2M + 1, 25 bits
  const int j = static_cast<int>(below(random, 16));
  std::uint64_t digits = odd;
  for (int i = 0; i < j; ++i) digits *= 5;
  digits += below(random, 7) - 3;
  std::string whole = std::to_string(digits);
  if (whole.size() <= static_cast<std::size_t>(j)) {
    std::string padded(static_cast<std::size_t>(j) + 1 - whole.size(), '0');
    padded += whole;
    whole = padded;
  }
  // The same value with the point anywhere and an exponent making up for it.
  const int shift = chance(random, 3) ? static_cast<int>(below(random, 5)) : j;
  if (whole.size() <= static_cast<std::size_t>(shift)) return whole;
  std::string s = with_point(whole, whole.size() - static_cast<std::size_t>(shift));
  if (shift != j) {
    s += 'E';
    s += std::to_string(shift - j);
  }
  return s;
}

std::string radix_number(std::mt19937_64& random) {
  std::string s = "&";
  const auto kind = below(random, 3);
  if (kind == 0) s += pick(random, "Hh");
  if (kind == 1) s += pick(random, "Oo");
  maybe_blank(s, random, 8);
  const std::uint64_t count = chance(random, 5) ? 5 + below(random, 4) : below(random, 5);
  add_digits(s, random, count, kind == 0 ? "0123456789abcdefABCDEF" : "01234567");
  return s;
}

std::string exponent(std::mt19937_64& random, bool blanks) {
  std::string s(1, pick(random, "EeDd"));
  if (blanks) maybe_blank(s, random, 6);
  if (chance(random, 2)) s += pick(random, "+-");
  if (blanks) maybe_blank(s, random, 8);
  std::uint64_t count = below(random, 4);
  if (chance(random, 4)) count = 4 + below(random, 3);  // the common shape ends at 4
  if (chance(random, 30)) count = 8 + below(random, 8);
  if (count > 0 && chance(random, 3)) {
    s += '0';
    --count;
  }
  add_digits(s, random, count);
  return s;
}

}  // namespace

std::string random_amount_text(std::mt19937_64& random) {
  if (chance(random, 20)) {
    // Plain noise over the characters numbers are made of.
    std::string s;
    add_digits(s, random, below(random, 24), "0123456789.+-eEdD%!#&HhOo ,\t/x");
    return s;
  }
  const bool blanks = chance(random, 4);
  std::string s;
  if (blanks) maybe_blank(s, random, 2);
  if (chance(random, 12)) {
    s += radix_number(random);
  } else {
    const auto sign = below(random, 10);
    if (sign < 2) s += '-';
    if (sign == 2) s += '+';
    if (sign == 3) s += chance(random, 2) ? "+-" : "--";
    if (blanks) maybe_blank(s, random, 4);
    s += chance(random, 8) ? near_midpoint(random) : mantissa(random, blanks);
    if (blanks) maybe_blank(s, random, 4);
    const auto tail = below(random, 10);
    if (tail < 4) s += exponent(random, blanks);
    if (tail == 4) s += pick(random, "%!#");
  }
  if (chance(random, 6)) {
    // Something after the number.
    std::string after;
    add_digits(after, random, 1 + below(random, 5), "abcxyzEeDd.,/ %!#&+-0123456789");
    s += after;
  } else if (blanks) {
    maybe_blank(s, random, 2);
  }
  return s;
}

// ---- The readers side by side ----

namespace {

std::string shown(const Outcome& o) {
  if (!o.value) return "failure " + std::to_string(static_cast<int>(o.code));
  return describe(*o.value);
}

std::string shown(const DecimalReading& r) {
  char text[200];
  std::snprintf(
      text, sizeof text,
      "{negative %d, any_digit %d, more %d, digits %llu, power %lld, is_whole %d, whole %d, end %zu}",
      r.negative, r.any_digit, r.more, static_cast<unsigned long long>(r.digits), r.power, r.is_whole,
      r.whole, r.end);
  return text;
}

}  // namespace

ReadingCounts& reading_counts() {
  thread_local ReadingCounts counts;
  return counts;
}

bool check_reading(std::string_view text, std::vector<Mismatch>& mismatches) {
  ReadingCounts& counts = reading_counts();
  ++counts.texts;
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  std::optional<DecimalReading> full;
  Outcome full_failure;
  try {
    full = read_number_in_full(text);
  } catch (const Failure& failure) {
    full_failure.code = failure.code;
  }
  DecimalReading common;
  if (read_common_number(text, common)) {
    ++counts.common_shape;
    if (!full || !(common == *full)) {
      mismatches.push_back({quoted + ": the one-pass reading " + shown(common) + ", the full reading " +
                            (full ? shown(*full) : shown(full_failure))});
      return false;
    }
  }
  // number_extent raises what the full reader raises, and otherwise tells
  // where the full reading ended.
  bool extent_same = true;
  try {
    const NumberExtent extent = number_extent(text);
    extent_same = full && extent.length == full->end && extent.has_digits == full->any_digit;
  } catch (const Failure& failure) {
    extent_same = !full && failure.code == full_failure.code;
  }
  const Outcome typed = outcome_of([&] { return parse_number(text); });
  const Outcome stored = outcome_of([&] { return parse_stored_number(text); });
  if (!full) {
    const bool same = extent_same && typed == full_failure && stored == full_failure;
    if (!same)
      mismatches.push_back({quoted + ": the full reader fails, but parse_number gives " + shown(typed)});
    return same;
  }
  const Outcome full_typed = outcome_of([&] { return typed_amount(*full); });
  const Outcome full_stored = outcome_of([&] { return stored_number(*full); });
  if (!extent_same || !(typed == full_typed) || !(stored == full_stored)) {
    mismatches.push_back({quoted + ": parse_number " + shown(typed) + " (from the full reading " +
                          shown(full_typed) + "), parse_stored_number " + shown(stored) + " (" +
                          shown(full_stored) + ")" + (extent_same ? "" : ", number_extent differs")});
    return false;
  }
  if (reaches_scaling(*full)) {
    Single fast;
    if (!typed_amount_in_host_double(*full, fast)) {
      if (within_host_double_scaling(*full)) ++counts.near_midpoint;
    } else {
      ++counts.host_double;
      const Outcome rules = outcome_of([&] { return typed_amount_in_double56(*full); });
      if (!(Outcome{fast} == rules)) {
        mismatches.push_back({quoted + ": scaled in host double " + describe(fast) +
                              ", in the 56-bit double " + shown(rules)});
        return false;
      }
    }
  }
  return true;
}

// ---- The four operations ----

namespace {

// The index's own random bits (splitmix64's finaliser): the same pair
// whatever the stride or thread.
std::uint64_t mixed(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EB;
  return x ^ (x >> 31);
}

// A single from its sign, power p (-128 to 126) and 24-bit significand
// (2^23 to 2^24 - 1); zero when the significand is 0.
Single single_of(bool negative, int power, std::uint32_t significand) {
  if (significand == 0) return Single();
  const auto pattern = static_cast<std::uint64_t>(negative) << 31 |
                       static_cast<std::uint64_t>(power - kSinglePowerOfTwoMin) << 23 |
                       (significand & 0x7FFFFF);
  return single_of_pattern(pattern);
}

constexpr std::uint32_t kEdgeSignificands[8] = {0,        0x800000, 0x800001, 0x800002,
                                                0xAAAAAA, 0xFFFFFD, 0xFFFFFE, 0xFFFFFF};
constexpr std::uint64_t kEdgeEnd = 64;
constexpr std::uint64_t kProductTiesEnd = kEdgeEnd + 4096;
constexpr std::uint64_t kSumTiesEnd = kProductTiesEnd + 4096;
constexpr std::uint64_t kNearEqualEnd = kSumTiesEnd + 1024;
static_assert(kNearEqualEnd < kPairsPerPowers);

enum class Operation { sum, difference, product, quotient };
constexpr Operation kOperations[] = {Operation::sum, Operation::difference, Operation::product,
                                     Operation::quotient};

constexpr char symbol(Operation op) {
  switch (op) {
    case Operation::sum:
      return '+';
    case Operation::difference:
      return '-';
    case Operation::product:
      return '*';
    case Operation::quotient:
      break;
  }
  return '/';
}

// The operation on two values of one type: in host double, as the operators
// compute it before rounding, or on singles, as the operators give it.
template <typename Value>
Value apply(Operation op, Value a, Value b) {
  switch (op) {
    case Operation::sum:
      return a + b;
    case Operation::difference:
      return a - b;
    case Operation::product:
      return a * b;
    case Operation::quotient:
      break;
  }
  return a / b;
}

double host_result(Operation op, double a, double b) { return apply(op, a, b); }

// Equal to the last bit (a minus zero would compare equal to zero).
bool same_bits(const Outcome& x, const Outcome& y) {
  if (x.value.has_value() != y.value.has_value()) return false;
  if (!x.value) return x.code == y.code;
  return copy_bits<std::uint64_t>(x.value->to_double()) == copy_bits<std::uint64_t>(y.value->to_double());
}

std::string described(Operation op, Single a, Single b) {
  return describe(a) + " " + symbol(op) + " " + describe(b);
}

}  // namespace

OperationCounts& OperationCounts::operator+=(const OperationCounts& other) {
  operations += other.operations;
  in_hardware += other.in_hardware;
  hardware_ties += other.hardware_ties;
  below_normal += other.below_normal;
  overflow += other.overflow;
  division_by_zero += other.division_by_zero;
  operators_called += other.operators_called;
  return *this;
}

OperandPair operand_pair(std::uint64_t index) {
  const std::uint64_t powers = index / kPairsPerPowers % (kPowerCount * kPowerCount);
  const std::uint64_t j = index % kPairsPerPowers;
  const int pa = kSinglePowerOfTwoMin + static_cast<int>(powers / kPowerCount);
  const int pb = kSinglePowerOfTwoMin + static_cast<int>(powers % kPowerCount);
  const std::uint64_t random = mixed(index);
  const bool na = (random >> 63) != 0, nb = ((random >> 62) & 1) != 0;
  auto significand = [](std::uint64_t bits) {
    return static_cast<std::uint32_t>(0x800000 | (bits & 0x7FFFFF));
  };
  std::uint32_t ma = significand(random);
  std::uint32_t mb = significand(random >> 23);
  if (j < kEdgeEnd) {
    ma = kEdgeSignificands[j / 8];
    mb = kEdgeSignificands[j % 8];
  } else if (j < kProductTiesEnd) {
    // x (13 bits) * y (12 bits), both odd: 24 or 25 bits, odd; with 25 it
    // lies halfway between two singles.
    const auto x = static_cast<std::uint32_t>(0x1001 | (random & 0xFFE));
    const auto y = static_cast<std::uint32_t>(0x801 | ((random >> 12) & 0x7FE));
    ma = x << 11;
    mb = y << 12;
    if (((random >> 24) & 1) != 0) std::swap(ma, mb);
  } else if (j < kSumTiesEnd) {
    // The bits of the smaller operand below the larger one's last place:
    // 100...0, halfway (unless the sum carries into a new power).
    const int shift = pa - pb;
    if (shift >= 1 && shift <= 24) mb = (mb & ~((1u << shift) - 1)) | 1u << (shift - 1);
    if (shift <= -1 && shift >= -24) ma = (ma & ~((1u << -shift) - 1)) | 1u << (-shift - 1);
  } else if (j < kNearEqualEnd) {
    // b within 2^k units of a's last place from a, at a's power (or the
    // next one down or up, where the move crosses one).
    const Single a = single_of(na, pa, ma);
    const int k = static_cast<int>((random >> 24) % 24);
    const std::uint64_t move = ((random >> 29) & ((std::uint64_t{1} << k) - 1)) + 1;
    const std::uint64_t magnitude =
        static_cast<std::uint64_t>(pa - kSinglePowerOfTwoMin) << 23 | (ma & 0x7FFFFF);
    const std::uint64_t moved = ((random >> 55) & 1) != 0 ? magnitude + move : magnitude - move;
    const std::uint64_t pattern = static_cast<std::uint64_t>(nb) << 31 | (moved & 0x7FFFFFFF);
    if (moved < magnitude + (std::uint64_t{1} << 24) && is_single_pattern(pattern)) {
      return {a, single_of_pattern(pattern)};
    }
  }
  return {single_of(na, pa, ma), single_of(nb, pb, mb)};
}

std::uint64_t check_operations(std::uint64_t first, std::uint64_t last, std::uint64_t stride,
                               OperationCounts& counts, std::vector<Mismatch>& mismatches, std::size_t keep) {
  std::uint64_t checked = 0;
  std::uint64_t failures = 0;
  for (std::uint64_t index = first; index < last; index += stride) {
    ++checked;
    const OperandPair pair = operand_pair(index);
    const Single a = pair.a, b = pair.b;
    for (const Operation op : kOperations) {
      ++counts.operations;
      Outcome expected;
      double x = 0;
      if (op == Operation::quotient && b.is_zero()) {
        expected.code = ErrorCode::division_by_zero;
        ++counts.division_by_zero;
      } else {
        x = host_result(op, a.to_double(), b.to_double());
        expected.value = try_round_double_to_single(x);
        if (!expected.value) {
          expected.code = ErrorCode::overflow;
          ++counts.overflow;
        }
        if (x != 0 && std::fabs(x) < 0x1p-126) ++counts.below_normal;
        Single fast;
        if (round_in_hardware(x, fast)) {
          ++counts.in_hardware;
          if ((copy_bits<std::uint64_t>(x) & 0x1FFFFFFF) == 0x10000000) ++counts.hardware_ties;
          if (!same_bits(Outcome{fast}, expected) || fast.is_zero()) {
            if (mismatches.size() < keep) {
              mismatches.push_back({described(op, a, b) + ": rounded by the host " + describe(fast) +
                                    ", by the kernel " + shown(expected)});
            }
            continue;
          }
        }
      }
      // The operator itself: every value, every 64th failure.
      if (!expected.value && failures++ % 64 != 0) continue;
      ++counts.operators_called;
      const Outcome actual = outcome_of([&] { return apply(op, a, b); });
      if (!same_bits(actual, expected) && mismatches.size() < keep) {
        mismatches.push_back({described(op, a, b) + ": the operator gives " + shown(actual) +
                              ", the kernel " + shown(expected)});
      }
    }
  }
  return checked;
}

}  // namespace tarvo::check
