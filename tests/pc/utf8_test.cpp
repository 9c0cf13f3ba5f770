// The one UTF-8 step: a character, the bytes refused, or a character cut
// short; the boundaries by name, then every short sequence of the bytes that
// matter against the definition (a character is the encoding of a Unicode
// scalar value; what is refused is the longest start that begins none). The
// conversion from UTF-8 to code page 437 on it.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pc/cp437.h"

namespace tarvo {
namespace {

using Kind = Utf8Step::Kind;

struct StepCase {
  const char* name;
  std::string bytes;
  Kind kind;
  char32_t ch;
  std::size_t length;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

const StepCase kStepCases[] = {
    {"ascii", "Ax", Kind::character, U'A', 1},
    {"nul", std::string("\0x", 2), Kind::character, 0, 1},
    {"two_bytes_least", "\xc2\x80", Kind::character, 0x80, 2},
    {"two_bytes_most", "\xdf\xbf", Kind::character, 0x7FF, 2},
    {"three_bytes_least", "\xe0\xa0\x80", Kind::character, 0x800, 3},
    {"below_the_surrogates", "\xed\x9f\xbf", Kind::character, 0xD7FF, 3},
    {"above_the_surrogates", "\xee\x80\x80", Kind::character, 0xE000, 3},
    {"four_bytes_least", "\xf0\x90\x80\x80", Kind::character, 0x10000, 4},
    {"the_last_code_point", "\xf4\x8f\xbf\xbf", Kind::character, 0x10FFFF, 4},
    {"continuation_byte_alone", "\x80x", Kind::refused, 0, 1},
    {"last_continuation_byte", "\xbf", Kind::refused, 0, 1},
    {"overlong_two_bytes_c0", "\xc0\xaf", Kind::refused, 0, 1},
    {"overlong_two_bytes_c1", "\xc1\xbf", Kind::refused, 0, 1},
    {"overlong_three_bytes", "\xe0\x9f\xbf", Kind::refused, 0, 1},
    {"overlong_four_bytes", "\xf0\x8f\xbf\xbf", Kind::refused, 0, 1},
    {"surrogate", "\xed\xa0\x80", Kind::refused, 0, 1},
    {"above_u10ffff", "\xf4\x90\x80\x80", Kind::refused, 0, 1},
    {"lead_f5", "\xf5\x80\x80\x80", Kind::refused, 0, 1},
    {"lead_f8_as_if_five_bytes", "\xf8\x88\x80\x80\x80", Kind::refused, 0, 1},
    {"lead_fc_as_if_six_bytes", "\xfc\x84\x80\x80\x80\x80", Kind::refused, 0, 1},
    {"lead_ff", "\xff", Kind::refused, 0, 1},
    {"two_bytes_broken_off", "\xc3x", Kind::refused, 0, 1},
    {"three_bytes_broken_after_two", "\xe2\x96x", Kind::refused, 0, 2},
    {"four_bytes_broken_after_three", "\xf0\x9f\x98x", Kind::refused, 0, 3},
    {"a_new_lead_breaks_a_character", "\xe2\xc3\xa9", Kind::refused, 0, 1},
    {"nothing", "", Kind::incomplete, 0, 0},
    {"two_bytes_cut_short", "\xc3", Kind::incomplete, 0, 1},
    {"three_bytes_cut_after_two", "\xe2\x96", Kind::incomplete, 0, 2},
    {"four_bytes_cut_after_three", "\xf0\x9f\x98", Kind::incomplete, 0, 3},
    {"the_last_code_point_cut_short", "\xf4\x8f\xbf", Kind::incomplete, 0, 3},
};

class Utf8StepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(Utf8StepTable, DecodesTheFront) {
  const StepCase& c = GetParam();
  const Utf8Step step = utf8_step(c.bytes);
  EXPECT_EQ(step.kind, c.kind);
  EXPECT_EQ(step.length, c.length);
  if (c.kind == Kind::character) {
    EXPECT_EQ(step.ch, c.ch);
  }
  // read_utf8 is the step's character and nothing else.
  const std::optional<Utf8Char> read = read_utf8(c.bytes);
  ASSERT_EQ(read.has_value(), c.kind == Kind::character);
  if (read) {
    EXPECT_EQ(read->ch, c.ch);
    EXPECT_EQ(read->length, c.length);
  }
}

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8StepTable, ::testing::ValuesIn(kStepCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Utf8Step, EveryByteLeadsAsItsLengthSays) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const bool lead = b >= 0xC2 && b <= 0xF4;
    EXPECT_EQ(utf8_sequence_length(byte), b < 0xC2 || b > 0xF4 ? 1u
                                          : b < 0xE0           ? 2u
                                          : b < 0xF0           ? 3u
                                                               : 4u)
        << b;
    const Utf8Step alone = utf8_step(std::string(1, static_cast<char>(byte)));
    const Kind want = b < 0x80 ? Kind::character : lead ? Kind::incomplete : Kind::refused;
    EXPECT_EQ(alone.kind, want) << b;
    EXPECT_EQ(alone.length, 1u) << b;
  }
}

// Every sequence of up to four of the bytes at the edges of the ranges, held
// to the definition.
TEST(Utf8Step, AgreesWithTheDefinitionOnEveryShortSequence) {
  std::set<std::string> starts;  // every proper start of the encoding of a scalar value
  for (char32_t ch = 0x80; ch <= 0x10FFFF; ++ch) {
    if (ch >= 0xD800 && ch < 0xE000) continue;
    std::string encoded;
    append_utf8(encoded, ch);
    for (std::size_t k = 1; k < encoded.size(); ++k) starts.insert(encoded.substr(0, k));
  }
  // The scalar value the bytes are the encoding of, if they are one.
  const auto encoding_of = [](const std::string& bytes) -> std::optional<char32_t> {
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    if (bytes.size() == 1) return lead < 0x80 ? std::optional<char32_t>(lead) : std::nullopt;
    char32_t ch = lead & (0x7Fu >> bytes.size());
    for (std::size_t k = 1; k < bytes.size(); ++k)
      ch = (ch << 6) | (static_cast<std::uint8_t>(bytes[k]) & 0x3Fu);
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000)) return std::nullopt;
    std::string again;
    append_utf8(again, ch);
    return again == bytes ? std::optional<char32_t>(ch) : std::nullopt;
  };
  const std::vector<std::uint8_t> edges = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                           0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                                           0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xF7, 0xF8, 0xFF};
  std::vector<std::string> sequences = {""};
  for (int round = 0; round < 4; ++round) {
    const std::size_t before = sequences.size();
    for (std::size_t i = 0; i < before; ++i) {
      if (sequences[i].size() != static_cast<std::size_t>(round)) continue;
      for (const std::uint8_t b : edges) sequences.push_back(sequences[i] + static_cast<char>(b));
    }
  }
  for (const std::string& bytes : sequences) {
    Utf8Step want{Kind::incomplete, 0, bytes.size()};
    for (std::size_t k = 1; k <= bytes.size(); ++k) {
      const std::string front = bytes.substr(0, k);
      if (const std::optional<char32_t> ch = encoding_of(front)) {
        want = Utf8Step{Kind::character, *ch, k};
        break;
      }
      if (starts.count(front) == 0) {
        want = Utf8Step{Kind::refused, 0, k > 1 ? k - 1 : 1};
        break;
      }
    }
    const Utf8Step got = utf8_step(bytes);
    const std::string shown = ::testing::PrintToString(bytes);
    ASSERT_EQ(got.kind, want.kind) << shown;
    ASSERT_EQ(got.length, want.length) << shown;
    ASSERT_EQ(got.ch, want.ch) << shown;
  }
}

