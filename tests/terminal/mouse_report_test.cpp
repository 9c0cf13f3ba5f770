// xterm's SGR mouse reports (mode 1006) through the key decoder: a press of
// the first button is a press at the terminal's row and column; a release,
// the other buttons, the wheel and motion are nothing; a report that is
// malformed or cut off is nothing too, never a key; keys before and after
// one keep their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/key_decoder.h"

namespace tarvo {

inline void PrintTo(const Input& in, std::ostream* os) {
  if (const CellPress* p = std::get_if<CellPress>(&in)) {
    *os << "press " << p->row << "," << p->col;
  } else {
    const Key k = std::get<Key>(in);
    *os << (k.extended ? "ext " : "chr ") << int(k.code);
  }
}

namespace {

using keys::ordinary;

// The keys and presses a burst of bytes makes when the terminal then stays quiet.
std::vector<Input> inputs_of(const std::string& bytes) {
  KeyDecoder d;
  d.feed(bytes, 0.0);
  std::vector<Input> out;
  while (auto in = d.next_input(0.0)) out.push_back(*in);
  while (auto in = d.next_input(KeyDecoder::escape_delay)) out.push_back(*in);
  EXPECT_TRUE(d.empty()) << "bytes left over";
  return out;
}

Input press(int row, int col) { return CellPress{row, col}; }

struct MouseCase {
  const char* name;
  std::string bytes;
  std::vector<Input> want;
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

const MouseCase kMouseCases[] = {
    // ESC [ < button ; column ; row, then M (press) or m (release)
    {"press", "\x1b[<0;12;5M", {press(5, 12)}},
    {"press_then_release", "\x1b[<0;12;5M\x1b[<0;12;5m", {press(5, 12)}},
    {"release_alone", "\x1b[<0;1;1m", {}},
    {"middle_and_right_buttons", "\x1b[<1;3;3M\x1b[<2;3;3M\x1b[<1;3;3m", {}},
    {"with_shift_alt_ctrl", "\x1b[<4;2;2M\x1b[<8;2;3M\x1b[<16;2;4M", {press(2, 2), press(3, 2), press(4, 2)}},
    {"wheel_up_down_left_right", "\x1b[<64;5;5M\x1b[<65;5;5M\x1b[<66;5;5M\x1b[<67;5;5M", {}},
    {"motion_with_and_without_a_button", "\x1b[<32;5;5M\x1b[<35;6;6M\x1b[<34;6;6M", {}},
    {"buttons_8_to_11", "\x1b[<128;5;5M\x1b[<131;5;5M", {}},
    {"past_the_old_limit_of_223", "\x1b[<0;250;300M", {press(300, 250)}},
    {"first_cell", "\x1b[<0;1;1M", {press(1, 1)}},
    // Keys around reports, in one read
    {"mixed_with_keys",
     "a\x1b[<0;10;3M\x1b[Ab\x1b[<0;10;3m\x1b[<65;1;1Mc\r",
     {ordinary('a'), press(3, 10), keys::up, ordinary('b'), ordinary('c'), keys::enter}},
    {"two_presses", "\x1b[<0;1;2M\x1b[<0;1;2m\x1b[<0;3;4M", {press(2, 1), press(4, 3)}},
    // Malformed: nothing at all
    {"missing_row", "\x1b[<0;10M", {}},
    {"extra_parameter", "\x1b[<0;1;2;3M", {}},
    {"empty_parameters", "\x1b[<;;M", {}},
    {"empty_button", "\x1b[<;1;1M", {}},
    {"zero_column", "\x1b[<0;0;5M", {}},
    {"zero_row", "\x1b[<0;5;0M", {}},
    {"number_too_long", "\x1b[<0;99999;1M", {}},
    {"second_marker", "\x1b[<0<1;1M", {}},
    {"private_marker_inside", "\x1b[<0;1?;1M", {}},
    {"intermediate_byte", "\x1b[<0;1;1 M", {}},
    {"other_final_byte", "\x1b[<0;1;1x", {}},
    {"dollar_ends_it", "\x1b[<0;1$", {}},
    {"long_report", "\x1b[<" + std::string(300, '1') + ";1;1M", {}},
    // Cut off: nothing of the report; the byte that broke it off is a key
    {"marker_alone", "\x1b[<", {}},
    {"cut_off_in_the_column", "\x1b[<0;12", {}},
    {"cut_off_before_the_final", "\x1b[<0;12;5", {}},
    {"control_byte_breaks_it", "\x1b[<0;1\r", {keys::enter}},
    {"escape_breaks_it", "\x1b[<0;1\x1b[B", {keys::down}},
    {"utf8_breaks_it", "\x1b[<0;1\xc3\xa9", {ordinary(130)}},
    {"del_breaks_it", "\x1b[<0;1\x7f", {keys::backspace}},
};

class MouseTable : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseTable, ReportsMakePressesOrNothing) { EXPECT_EQ(inputs_of(GetParam().bytes), GetParam().want); }

INSTANTIATE_TEST_SUITE_P(Decoder, MouseTable, ::testing::ValuesIn(kMouseCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Keys alone, as next() gives them: a press is passed over, not a key.
TEST(MouseReport, KeysAlonePassOverPresses) {
  KeyDecoder d;
  d.feed("1\x1b[<0;4;4M2", 0.0);
  EXPECT_EQ(d.next(0.0), ordinary('1'));
  EXPECT_EQ(d.next(0.0), ordinary('2'));
  EXPECT_EQ(d.next(0.0), std::nullopt);
  EXPECT_TRUE(d.empty());
}

// A report that comes in quick pieces is one press, arrived with its first
// byte; one cut off at the end of the input is nothing.
TEST(MouseReport, PiecesInQuickSuccessionAreOnePress) {
  KeyDecoder d;
  d.feed("\x1b[<", 1.0);
  EXPECT_EQ(d.next_input(1.0), std::nullopt);
  d.feed("0;40;1", 1.01);
  EXPECT_EQ(d.next_input(1.02), std::nullopt);
  d.feed("2M", 1.03);
  EXPECT_EQ(d.next_input(1.03), Input{press(12, 40)});
  EXPECT_DOUBLE_EQ(d.arrival(), 1.0);

  d.feed("\x1b[<0;40;12", 2.0);
  EXPECT_EQ(d.next_input_at_end(), std::nullopt);
  EXPECT_TRUE(d.empty());
}

// The decoder's work on a megabyte of reports stays bounded, as for any sequence.
TEST(MouseReport, EachByteIsLookedAtABoundedNumberOfTimes) {
  std::string bytes;
  std::size_t clicks = 0;
  for (; bytes.size() < (1u << 20); ++clicks) bytes += "\x1b[<0;80;25M\x1b[<0;80;25m\x1b[<35;79;24M";
  KeyDecoder d;
  std::size_t presses = 0;
  for (std::size_t at = 0; at < bytes.size(); at += 4096) {
    d.feed(std::string_view(bytes).substr(at, 4096), 0.0);
    while (auto in = d.next_input(0.0)) presses += std::holds_alternative<CellPress>(*in) ? 1 : 0;
  }
  while (d.next_input_at_end()) ++presses;
  EXPECT_EQ(presses, clicks);
  EXPECT_LE(d.bytes_examined(), 16 * bytes.size());
}

}  // namespace
}  // namespace tarvo
