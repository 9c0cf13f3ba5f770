// The convert command's cases: each output format, unit and category names
// (exact, by a beginning, with the degree sign spelt three ways, the two
// VOLUME categories), the amounts it refuses with their messages and exit
// statuses, amounts from standard input, --list and usage errors.

#include "command/convert_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tarvo {
namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

Outcome run_convert(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  Outcome o;
  o.status = convert_command(args, in, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

struct CliCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;  // standard input
  int status;
  std::string out;       // standard output exactly, or part(text) for a text it holds
  std::string err_part;  // a text standard error holds; "" for an empty standard error
};

constexpr char kPartMark = '\x01';

// An expected output of which only this text is checked.
std::string part(const std::string& text) { return kPartMark + text; }

void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

const std::string kTwoAtm =
    "PRESSURE    force/area: 2 atm\n"
    "  psi (gauge)      14.696\n"
    "  mmHg             1520\n"
    "  bar              2.0265\n"
    "  g(f)/cm2         2066.454\n"
    "  psia             29.392\n"
    "  dyne/cm2         2026500\n"
    "  lb(f)/ft2        4232.6\n"
    "  kpascal          202.65\n"
    "  ft water (60\u00b0F)  67.86\n"
    "  in water (60\u00b0F)  814.3788\n"
    "* atm              2\n"
    "  kg(f)/cm2        2.0664\n"
    "  in Hg (32\u00b0F)     59.84\n";

const std::string kOneWeekJson =
    "{\"category\": \"TIME\", \"unit\": \"wk\", \"amount\": {\"text\": \"1\", \"value\": 1}, \"results\": ["
    "{\"unit\": \"sec\", \"text\": \"604800\", \"value\": 604800}, "
    "{\"unit\": \"day\", \"text\": \"7\", \"value\": 7}, "
    "{\"unit\": \"min\", \"text\": \"10080\", \"value\": 10080}, "
    "{\"unit\": \"wk\", \"text\": \"1\", \"value\": 1}, "
    "{\"unit\": \"hr\", \"text\": \"168\", \"value\": 168}]}\n";

const std::string kMinusFortyCentigrade =
    "-40\tFahrenheit\t-40\n"
    "-40\tCentigrade\t-40\n"
    "-40\tRankine\t419.67\n"
    "-40\tKelvin\t233.15\n";

// TIME in tsv, for amounts 1 and 3.
const std::string kOneWeekTsv = "1\tsec\t604800\n1\tday\t7\n1\tmin\t10080\n1\twk\t1\n1\thr\t168\n";
const std::string kThreeWeeksTsv = "3\tsec\t1814400\n3\tday\t21\n3\tmin\t30240\n3\twk\t3\n3\thr\t504\n";

const std::string kCategories =
    "ACCELERATION\nAREA\nDENSITY (mass)\nDENSITY (molar)\nENERGY\nFORCE\nLENGTH\nPOWER\nPRESSURE\n"
    "TEMPERATURE\nTIME\nVELOCITY\nVISCOSITY\nVOLUME (U. S. dry)\nVOLUME (U. S. liquid)\nWEIGHT "
    "(avoirdupois)\n";

const CliCase kCases[] = {
    // Formats.
    {"text_two_atm", {"2", "atm"}, "", 0, kTwoAtm, ""},
    {"json_one_week", {"--format", "json", "1", "wk"}, "", 0, kOneWeekJson, ""},
    {"tsv_negative_amount_after_options", {"-ftsv", "-40", "Centigrade"}, "", 0, kMinusFortyCentigrade, ""},
    {"options_after_operands", {"-40", "centigrade", "--format=tsv"}, "", 0, kMinusFortyCentigrade, ""},
    {"double_dash_ends_options", {"-f", "tsv", "--", "-40", "Centigrade"}, "", 0, kMinusFortyCentigrade, ""},
    {"format_by_its_beginning", {"--form=j", "1", "wk"}, "", 0, kOneWeekJson, ""},
    {"format_beginning_of_two", {"--format=t", "1", "wk"}, "", 2, "", "unknown format \"t\""},
    {"unknown_format", {"-f", "xml", "1", "wk"}, "", 2, "", "unknown format \"xml\" (text, tsv or json)"},

    // Amounts as the amount prompt reads them.
    {"hexadecimal_amount", {"-f", "tsv", "&H3", "wk"}, "", 0, kThreeWeeksTsv, ""},
    {"exponent_amount", {"-f", "tsv", "3d0", "wk"}, "", 0, kThreeWeeksTsv, ""},
    {"blanks_in_the_amount", {"-f", "tsv", "  + 3 ", "wk"}, "", 0, kThreeWeeksTsv, ""},
    {"quoted_amount", {"-f", "tsv", "\"3\"", "wk"}, "", 0, kThreeWeeksTsv, ""},
    {"zero_refused",
     {"0", "ft"},
     "",
     1,
     "",
     "tarvo: refused amount 0 ft: LENGTH converts any amount but 0\n"},
    {"empty_amount_refused", {"", "ft"}, "", 1, "", "tarvo: not a number: \"\"\n"},
    {"time_refuses_negative",
     {"-2", "sec"},
     "",
     1,
     "",
     "refused amount -2 sec: TIME converts amounts above 0 only"},
    {"pressure_takes_zero",
     {"-f", "tsv", "0", "psia"},
     "",
     0,
     part("0\tpsi (gauge)\t-14.696\n0\tmmHg\t0\n"),
     ""},
    {"redo_from_start", {"1,5", "ft"}, "", 1, "", "?Redo from start: \"1,5\""},
    {"redo_after_closing_quote", {"\"1\"x", "ft"}, "", 1, "", "?Redo from start"},
    {"comma_inside_quotes_is_not_a_number", {"\"1,5\"", "ft"}, "", 1, "", "not a number: \"1,5\""},
    {"letters_refused", {"abc", "ft"}, "", 1, "", "tarvo: not a number: \"abc\"\n"},
    {"letters_refused_where_the_screen_takes_0", {"abc", "psia"}, "", 1, "", "not a number: \"abc\""},
    {"text_after_the_number", {"12abc", "ft"}, "", 1, "", "not a number: \"12abc\""},
    {"no_digits_after_the_sign", {"+-5", "ft"}, "", 1, "", "not a number"},
    {"longest_amount", {"-f", "tsv", "3" + std::string(254, ' '), "wk"}, "", 0, kThreeWeeksTsv, ""},
    {"amount_too_long", {"3" + std::string(255, ' '), "wk"}, "", 1, "", "amount longer than 255 characters"},
    {"overflow_in_the_products",
     {"1e38", "kcal"},
     "",
     1,
     "",
     "tarvo: overflow converting 1E+38 kcal (line 736)\n"},
    {"overflow_in_the_division", {"1E38", "kBtu"}, "", 1, "", "overflow converting 1E+38 kBtu (line 733)"},
    {"overflow_reading_the_amount",
     {"1e39", "kcal"},
     "",
     1,
     "",
     "overflow reading the amount \"1e39\" (line 731)"},
    {"overflow_in_the_fahrenheit_formula",
     {"5e37", "centigrade"},
     "",
     1,
     "",
     "overflow converting 5E+37 Centigrade (line 1242)"},
    {"overflow_in_the_centigrade_formula",
     {"5e37", "fahrenheit"},
     "",
     1,
     "",
     "overflow converting 5E+37 Fahrenheit (line 1253)"},
    {"whole_number_too_large",
     {"&H10000", "ft"},
     "",
     1,
     "",
     "overflow reading the amount \"&H10000\" (line 1531)"},
    {"control_bytes_never_reach_the_terminal",
     {"\x1b[31m", "ft"},
     "",
     1,
     "",
     "not a number: \"\\u001B[31m\""},

    // Amounts from standard input.
    {"stdin_mixed_lines",
     {"-", "wk", "-f", "tsv"},
     "1\r\nabc\n\n3",
     1,
     kOneWeekTsv + kThreeWeeksTsv,
     "tarvo: input line 2: not a number: \"abc\"\ntarvo: input line 3: not a number: \"\"\n"},
    {"stdin_all_good", {"-f", "tsv", "-", "wk"}, "1\n3\n", 0, kOneWeekTsv + kThreeWeeksTsv, ""},
    {"dash_as_unit_is_unknown", {"-f", "tsv", "wk", "-"}, "1\n", 2, "", "unknown unit \"-\""},
    {"stdin_json_lines", {"-f", "json", "-", "wk"}, "1\n1\n", 0, kOneWeekJson + kOneWeekJson, ""},
    {"stdin_empty", {"-", "wk"}, "", 0, "", ""},
    {"stdin_longest_line_with_cr_lf",
     {"-", "wk", "-f", "tsv"},
     "3" + std::string(254, ' ') + "\r\n",
     0,
     kThreeWeeksTsv,
     ""},
    {"stdin_overlong_line",
     {"-", "wk", "-f", "tsv"},
     std::string(300, '1') + "\n3\n",
     1,
     kThreeWeeksTsv,
     "input line 1: amount longer than 255 characters"},
    {"stdin_text_blocks_apart",
     {"-", "wk"},
     "1\n1\n",
     0,
     "TIME: 1 wk\n  sec  604800\n  day  7\n  min  10080\n* wk   1\n  hr   168\n\n"
     "TIME: 1 wk\n  sec  604800\n  day  7\n  min  10080\n* wk   1\n  hr   168\n",
     ""},

    // Unit names.
    {"unknown_unit", {"1", "furlong"}, "", 2, "", "unknown unit \"furlong\""},
    {"unknown_unit_names_near_ones", {"1", "water"}, "", 2, "", "ft water (60\u00b0F)  PRESSURE"},
    {"amount_and_unit_swapped", {"ft", "2"}, "", 2, "", "the amount comes first"},
    {"ambiguous_prefix", {"1", "ps"}, "", 2, "", "ambiguous unit \"ps\""},
    {"exact_name_wins_over_longer_ones", {"-f", "tsv", "1", "ft"}, "", 0, part("1\tin\t12\n"), ""},
    {"exact_name_with_blanks",
     {"-f", "tsv", "1", "psi (gauge)"},
     "",
     0,
     part("1\tpsi (gauge)\t1\n1\tmmHg\t811.7148\n"),
     ""},
    {"degree_sign_as_deg",
     {"-f", "tsv", "1", "FT WATER (60DEGF)"},
     "",
     0,
     part("1\tft water (60\u00b0F)\t1\n"),
     ""},
    {"degree_sign_as_o",
     {"-f", "tsv", "1", "ft water (60oF)"},
     "",
     0,
     part("1\tft water (60\u00b0F)\t1\n"),
     ""},
    {"degree_sign_in_utf8",
     {"-f", "tsv", "1", "ft water (60\u00b0F)"},
     "",
     0,
     part("1\tft water (60\u00b0F)\t1\n"),
     ""},
    {"unique_prefix", {"-f", "tsv", "1", "ft water"}, "", 0, part("1\tft water (60\u00b0F)\t1\n"), ""},
    {"prefix_inside_deg",
     {"-f", "tsv", "1", "ft water (60de"},
     "",
     0,
     part("1\tft water (60\u00b0F)\t1\n"),
     ""},
    {"prefix_with_a_point", {"-f", "tsv", "1", "mi (int"}, "", 0, part("1\tmi (int. naut)\t1\n"), ""},
    {"code_page_byte_is_not_utf8",
     {"1",
      "ft water (60\xf8"
      "F)"},
     "",
     2,
     "",
     "unknown unit \"ft water (60\\xF8F)\""},

    // The two VOLUME categories.
    {"volume_name_needs_a_category",
     {"1", "quart"},
     "",
     2,
     "",
     "quart  VOLUME (U. S. dry)\n  quart  VOLUME (U. S. liquid)\n"},
    {"volume_dry", {"-f", "tsv", "--category", "dry", "4", "quart"}, "", 0, part("4\tpeck\t.5000001\n"), ""},
    {"volume_liquid_by_label",
     {"-f", "tsv", "-c", "volume (u. s. liquid)", "4", "quart"},
     "",
     0,
     part("4\tgal\t1\n"),
     ""},
    {"volume_liquid_by_word", {"-f", "tsv", "-c", "LIQ", "4", "quart"}, "", 0, part("4\tgal\t1\n"), ""},
    {"volume_alone_is_ambiguous", {"-c", "volume", "4", "quart"}, "", 2, "", "ambiguous category \"volume\""},
    {"unit_not_in_the_category",
     {"-c", "weight", "4", "quart"},
     "",
     2,
     "",
     "unknown unit \"quart\" in WEIGHT (avoirdupois); did you mean:\n  short ton"},
    {"unknown_category", {"-c", "mass-energy", "1", "kg"}, "", 2, "", "unknown category \"mass-energy\""},

    // --list.
    {"list_categories", {"--list"}, "", 0, kCategories, ""},
    {"list_units_and_aliases",
     {"--list", "time"},
     "",
     0,
     "sec  s, second, seconds\nday  days\nmin  minute, minutes\nwk   week, weeks\nhr   h, hour, hours\n",
     ""},
    {"list_units_by_option",
     {"-l", "-c", "temp"},
     "",
     0,
     "Fahrenheit  F, \u00b0F\nCentigrade  C, \u00b0C, celsius\nRankine     R, \u00b0R\nKelvin      K\n",
     ""},
    {"list_tsv", {"-l", "time", "-ftsv"}, "", 0, part("sec\ts\tsecond\tseconds\nday\tdays\n"), ""},
    {"list_json",
     {"-l", "time", "-fjson"},
     "",
     0,
     "[{\"unit\": \"sec\", \"aliases\": [\"s\", \"second\", \"seconds\"]}, {\"unit\": \"day\", \"aliases\": "
     "[\"days\"]}, {\"unit\": \"min\", \"aliases\": [\"minute\", \"minutes\"]}, {\"unit\": \"wk\", "
     "\"aliases\": "
     "[\"week\", \"weeks\"]}, {\"unit\": \"hr\", \"aliases\": [\"h\", \"hour\", \"hours\"]}]\n",
     ""},
    {"list_json_units_without_aliases",
     {"-l", "visc", "-fjson"},
     "",
     0,
     part("[{\"unit\": \"lb/ft-sec\", \"aliases\": []}, "),
     ""},
    {"list_two_categories", {"-l", "time", "area"}, "", 2, "", "--list takes one category at most"},

    // Usage.
    {"no_operands",
     {},
     "",
     2,
     "",
     "missing AMOUNT and UNIT\nTry 'tarvo convert --help' for more information.\n"},
    {"unknown_option", {"--colour", "1", "ft"}, "", 2, "", "unrecognized option '--colour'"},
    {"control_bytes_of_an_option_never_reach_the_terminal",
     {"--\x1b]0;x\x07", "1", "ft"},
     "",
     2,
     "",
     "unrecognized option '--\\u001B]0;x\\u0007'"},
    {"missing_option_value",
     {"1", "ft", "--category"},
     "",
     2,
     "",
     "option '--category' requires an argument"},
};

class ConvertCommand : public ::testing::TestWithParam<CliCase> {};

TEST_P(ConvertCommand, OutputMessageAndStatus) {
  const CliCase& c = GetParam();
  const Outcome o = run_convert(c.args, c.input);
  EXPECT_EQ(o.status, c.status) << o.err;
  if (!c.out.empty() && c.out[0] == kPartMark) {
    EXPECT_NE(o.out.find(c.out.substr(1)), std::string::npos) << o.out;
  } else {
    EXPECT_EQ(o.out, c.out);
  }
  if (c.err_part.empty()) {
    EXPECT_EQ(o.err, "");
  } else {
    EXPECT_NE(o.err.find(c.err_part), std::string::npos) << o.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertCommand, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way of naming the same unit gives the same block.
TEST(ConvertCommandNames, SpellingsOfOneUnitGiveOneBlock) {
  const std::string want = run_convert({"-f", "tsv", "1", "in water (60\u00b0F)"}).out;
  ASSERT_NE(want.find("1\tin water (60\u00b0F)\t1\n"), std::string::npos) << want;
  for (const std::string spelling : {"IN WATER (60\u00b0F)", "in water (60degF)", "in water (60oF)", "in wat",
                                     "in water (60D", "In Water (60Deg"}) {
    SCOPED_TRACE(spelling);
    const Outcome o = run_convert({"-f", "tsv", "1", spelling});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, want);
  }
}

// The two VOLUME categories give their own factors for the same name.
TEST(ConvertCommandNames, VolumeCategoriesKeepTheirOwnFactors) {
  const Outcome dry = run_convert({"-f", "tsv", "-c", "dry", "1", "m3"});
  const Outcome liquid = run_convert({"-f", "tsv", "-c", "liquid", "1", "m3"});
  EXPECT_NE(dry.out.find("1\tcm3 or ml\t1000000\n"), std::string::npos) << dry.out;
  EXPECT_NE(liquid.out.find("1\tcm3 or ml\t999999.9\n"), std::string::npos) << liquid.out;
  EXPECT_NE(dry.out.find("1\tpeck\t"), std::string::npos);
  EXPECT_NE(liquid.out.find("1\tgal\t"), std::string::npos);
}

// A full disk or a closed pipe: the command says so and fails.
TEST(ConvertCommandOutput, AnOutputThatCannotBeWrittenFails) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"2", "atm"}, {"--list"}, {"--help"}}) {
    SCOPED_TRACE(args[0]);
    std::istringstream in;
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(convert_command(args, in, out, err), 1);
    EXPECT_EQ(err.str(), "tarvo: error writing the output\n");
  }
}

TEST(ConvertCommandHelp, DocumentsTheCommand) {
  const Outcome help = run_convert({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: tarvo convert [OPTION]... AMOUNT UNIT [TARGET]...\n", 0), 0u);
  for (const char* part :
       {"--category", "--format", "--terse", "--list", "TARGET", "aliases", "Exit status"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(help.err, "");
}

}  // namespace
}  // namespace tarvo
