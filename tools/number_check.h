#pragma once
// The checks that hold the fast number code equal to the plain one: the
// number format against its reference (the recipe written out step by step,
// byte by byte, as it was before the text was built in words), the one-pass
// reader and the host-double scaling of typed amounts against the full
// reader and the 56-bit path, and the four operations rounded by the host
// against the rounding kernel. Used by the check_numbers tool (every single,
// many millions of texts, a billion pairs) and by the unit tests (fixed
// strides, a million texts).

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/failure.h"
#include "console/single.h"

namespace tarvo::check {

// The number format by the reference recipe: the text with its sign position.
std::string reference_number_text(Single v);

// Every non-zero single is one pattern below 2^32: bit 31 the sign, bits 30
// to 23 p + 128 (0 to 254; 255 is no single) with p = floor(log2 |v|), bits
// 22 to 0 the significand without its leading 1.
constexpr std::uint64_t kPatternCount = std::uint64_t{1} << 32;
bool is_single_pattern(std::uint64_t pattern);
Single single_of_pattern(std::uint64_t pattern);

// A difference found, for the report.
struct Mismatch {
  std::string what;  // the single or text that differs, and how
};

// Checks number_text, write_number_text (both sign forms) and
// append_number_text on the patterns first, first + stride, ... below last
// against the reference; returns how many singles were checked and adds
// the first differences (up to `keep` in all) to `mismatches`.
std::uint64_t check_number_texts(std::uint64_t first, std::uint64_t last, std::uint64_t stride,
                                 std::vector<Mismatch>& mismatches, std::size_t keep = 10);

// The singles where the format changes: the first and last significands of
// every binary power and those around every power of ten (the seventh digit
// carries, the form switches), both signs.
std::vector<Single> edge_singles();

// Checks one single as check_number_texts does; false, with a mismatch
// added, where it differs.
bool check_number_text(Single v, std::vector<Mismatch>& mismatches);

// A value read, or the failure reading raised: how two readers are compared.
struct Outcome {
  std::optional<Single> value;
  ErrorCode code{};
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <class F>
Outcome outcome_of(F read) {
  try {
    return {read(), {}};
  } catch (const Failure& failure) {
    return {std::nullopt, failure.code};
  }
}

// A text of any form the amount prompt reads, at random: blanks anywhere,
// &H and &O numbers (some too large), signs (some doubled), points (some
// two), type marks, E and D exponents of any length and sign, digit strings
// past 18 digits, texts near the midpoints of singles, garbage after the
// number, and plain noise. About a third have the common shape.
std::string random_amount_text(std::mt19937_64& random);

// Checks the readers on one text: the one-pass reading (where it takes the
// text) and read_number equal the full reading; parse_number,
// parse_stored_number and number_extent equal what the full reading gives
// (the same value or the same failure); the typed amount equals the 56-bit
// path's. False, with a mismatch added, where anything differs.
bool check_reading(std::string_view text, std::vector<Mismatch>& mismatches);

// How many of the texts checked so far (in this thread) the one-pass reader
// took, and how many the host-double scaling settled: to show that the
// random texts reach both.
struct ReadingCounts {
  std::uint64_t texts = 0;
  std::uint64_t common_shape = 0;
  std::uint64_t host_double = 0;
  std::uint64_t near_midpoint = 0;  // within the host-double limits, yet left to the 56-bit path
};
ReadingCounts& reading_counts();

// ---- The four operations: the host's rounding against the kernel ----

// A stratified set of pairs of singles, numbered from 0: a block of
// kPairsPerPowers pairs for every pair of powers of two (p from -128 to 126
// for each operand, so every exponent pair, the ends of the range and the
// results that overflow or fall below the normal range). Each block holds
// the same strata, with signs at random:
//   - the edge significands of a power (the first, second and middle ones,
//     the last three, 1.333...) and zero, each with each;
//   - product ties: a 13-bit and a 12-bit odd number, shifted up, whose
//     product has 25 bits half the time (exactly halfway between singles);
//   - sum and difference ties: the smaller operand's bits below the larger
//     one's last place are 100...0;
//   - near-equal values: b is a moved by up to 2^k units of its last place
//     (k at random up to 23), at a's power, so that differences cancel to
//     any depth, down below 2^-126;
//   - random significands.
// A pair's operands depend on its number alone, so any stride, thread or
// order checks the same pairs.
constexpr std::uint64_t kPowerCount = 255;
constexpr std::uint64_t kPairsPerPowers = 16384;
constexpr std::uint64_t kOperandPairCount = kPowerCount * kPowerCount * kPairsPerPowers;  // 1,065,369,600
struct OperandPair {
  Single a, b;
};
OperandPair operand_pair(std::uint64_t index);

// What the operation check met, to show that the strata reach every path.
struct OperationCounts {
  std::uint64_t operations = 0;        // four a pair
  std::uint64_t in_hardware = 0;       // rounded by the host's conversion to float
  std::uint64_t hardware_ties = 0;     // of those, exactly halfway between two singles
  std::uint64_t below_normal = 0;      // non-zero double results below 2^-126 (the kernel's: 24 bits, or 0)
  std::uint64_t overflow = 0;          // the kernel raises Overflow (6)
  std::uint64_t division_by_zero = 0;  // Division by zero (11)
  std::uint64_t operators_called = 0;  // operator+, -, * or / itself called and compared
  OperationCounts& operator+=(const OperationCounts& other);
};

// Checks the sum, difference, product and quotient of the pairs first,
// first + stride, ... below last: wherever round_in_hardware takes the
// double result, its single equals the kernel's bit for bit (and the kernel
// neither fails nor gives 0 there); the operators give the kernel's single
// for every result that is a value, and its failure for every 64th one that
// fails (each failure costs a throw). Returns how many pairs were checked;
// adds to `counts`, and the first differences (up to `keep` in all) to
// `mismatches`.
std::uint64_t check_operations(std::uint64_t first, std::uint64_t last, std::uint64_t stride,
                               OperationCounts& counts, std::vector<Mismatch>& mismatches,
                               std::size_t keep = 10);

}  // namespace tarvo::check
