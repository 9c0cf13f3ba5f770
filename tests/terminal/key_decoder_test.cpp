// Terminal input bytes to PC keys, through the pure decoder, and the escape delay.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {

// Shows a failing key as "ext 72" or "chr 13".
inline void PrintTo(const Key& k, std::ostream* os) { *os << (k.extended ? "ext " : "chr ") << int(k.code); }

namespace {

using keys::extended;
using keys::ordinary;

// The keys a burst of bytes makes when the terminal then stays quiet.
std::vector<Key> keys_of(const std::string& bytes) {
  KeyDecoder d;
  d.feed(bytes, 0.0);
  std::vector<Key> out;
  while (auto k = d.next(0.0)) out.push_back(*k);
  while (auto k = d.next(KeyDecoder::escape_delay)) out.push_back(*k);
  EXPECT_TRUE(d.empty()) << "bytes left over";
  return out;
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<Key> want;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const Key kUnknown = keys::unknown;

const KeyCase kCases[] = {
    // Plain bytes
    {"letter", "a", {ordinary('a')}},
    {"capital_M_is_not_right_arrow", "M", {ordinary('M')}},
    {"digit_and_sign", "1~", {ordinary('1'), ordinary('~')}},
    {"ctrl_c", "\x03", {keys::ctrl_c}},
    {"ctrl_backslash", "\x1c", {ordinary(28)}},
    {"ctrl_z_s_q_v", "\x1a\x13\x11\x16", {ordinary(26), ordinary(19), ordinary(17), ordinary(22)}},
    {"tab", "\t", {keys::tab}},
    {"ctrl_space_has_no_character", std::string(1, '\0'), {kUnknown}},
    {"backspace_del_byte", "\x7f", {keys::backspace}},
    {"backspace_ctrl_h", "\x08", {keys::backspace}},
    {"enter_cr", "\r", {keys::enter}},
    {"enter_lf", "\n", {keys::enter}},
    {"cr_lf_two_enters", "\r\n", {keys::enter, keys::enter}},
    // Esc
    {"lone_esc", "\x1b", {keys::escape}},
    {"two_esc", "\x1b\x1b", {keys::escape, keys::escape}},
    {"esc_then_esc_letter",
     "\x1b\x1b"
     "a",
     {keys::escape, kUnknown}},
    // Cursor keys, CSI and SS3
    {"up", "\x1b[A", {keys::up}},
    {"down", "\x1b[B", {keys::down}},
    {"right", "\x1b[C", {keys::right}},
    {"left", "\x1b[D", {keys::left}},
    {"ss3_arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {keys::up, keys::down, keys::right, keys::left}},
    {"home_end_letters", "\x1b[H\x1b[F\x1bOH\x1bOF", {keys::home, keys::end, keys::home, keys::end}},
    {"home_end_tilde", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {keys::home, keys::end, keys::home, keys::end}},
    {"ins_del", "\x1b[2~\x1b[3~", {keys::ins, keys::del}},
    {"page_up_down", "\x1b[5~\x1b[6~", {keys::page_up, keys::page_down}},
    // Ctrl combinations: xterm, rxvt, old forms
    {"ctrl_left_right", "\x1b[1;5D\x1b[1;5C", {keys::ctrl_left, keys::ctrl_right}},
    {"ctrl_home_end", "\x1b[1;5H\x1b[1;5F", {keys::ctrl_home, keys::ctrl_end}},
    {"ctrl_home_end_tilde", "\x1b[1;5~\x1b[4;5~", {keys::ctrl_home, keys::ctrl_end}},
    {"ctrl_page_down_up", "\x1b[6;5~\x1b[5;5~", {keys::ctrl_page_down, extended(132)}},
    {"rxvt_ctrl_tilde", "\x1b[7^\x1b[8^\x1b[6^", {keys::ctrl_home, keys::ctrl_end, keys::ctrl_page_down}},
    {"rxvt_ctrl_arrows", "\x1bOd\x1bOc", {keys::ctrl_left, keys::ctrl_right}},
    {"ss3_with_modifier", "\x1bO5D", {keys::ctrl_left}},
    {"csi_old_modifier_form", "\x1b[5D", {keys::ctrl_left}},
    {"ctrl_shift_left", "\x1b[1;6D", {keys::ctrl_left}},
    {"ctrl_up_down", "\x1b[1;5A\x1b[1;5B", {extended(141), extended(145)}},
    // Shift and Alt combinations
    {"shift_arrows_are_arrows", "\x1b[1;2A\x1b[a\x1b[d", {keys::up, keys::up, keys::left}},
    {"alt_arrows", "\x1b[1;3A\x1b[1;3D", {extended(152), extended(155)}},
    {"rxvt_alt_arrow", "\x1b\x1b[A", {extended(152)}},
    {"shift_tab", "\x1b[Z", {extended(15)}},
    // Function keys
    {"f1_to_f4_ss3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {extended(59), extended(60), extended(61), extended(62)}},
    {"f1_f5_tilde", "\x1b[11~\x1b[15~", {keys::f1, extended(63)}},
    {"f6_f10_tilde", "\x1b[17~\x1b[21~", {extended(64), extended(68)}},
    {"linux_console_f1_f5", "\x1b[[A\x1b[[E", {keys::f1, extended(63)}},
    {"shift_ctrl_alt_f_keys", "\x1b[1;2P\x1b[15;5~\x1b[1;3P", {extended(84), extended(98), extended(104)}},
    {"f11_f12_unknown", "\x1b[23~\x1b[24~\x1b[24;5~", {kUnknown, kUnknown, kUnknown}},
    // Keys nothing uses: one unknown key each, never a stray Esc
    {"alt_letter",
     "\x1b"
     "a",
     {kUnknown}},
    {"alt_capital_and_digit",
     "\x1b"
     "A\x1b"
     "1",
     {kUnknown, kUnknown}},
    {"alt_enter_and_backspace", "\x1b\r\x1b\x7f", {kUnknown, kUnknown}},
    {"alt_non_ascii", "\x1b\xc3\xa9", {kUnknown}},
    {"unknown_tilde", "\x1b[99~", {kUnknown}},
    {"keypad_centre", "\x1b[E\x1bOE", {kUnknown, kUnknown}},
    {"private_parameters", "\x1b[?1;2c", {kUnknown}},
    {"many_parameters", "\x1b[123;456;789X", {kUnknown}},
    {"intermediate_byte", "\x1b[1 q", {kUnknown}},
    {"long_sequence_is_one_key", "\x1b[" + std::string(40, '1') + "~", {kUnknown}},
    {"cut_off_csi", "\x1b[", {kUnknown}},
    {"cut_off_parameters", "\x1b[1;5", {kUnknown}},
    {"cut_off_ss3", "\x1bO", {kUnknown}},
    {"control_byte_breaks_sequence", "\x1b[1\r", {kUnknown, keys::enter}},
    {"ss3_then_control_byte", "\x1bO\r", {kUnknown, keys::enter}},
    // Bracketed paste markers carry no key
    {"paste_markers_ignored", "\x1b[200~ab\x1b[201~", {ordinary('a'), ordinary('b')}},
    // Keypad in application mode
    {"keypad_application",
     "\x1bOM\x1bOp\x1bOy\x1bOk",
     {keys::enter, ordinary('0'), ordinary('9'), ordinary('+')}},
    // UTF-8 to code page 437
    {"e_acute", "\xc3\xa9", {ordinary(130)}},
    {"a_umlaut_capital", "\xc3\x84", {ordinary(142)}},
    {"sharp_s_and_beta", "\xc3\x9f\xce\xb2", {ordinary(225), ordinary(225)}},
    {"degree_half", "\xc2\xb0\xc2\xbd", {ordinary(248), ordinary(171)}},
    {"smiley_is_code_1", "\xe2\x98\xba", {ordinary(1)}},
    {"full_block", "\xe2\x96\x88", {ordinary(219)}},
    {"no_break_space", "\xc2\xa0", {ordinary(255)}},
    {"euro_has_no_code", "\xe2\x82\xac", {kUnknown}},
    {"four_byte_emoji", "\xf0\x9f\x98\x80", {kUnknown}},
    {"c1_control_point", "\xc2\x9b", {kUnknown}},
    {"invalid_lead_byte", "\xff", {kUnknown}},
    {"stray_continuation", "\x80", {kUnknown}},
    {"cut_off_utf8", "\xc3", {kUnknown}},
    {"bad_continuation",
     "\xc3"
     "A",
     {kUnknown, ordinary('A')}},
    {"overlong_form", "\xc0\xaf", {kUnknown, kUnknown}},
    {"surrogate", "\xed\xa0\x80", {kUnknown, kUnknown, kUnknown}},
    // Mixed bursts keep their order
    {"mixed", "a\x1b[Ab\xc3\xa9\r", {ordinary('a'), keys::up, ordinary('b'), ordinary(130), keys::enter}},
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, BytesMakeKeys) { EXPECT_EQ(keys_of(GetParam().bytes), GetParam().want); }

INSTANTIATE_TEST_SUITE_P(Decoder, KeyTable, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(KeyTable, EveryByteAloneIsOneKeyAndNeverOrdinaryNul) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const auto got = keys_of(std::string(1, static_cast<char>(b)));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(!got[0].extended && got[0].code == 0);
  }
}

TEST(EscapeDelay, LoneEscWaitsForTheDelayOnly) {
  KeyDecoder d;
  d.feed("\x1b", 10.0);
  EXPECT_EQ(d.next(10.0), std::nullopt);
  EXPECT_EQ(d.next(10.024), std::nullopt);
  ASSERT_TRUE(d.deadline());
  EXPECT_DOUBLE_EQ(*d.deadline(), 10.0 + KeyDecoder::escape_delay);
  EXPECT_EQ(d.next(10.025), keys::escape);
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(d.deadline(), std::nullopt);
}

TEST(EscapeDelay, SequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder d;
  d.feed("\x1b", 0.0);
  EXPECT_EQ(d.next(0.01), std::nullopt);
  d.feed("[1;5", 0.02);
  EXPECT_EQ(d.next(0.03), std::nullopt);  // the delay runs from the latest byte
  d.feed("D", 0.04);
  EXPECT_EQ(d.next(0.04), keys::ctrl_left);
}

TEST(EscapeDelay, BytesAfterThePauseAreKeysOfTheirOwn) {
  KeyDecoder d;
  d.feed("\x1b[", 0.0);
  EXPECT_EQ(d.next(0.03), keys::unknown);
  d.feed("A", 0.03);
  EXPECT_EQ(d.next(0.03), ordinary('A'));
}

TEST(EscapeDelay, CompleteKeysNeedNoDelay) {
  KeyDecoder d;
  d.feed("ab\x1b[B", 0.0);
  EXPECT_EQ(d.next(0.0), ordinary('a'));
  EXPECT_EQ(d.next(0.0), ordinary('b'));
  EXPECT_EQ(d.next(0.0), keys::down);
  EXPECT_EQ(d.next(0.0), std::nullopt);
}

TEST(EscapeDelay, EndOfInputTakesWhatWaits) {
  KeyDecoder d;
  d.feed("x\x1b", 0.0);
  EXPECT_EQ(d.next_at_end(), ordinary('x'));
  EXPECT_EQ(d.next_at_end(), keys::escape);
  EXPECT_EQ(d.next_at_end(), std::nullopt);
}

// Bytes that arrived at different times, all read later at once (the program
// was busy): each key is made of the bytes that came without a pause between.
struct Arrival {
  std::string bytes;
  double time;
};

struct ArrivalCase {
  const char* name;
  std::vector<Arrival> arrivals;
  std::vector<Key> want;
  std::vector<double> arrived;  // when each key's first byte came
};

void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

const ArrivalCase kArrivalCases[] = {
    {"esc_then_digit_30ms_later", {{"\x1b", 1.0}, {"5", 1.03}}, {keys::escape, ordinary('5')}, {1.0, 1.03}},
    {"esc_then_digit_5ms_later_is_alt", {{"\x1b", 1.0}, {"5", 1.005}}, {kUnknown}, {1.0}},
    {"esc_then_digit_exactly_the_delay",
     {{"\x1b", 0.0}, {"5", KeyDecoder::escape_delay}},
     {keys::escape, ordinary('5')},
     {0.0, KeyDecoder::escape_delay}},
    {"esc_then_arrow_later", {{"\x1b", 1.0}, {"\x1b[A", 1.2}}, {keys::escape, keys::up}, {1.0, 1.2}},
    {"sequence_in_quick_pieces", {{"\x1b", 1.0}, {"[1;", 1.02}, {"5D", 1.04}}, {keys::ctrl_left}, {1.0}},
    {"sequence_broken_by_a_pause",
     {{"\x1b[1;", 1.0}, {"5D", 1.1}},
     {kUnknown, ordinary('5'), ordinary('D')},
     {1.0, 1.1, 1.1}},
    {"linux_f1_in_pieces", {{"\x1b[", 1.0}, {"[", 1.01}, {"A", 1.02}}, {keys::f1}, {1.0}},
    {"linux_f1_split_after_its_csi", {{"\x1b[", 1.0}, {"[A", 1.01}}, {keys::f1}, {1.0}},
    {"utf8_broken_by_a_pause", {{"\xc3", 1.0}, {"\xa9", 1.5}}, {kUnknown, kUnknown}, {1.0, 1.5}},
    {"paste_then_esc_later",
     {{"12ab", 1.0}, {"\x1b", 3.0}, {"5\r", 3.1}},
     {ordinary('1'), ordinary('2'), ordinary('a'), ordinary('b'), keys::escape, ordinary('5'), keys::enter},
     {1.0, 1.0, 1.0, 1.0, 3.0, 3.1, 3.1}},
};

class ArrivalTable : public ::testing::TestWithParam<ArrivalCase> {};

// Both ways of reading: all bytes read late at once, and keys asked for as
// each piece comes (at its time and again as the next one arrives).
TEST_P(ArrivalTable, KeysAreMadeAsTheBytesArrivedNotAsTheyWereRead) {
  const ArrivalCase& c = GetParam();
  for (const bool as_they_come : {false, true}) {
    SCOPED_TRACE(as_they_come ? "read as they come" : "read late");
    KeyDecoder d;
    std::vector<Key> got;
    std::vector<double> arrived;
    auto take = [&](double time) {
      while (auto k = d.next(time)) {
        got.push_back(*k);
        arrived.push_back(d.arrival());
      }
    };
    for (std::size_t i = 0; i < c.arrivals.size(); ++i) {
      d.feed(c.arrivals[i].bytes, c.arrivals[i].time);
      if (as_they_come) {
        take(c.arrivals[i].time);
        if (i + 1 < c.arrivals.size()) take(c.arrivals[i + 1].time);
      }
    }
    take(c.arrivals.back().time + 0.3);
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(got, c.want);
    ASSERT_EQ(arrived.size(), c.arrived.size());
    for (std::size_t i = 0; i < arrived.size(); ++i)
      EXPECT_NEAR(arrived[i], c.arrived[i], 1e-9) << "key " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Decoder, ArrivalTable, ::testing::ValuesIn(kArrivalCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// One megabyte of input that looks like escape sequences, fed in pieces of
// every size with a key asked for after each: every byte is looked at a few
// times at most, however long a sequence runs before its end comes. A byte is
// scanned and decoded with each short key it may belong to (at most 8 bytes
// long); a long sequence is scanned once and decoded once. Rescanning from the
// front would look at each byte of a long sequence thousands of times.
struct LongInput {
  const char* name;
  std::string bytes;
  std::size_t keys;  // how many keys it makes
};

void PrintTo(const LongInput& c, std::ostream* os) { *os << c.name; }

constexpr std::size_t kMegabyte = 1 << 20;

std::string repeated(const std::string& unit, std::size_t total) {
  std::string s;
  while (s.size() < total) s += unit;
  return s;
}

const LongInput kLongInputs[] = {
    {"one_csi_of_digits", "\x1b[" + std::string(kMegabyte, '1') + "~", 1},
    {"one_csi_of_separators", "\x1b[" + std::string(kMegabyte, ';') + "A", 1},
    {"one_alt_csi", "\x1b\x1b[" + std::string(kMegabyte, '0') + "B", 1},
    {"csi_introducers", repeated("\x1b[", kMegabyte), kMegabyte / 2},
    {"escapes", std::string(kMegabyte, '\x1b'), kMegabyte},
    {"arrows", repeated("\x1b[A", kMegabyte), kMegabyte / 3 + 1},
    {"utf8_leads", std::string(kMegabyte, '\xe2'), kMegabyte},
    {"letters", std::string(kMegabyte, 'a'), kMegabyte},
};

class LongInputs : public ::testing::TestWithParam<LongInput> {};

TEST_P(LongInputs, EachByteIsLookedAtABoundedNumberOfTimes) {
  const LongInput& c = GetParam();
  for (std::size_t piece : {std::size_t{1}, std::size_t{256}, kMegabyte}) {
    SCOPED_TRACE(piece);
    KeyDecoder d;
    std::size_t made = 0;
    for (std::size_t at = 0; at < c.bytes.size(); at += piece) {
      d.feed(std::string_view(c.bytes).substr(at, piece), 0.0);
      while (d.next(0.0)) ++made;
    }
    while (d.next_at_end()) ++made;
    EXPECT_EQ(made, c.keys);
    EXPECT_LE(d.bytes_examined(), 16 * c.bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Decoder, LongInputs, ::testing::ValuesIn(kLongInputs),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A stream of bytes, each part with the time it arrived, split into reads at
// every point: the keys and presses, and when each arrived, are those of the
// whole stream decoded at once, whatever the split and however keys are
// asked for between the reads (at the time the read came, as a front end
// asks, and again just before the next one). A sequence longer than
// longest_sequence is one unknown key (a mouse report nothing) however it
// comes, though only a part of it is kept while it goes on.
struct Decoded {
  std::vector<Input> inputs;
  std::vector<double> arrivals;
  bool operator==(const Decoded&) const = default;
};

void PrintTo(const Decoded& d, std::ostream* os) {
  for (std::size_t i = 0; i < d.inputs.size(); ++i) {
    if (const CellPress* p = std::get_if<CellPress>(&d.inputs[i])) {
      *os << "[" << p->row << "," << p->col << "]";
    } else {
      const Key k = std::get<Key>(d.inputs[i]);
      *os << (k.extended ? "[x" : "[") << int(k.code) << "]";
    }
    *os << "@" << d.arrivals[i] << " ";
  }
}

// Feeds the reads and takes every key and press as a front end would.
Decoded decode_reads(const std::vector<Arrival>& reads) {
  KeyDecoder d;
  Decoded out;
  const auto take = [&](double time) {
    while (auto in = d.next_input(time)) {
      out.inputs.push_back(*in);
      out.arrivals.push_back(d.arrival());
    }
  };
  for (std::size_t i = 0; i < reads.size(); ++i) {
    d.feed(reads[i].bytes, reads[i].time);
    take(reads[i].time);
    if (i + 1 < reads.size()) take(reads[i + 1].time);
  }
  take(reads.back().time + 1.0);
  while (auto in = d.next_input_at_end()) {
    out.inputs.push_back(*in);
    out.arrivals.push_back(d.arrival());
  }
  EXPECT_TRUE(d.empty());
  return out;
}

// The whole stream fed at once (each part with its time), its keys taken after it.
Decoded decode_whole(const std::vector<Arrival>& parts) {
  KeyDecoder d;
  for (const Arrival& a : parts) d.feed(a.bytes, a.time);
  Decoded out;
  while (auto in = d.next_input(parts.back().time + 1.0)) {
    out.inputs.push_back(*in);
    out.arrivals.push_back(d.arrival());
  }
  EXPECT_TRUE(d.empty());
  return out;
}

// The stream's parts with one of them cut in two at `at`, a byte offset into the stream.
std::vector<Arrival> split_at(const std::vector<Arrival>& parts, std::size_t at) {
  std::vector<Arrival> reads;
  for (const Arrival& a : parts) {
    if (at > 0 && at < a.bytes.size()) {
      reads.push_back({a.bytes.substr(0, at), a.time});
      reads.push_back({a.bytes.substr(at), a.time});
    } else {
      reads.push_back(a);
    }
    at = at >= a.bytes.size() ? at - a.bytes.size() : 0;
  }
  return reads;
}

// Every byte a read of its own.
std::vector<Arrival> byte_by_byte(const std::vector<Arrival>& parts) {
  std::vector<Arrival> reads;
  for (const Arrival& a : parts) {
    for (char c : a.bytes) reads.push_back({std::string(1, c), a.time});
  }
  return reads;
}

struct StreamCase {
  const char* name;
  std::vector<Arrival> parts;
  std::size_t inputs;  // how many keys and presses the stream makes
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

std::string digits(std::size_t n) { return std::string(n, '7'); }

const StreamCase kStreams[] = {
    {"keys_and_sequences", {{"a\x1b[Ab\x1bOPc\x1b[1;5D\x1b[[A\x1b\x1b[B\x1b[15~d", 1.0}}, 10},
    {"utf8_characters", {{"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xe2\x99\xa5x", 1.0}}, 5},
    {"mouse_reports", {{"\x1b[<0;12;5M\x1b[<0;12;5m\x1b[<64;1;1Mz\x1b[<0;250;300M", 1.0}}, 3},
    {"esc_alone_and_alt", {{"\x1b", 1.0}, {"5\x1b", 1.03}, {"a\x1b", 1.031}, {"\x1b[A", 1.2}}, 5},
    {"esc_and_ctrl_c", {{"\x1b\x03\x03", 1.0}, {"\x1b", 1.1}, {"\x03", 1.2}}, 4},
    {"sequence_broken_by_a_pause", {{"\x1b[1;", 1.0}, {"5D\xe2\x99", 1.1}, {"\xa5", 1.2}}, 5},
    {"line_ends", {{"\r\n\r1\n", 1.0}}, 5},
    {"long_sequence", {{"\x1b[" + digits(200) + "~x\x1b[" + std::string(150, ';') + "A", 1.0}}, 3},
    {"long_alt_sequence", {{"\x1b\x1b[" + std::string(140, ';') + "Ay", 1.0}}, 2},
    {"long_mouse_report", {{"\x1b[<" + digits(140) + ";1;1Mz", 1.0}}, 1},
    {"long_sequence_in_quick_parts", {{"\x1b[" + digits(100), 1.0}, {digits(100), 1.02}, {"~", 1.04}}, 1},
    {"long_sequence_cut_by_a_pause", {{"\x1b[" + digits(150), 1.0}, {"3~", 1.5}}, 3},
    {"long_sequence_broken_by_ctrl_c", {{"\x1b[" + std::string(150, ';') + "\x03q", 1.0}}, 3},
    {"long_sequence_left_open", {{"a\x1b[<" + digits(300), 1.0}}, 1},
};

class Streams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(Streams, KeysAndTheirTimesDoNotDependOnHowTheBytesAreRead) {
  const StreamCase& c = GetParam();
  const Decoded whole = decode_whole(c.parts);
  EXPECT_EQ(whole.inputs.size(), c.inputs) << ::testing::PrintToString(whole);
  std::size_t size = 0;
  for (const Arrival& a : c.parts) size += a.bytes.size();
  for (std::size_t at = 0; at < size; ++at) {
    ASSERT_EQ(decode_reads(split_at(c.parts, at)), whole) << "split at byte " << at;
  }
  EXPECT_EQ(decode_reads(byte_by_byte(c.parts)), whole) << "a byte a read";
}

INSTANTIATE_TEST_SUITE_P(Decoder, Streams, ::testing::ValuesIn(kStreams),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// What a sequence longer than longest_sequence is, and how little of it waits.
TEST(LongSequence, IsTheUnknownKeyOrNothingAndOnlyAFewOfItsBytesWait) {
  KeyDecoder d;
  d.feed("\x1b[" + std::string(KeyDecoder::longest_sequence, ';'), 0.0);
  EXPECT_EQ(d.next(0.0), std::nullopt);
  for (int i = 0; i < 1000; ++i) {
    d.feed(std::string(100, '1'), 0.0);
    EXPECT_EQ(d.next(0.0), std::nullopt);
    EXPECT_LE(d.held(), KeyDecoder::longest_sequence + 100);
  }
  d.feed("A", 0.0);
  EXPECT_EQ(d.next(0.0), keys::unknown);  // with fewer parameters, ESC [ ; ; A is Up
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(keys_of("\x1b[" + std::string(KeyDecoder::longest_sequence - 3, ';') + "A"),
            std::vector<Key>{keys::up});
  EXPECT_EQ(keys_of("\x1b[" + std::string(KeyDecoder::longest_sequence - 1, ';') + "A"),
            std::vector<Key>{keys::unknown});
}

// decode_key reads a long sequence as the decoder does, whole or as a part
// of more bytes: what the decoder hands out is what decode_key makes of its
// bytes (rxvt's Shift+Right, ESC [ c, with any parameters is no exception).
TEST(LongSequence, DecodeKeyReadsItAsTheDecoderDoes) {
  struct Case {
    std::string bytes;
    DecodedKey::Kind kind;
    std::size_t length;
  };
  const std::string many(KeyDecoder::longest_sequence, ';');
  const std::vector<Case> cases = {
      {"\x1b[" + many + "c", DecodedKey::Kind::key, many.size() + 3},
      {"\x1b[" + many + "cxyz", DecodedKey::Kind::key, many.size() + 3},
      {"\x1b\x1b[" + many + "A", DecodedKey::Kind::key, many.size() + 4},
      {"\x1b[<" + many + "M", DecodedKey::Kind::ignored, many.size() + 4},
      {"\x1b[" + many + "\x03", DecodedKey::Kind::key, many.size() + 2},  // Ctrl+C breaks it off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(c.bytes.size() - 4));
    const DecodedKey d = decode_key(c.bytes, true);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.length, c.length);
    if (c.kind == DecodedKey::Kind::key) {
      EXPECT_EQ(d.key, keys::unknown);
    }
    KeyDecoder whole;
    whole.feed(c.bytes.substr(0, c.length), 0.0);
    const std::optional<Input> first = whole.next_input_at_end();
    if (c.kind == DecodedKey::Kind::key) {
      EXPECT_EQ(first, std::optional<Input>{keys::unknown});
    } else {
      EXPECT_EQ(first, std::nullopt);
    }
  }
  EXPECT_EQ(decode_key("\x1b[" + many, false).kind, DecodedKey::Kind::incomplete);
}

}  // namespace
}  // namespace tarvo