TEST(Cp437FromUtf8, EachCharacterItsCodeOrNothing) {
  struct Case {
    const char* text;
    std::optional<std::string> codes;
  };
  const Case cases[] = {
      {"psia", "psia"},
      {"\xc2\xb0"
       "F",
       "\xf8"
       "F"},                     // the degree sign is code 248
      {"\xce\xbcm", "\xe6m"},    // Greek mu for the micro sign
      {"\xe2\x98\xba", "\x01"},  // the glyph of code 1
      {"\xc2\xa0", "\xff"},      // the no-break space is code 255
      {"", ""},
      {"\xe2\x82\xac", std::nullopt},              // the euro sign has no code
      {"a\xff", std::nullopt},                     // a byte that is not UTF-8
      {"\xc3", std::nullopt},                      // a character cut short
      {"\xfc\x84\x80\x80\x80\x80", std::nullopt},  // no lead byte above 0xF4
  };
  for (const Case& c : cases) EXPECT_EQ(cp437_from_utf8(c.text), c.codes) << ::testing::PrintToString(c.text);
}

TEST(Cp437FromUtf8, TheFrontCharacterAndItsLength) {
  const std::optional<Cp437Char> degree = read_cp437("\xc2\xb0rest");
  ASSERT_TRUE(degree);
  EXPECT_EQ(degree->code, 248);
  EXPECT_EQ(degree->length, 2u);
  const std::optional<Cp437Char> euro = read_cp437("\xe2\x82\xac");
  ASSERT_TRUE(euro);
  EXPECT_EQ(euro->code, std::nullopt);
  EXPECT_EQ(euro->length, 3u);
  EXPECT_FALSE(read_cp437("\x80"));
  EXPECT_FALSE(read_cp437(""));
}

// The edges of well-formed UTF-8 as read_utf8 reads it: the first and last
// character of each length, the overlong forms and surrogates just past
// them, the last code point U+10FFFF and what comes after it, and every byte
// that cannot begin a character (0x80-0xC1, 0xF5-0xFF) whatever follows.

