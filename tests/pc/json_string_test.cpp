// Text as a JSON string: what must be escaped is, what would act on a
// terminal is too, and nothing else.

#include "pc/json_string.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

struct JsonCase {
  // Becomes the test name's suffix, so it must be unique in the table and hold only letters,
  // digits and underscores.
  std::string name;
  std::string text;
  // The whole literal, surrounding quotes included.
  std::string json;
};

const JsonCase kCases[] = {
    {"plain", "psia", "\"psia\""},
    {"quote_and_backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
    {"line_end_tab_return", "1\n2\t3\r", "\"1\\n2\\t3\\r\""},
    {"other_controls_as_u00xx", std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
    {"nul_inside", std::string("a\0b", 3), "\"a\\u0000b\""},
    {"utf8_kept",
     "ft water (60\xC2\xB0"
     "F)",
     "\"ft water (60\xC2\xB0"
     "F)\""},
    {"empty", "", "\"\""},
    {"c1_control_csi",
     "a\xC2\x9B"
     "2J",
     "\"a\\u009b2J\""},
    {"bidi_override",
     "\xE2\x80\xAE"
     "evil",
     "\"\\u202eevil\""},
    {"byte_order_mark",
     "\xEF\xBB\xBF"
     "1",
     "\"\\ufeff1\""},
    {"line_separator",
     "a\xE2\x80\xA8"
     "b",
     "\"a\\u2028b\""},
    {"not_utf8_byte",
     "1\xFF"
     "2",
     "\"1\\ufffd2\""},
    {"cut_short", "\xE2\x80", "\"\\ufffd\\ufffd\""},
};

class JsonStringTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonStringTest, EscapesWhatJsonRequires) {
  const JsonCase& c = GetParam();
  EXPECT_EQ(json_string(c.text), c.json);
  // Starts non-empty to show that appending keeps what is already there.
  std::string out = "[";
  append_json_string(out, c.text);
  EXPECT_EQ(out, "[" + c.json);
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonStringTest, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace tarvo
