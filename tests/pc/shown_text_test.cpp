// What may reach a terminal as it is: the one policy, escaped for messages
// and masked for names in a log line, on the same characters.

#include "pc/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

struct ShownCase {
  const char* name;
  std::string text;
  std::string escaped;
  // A refused character gives one question mark however many bytes it has (C2 9B gives one), while
  // bytes that are not UTF-8 give one each (FF C3 gives two). Backslashes stay single.
  std::string masked;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

const ShownCase kShownCases[] = {
    {"plain", "2 atm", "2 atm", "2 atm"},
    {"utf8_kept",
     "60\xc2\xb0"
     "F \xce\xbcm",
     "60\xc2\xb0"
     "F \xce\xbcm",
     "60\xc2\xb0"
     "F \xce\xbcm"},
    {"escape_sequence", "x\x1b[2J", "x\\u001B[2J", "x?[2J"},
    {"nul_tab_line_end_del", std::string("\0\t\n\x7f", 4), "\\u0000\\u0009\\u000A\\u007F", "????"},
    {"c1_csi",
     "a\xc2\x9b"
     "2J",
     "a\\u009B2J", "a?2J"},
    {"bidi_override_and_isolate",
     "\xe2\x80\xae"
     "evil\xe2\x81\xa6",
     "\\u202Eevil\\u2066", "?evil?"},
    {"zero_width_soft_hyphen_bom",
     "a\xe2\x80\x8b"
     "b\xc2\xad"
     "c\xef\xbb\xbf",
     "a\\u200Bb\\u00ADc\\uFEFF", "a?b?c?"},
    {"line_separator",
     "a\xe2\x80\xa8"
     "b",
     "a\\u2028b", "a?b"},
    {"bytes_not_utf8", "caf\xe9 \xff\xc3", "caf\\xE9 \\xFF\\xC3", "caf? ??"},
    {"lead_byte_above_f4", "\xf8\x88\x80\x80\x80", "\\xF8\\x88\\x80\\x80\\x80", "?????"},
    {"backslash", "a\\u001B", "a\\\\u001B", "a\\u001B"},
    {"empty", "", "", ""},
};

class ShownText : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownText, EscapedAndMasked) {
  const ShownCase& c = GetParam();
  EXPECT_EQ(shown(c.text), c.escaped);
  // Qualified because the std::string argument would otherwise bring std::quoted into the lookup
  // too.
  EXPECT_EQ(tarvo::quoted(c.text), "\"" + c.escaped + "\"");
  EXPECT_EQ(masked(c.text), c.masked);
}

INSTANTIATE_TEST_SUITE_P(Texts, ShownText, ::testing::ValuesIn(kShownCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tarvo
