#pragma once
// The checks that hold the fast number code equal to the plain one: the
// number format against its reference (the recipe written out step by step,
// byte by byte, as it was before the text was built in words), and the
// one-pass reader and the host-double scaling of typed amounts against the
// full reader and the 56-bit path. Used by the check_numbers tool (every
// single, many millions of texts) and by the unit tests (a fixed stride, a
// million texts).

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

}  // namespace tarvo::check
