// The edges of well-formed UTF-8 as read_utf8 reads it: the first and last
// character of each length, the overlong forms and surrogates just past
// them, the last code point U+10FFFF and what comes after it, and every byte
// that cannot begin a character (0x80-0xC1, 0xF5-0xFF) whatever follows.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "pc/cp437.h"

namespace tarvo {
namespace {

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
                         [](const auto& info) { return std::string(info.param.name); });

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