struct Utf8Edge {
  const char* name;
  std::string_view bytes;
  std::optional<char32_t> ch;  // nothing: refused
};

void PrintTo(const Utf8Edge& e, std::ostream* os) { *os << e.name; }

using namespace std::string_view_literals;

const Utf8Edge kEdges[] = {
    {"nul", "\x00"sv, 0},
    {"last_ascii", "\x7f"sv, 0x7F},
    {"first_continuation_alone", "\x80"sv, std::nullopt},
    {"last_continuation_alone", "\xbf\x80"sv, std::nullopt},
    {"overlong_two_c0", "\xc0\x80"sv, std::nullopt},
    {"overlong_two_c1", "\xc1\xbf"sv, std::nullopt},
    {"first_two_byte", "\xc2\x80"sv, 0x80},
    {"last_two_byte", "\xdf\xbf"sv, 0x7FF},
    {"two_byte_then_no_continuation", "\xc2\x41"sv, std::nullopt},
    {"two_byte_then_a_lead", "\xc2\xc2\x80"sv, std::nullopt},
    {"overlong_three", "\xe0\x9f\xbf"sv, std::nullopt},
    {"first_three_byte", "\xe0\xa0\x80"sv, 0x800},
    {"last_before_surrogates", "\xed\x9f\xbf"sv, 0xD7FF},
    {"first_surrogate", "\xed\xa0\x80"sv, std::nullopt},
    {"last_surrogate", "\xed\xbf\xbf"sv, std::nullopt},
    {"first_after_surrogates", "\xee\x80\x80"sv, 0xE000},
    {"last_three_byte", "\xef\xbf\xbf"sv, 0xFFFF},
    {"three_byte_cut_short", "\xef\xbf"sv, std::nullopt},
    {"overlong_four", "\xf0\x8f\xbf\xbf"sv, std::nullopt},
    {"first_four_byte", "\xf0\x90\x80\x80"sv, 0x10000},
    {"last_code_point", "\xf4\x8f\xbf\xbf"sv, 0x10FFFF},
    {"first_past_the_last_code_point", "\xf4\x90\x80\x80"sv, std::nullopt},
    {"last_four_byte_form", "\xf4\xbf\xbf\xbf"sv, std::nullopt},
    {"four_byte_cut_short", "\xf4\x8f\xbf"sv, std::nullopt},
    {"four_byte_then_no_continuation", "\xf0\x90\x80\x41"sv, std::nullopt},
    // Leads 0xF5-0xFF with continuations whose low bits alone would give a
    // code point in range (0xF9 0x90 0xB8 0xA8: U+50E28 from its masked bits).
    {"lead_f5", "\xf5\x80\x80\x80"sv, std::nullopt},
    {"lead_f7", "\xf7\xbf\xbf\xbf"sv, std::nullopt},
    {"lead_f8", "\xf8\x90\x80\x80"sv, std::nullopt},
    {"lead_f9", "\xf9\x90\xb8\xa8"sv, std::nullopt},
    {"lead_fc", "\xfc\x8f\xbf\xbf"sv, std::nullopt},
    {"lead_ff", "\xff\x80\x80\x80"sv, std::nullopt},
};

class Utf8Edges : public ::testing::TestWithParam<Utf8Edge> {};

TEST_P(Utf8Edges, ReadOrRefused) {
  const Utf8Edge& e = GetParam();
  const std::optional<Utf8Char> got = read_utf8(std::string(e.bytes) + "x");
  if (!e.ch) {
    EXPECT_FALSE(got.has_value()) << std::hex << static_cast<unsigned>(got->ch);
    EXPECT_FALSE(single_utf8_char(e.bytes).has_value());
    return;
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->ch, *e.ch);
  EXPECT_EQ(got->length, e.bytes.size());
  std::string again;
  append_utf8(again, got->ch);
  EXPECT_EQ(again, e.bytes);
  EXPECT_EQ(single_utf8_char(e.bytes), e.ch);
}

INSTANTIATE_TEST_SUITE_P(Edges, Utf8Edges, ::testing::ValuesIn(kEdges),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// No byte from 0xF5 up begins a character, nor any of 0x80-0xC1, whatever
// continuation bytes follow it.
TEST(Utf8Leads, NoneAboveF4NorAContinuationOrC0C1BeginsACharacter) {
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    if (lead >= 0xC2 && lead <= 0xF4) continue;
    for (unsigned follow = 0x80; follow <= 0xBF; ++follow) {
      const std::string bytes = {static_cast<char>(lead), static_cast<char>(follow), '\x80', '\x80', '\x80'};
      EXPECT_FALSE(read_utf8(bytes).has_value()) << std::hex << lead << ' ' << follow;
    }
  }
}

}  // namespace
}  // namespace tarvo
