// The command-line parser: long and short options, values, operands in any
// order, negative amounts, "--" and "-", and the GNU words for each mistake.
#include "command/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {
namespace {

// Checks parse_arguments against a table of command lines: ParseArguments runs once for each entry
// of kCases and either flattens the parsed options to "name=value" strings to compare them, or
// expects a UsageError with exactly the entry's words. Both tests share this option list, whose
// third member says whether an option takes a value. Its names overlap: --format and --full both
// begin with --f, so "--f" is ambiguous while "--form" is not.
constexpr CommandOption kOptions[] = {
    {"help", 'h', false},  {"version", 'V', false}, {"format", 'f', true},
    {"full", '\0', false}, {"category", 'c', true}, {"list", 'l', false},
};

// What a command line parses to, written as "name=value" for each option
// (just "name" for one without a value) and the operands, or the error.
struct ParseCase {
  // Also the test's name in gtest, so it must be unique in the table and hold only letters, digits
  // and underscores.
  const char* name;
  std::vector<std::string> args;
  // Long names in the order given, whichever spelling the arguments used: "-hV" is expected as
  // help, version.
  std::vector<std::string> options;
  std::vector<std::string> operands;
  // Null for a command line that parses; otherwise the full text of the exception, and options and
  // operands stay unread.
  const char* error = nullptr;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

const ParseCase kCases[] = {
    {"nothing", {}, {}, {}},
    {"long_and_short", {"--help", "-V"}, {"help", "version"}, {}},
    {"grouped_letters", {"-hV"}, {"help", "version"}, {}},
    {"value_after_equals", {"--format=json"}, {"format=json"}, {}},
    {"value_as_next_argument", {"--format", "tsv", "2"}, {"format=tsv"}, {"2"}},
    {"empty_value", {"--format="}, {"format="}, {}},
    {"short_value_attached", {"-ftsv"}, {"format=tsv"}, {}},
    {"short_value_next", {"-f", "tsv"}, {"format=tsv"}, {}},
    {"letters_then_value", {"-lfjson"}, {"list", "format=json"}, {}},
    {"options_after_operands", {"2", "atm", "--format", "json"}, {"format=json"}, {"2", "atm"}},
    {"unique_prefix", {"--cat", "dry", "--form=tsv"}, {"category=dry", "format=tsv"}, {}},
    {"exact_name_beats_prefix", {"--full"}, {"full"}, {}},
    {"negative_amounts", {"-40", "-.5", "-&H1F", "-2.5E-30"}, {}, {"-40", "-.5", "-&H1F", "-2.5E-30"}},
    {"dash_alone_is_an_operand", {"-", "psi"}, {}, {"-", "psi"}},
    {"double_dash_ends_options", {"--", "--help", "-x"}, {}, {"--help", "-x"}},
    {"value_may_look_like_an_option", {"--category", "--help"}, {"category=--help"}, {}},
    {"unknown_long", {"--colour"}, {}, {}, "unrecognized option '--colour'"},
    {"unknown_short", {"-x"}, {}, {}, "invalid option -- 'x'"},
    {"unknown_in_a_group", {"-hx"}, {}, {}, "invalid option -- 'x'"},
    {"ambiguous_prefix", {"--f"}, {}, {}, "option '--f' is ambiguous; possibilities: '--format' '--full'"},
    {"missing_long_value", {"2", "--format"}, {}, {}, "option '--format' requires an argument"},
    {"missing_short_value", {"-f"}, {}, {}, "option requires an argument -- 'f'"},
    {"value_not_allowed", {"--help=yes"}, {}, {}, "option '--help' doesn't allow an argument"},
    {"prefix_named_in_full_in_errors", {"--he=1"}, {}, {}, "option '--help' doesn't allow an argument"},
};

class ParseArguments : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseArguments, OptionsOperandsOrTheError) {
  const ParseCase& c = GetParam();
  if (c.error != nullptr) {
    // FAIL() leaves the test when parse_arguments returns normally; an exception of another type
    // passes this handler and gtest reports it.
    try {
      parse_arguments(c.args, kOptions);
      FAIL() << "no error";
    } catch (const UsageError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    return;
  }
  const ParsedArguments parsed = parse_arguments(c.args, kOptions);
  std::vector<std::string> options;
  for (const GivenOption& o : parsed.options) {
    // An empty value and no value look the same here, so format is written with "=" in either
    // case: "--format=" gives "format=", while "--help" gives "help". An empty category would come
    // out as plain "category".
    const bool has_value = !o.value.empty() || std::string(o.name) == "format";
    options.push_back(std::string(o.name) + (has_value ? "=" + o.value : ""));
  }
  EXPECT_EQ(options, c.options);
  EXPECT_EQ(parsed.operands, c.operands);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, ParseArguments, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(CommandLine, TheLastValueGivenCountsAndAbsentOptionsHaveNone) {
  const std::vector<std::string> args = {"--format=text", "-f", "json", "--list"};
  const ParsedArguments parsed = parse_arguments(args, kOptions);
  // The later "-f json" replaces "--format=text", although one is spelt short and the other long.
  EXPECT_EQ(parsed.value("format"), "json");
  EXPECT_TRUE(parsed.has("list"));
  EXPECT_FALSE(parsed.has("help"));
  // An option that takes a value but was not given yields nullopt, not an empty string.
  EXPECT_EQ(parsed.value("category"), std::nullopt);
}

}  // namespace
}  // namespace tarvo
