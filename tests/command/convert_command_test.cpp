// The convert command's cases: each output format, unit and category names
// (exact, by a beginning, with the degree sign spelt three ways, the two
// VOLUME categories), the amounts it refuses with their messages and exit
// statuses, amounts from standard input, --list and usage errors.

#include "command/convert_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {
namespace {

struct Outcome {
  // The cases expect 0, 1 or 2, so -1 cannot be mistaken for a result of the command.
  int status = -1;
  // Each stream's whole text. How it was divided into writes is lost here; the tests that need
  // that use RecordingOutput.
  std::string out, err;
};

// The arguments begin after "tarvo convert". Without an input text, standard input is at its end
// from the start, which matters only to the cases that read amounts or queries from "-".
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
  // Becomes the test's name in gtest, so two entries must not share one, and only letters, digits
  // and underscores may appear in it.
  const char* name;
  // One string for each argument as the shell would pass it, so blanks inside a string are part of
  // that argument: {"2 atm", "psia"} has the amount and the unit in one operand, {"2", "atm",
  // "psia"} in two.
  std::vector<std::string> args;
  // Used by the cases with "-". The limit of 255 characters leaves out the line end: "3" and 254
  // blanks before CR LF is still converted, while a line of 300 digits is refused and the line
  // after it still read.
  std::string input;  // standard input
  // 0 when everything was converted, 1 for a refused amount or an overflow, 2 for a usage error or
  // a name that cannot be settled. When several input lines fail, the highest counts: "0 ft" and
  // "2 furlong" in one input give 2.
  int status;
  // With -t a refused line still takes up one empty line for each value it asked for, so that
  // results stay in step with the input: "0 wk day hr" gives two, and "0 ft" without targets gives
  // thirteen, one for each LENGTH unit.
  std::string out;       // standard output exactly, or part(text) for a text it holds
  // Most entries give just the telling words, so the rest of a message may change freely; an entry
  // that begins with "tarvo: " and ends in a line end pins the message more closely.
  std::string err_part;  // a text standard error holds; "" for an empty standard error
};

// Put in front of an expected output by part and looked for by the ConvertCommand test. It is a
// control byte that none of the expected outputs begins with, so an exact text is not taken for a
// partial one.
constexpr char kPartMark = '\x01';

// An expected output of which only this text is checked.
std::string part(const std::string& text) { return kPartMark + text; }

// gtest finds this by the argument's type, which is why it stands in the same namespace as
// CliCase; a failing case is then shown by its name.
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

// One record on one line. "text" is the number as the other formats print it and "value" is a JSON
// number. Cases with input lines cut off the leading brace with substr(1) and put "{\"line\": 1, "
// in its place, so the record must go on beginning with that brace.
const std::string kOneWeekJson =
    "{\"category\": \"TIME\", \"unit\": \"wk\", \"amount\": {\"text\": \"1\", \"value\": 1}, \"results\": ["
    "{\"unit\": \"sec\", \"text\": \"604800\", \"value\": 604800}, "
    "{\"unit\": \"day\", \"text\": \"7\", \"value\": 7}, "
    "{\"unit\": \"min\", \"text\": \"10080\", \"value\": 10080}, "
    "{\"unit\": \"wk\", \"text\": \"1\", \"value\": 1}, "
    "{\"unit\": \"hr\", \"text\": \"168\", \"value\": 168}]}\n";

// The amount, the unit and the value, separated by tabs. -40 is the same in Fahrenheit and
// Centigrade; Rankine is -40 + 459.67 = 419.67 and Kelvin -40 + 273.15 = 233.15. The cases that
// share it differ only in how the negative amount is kept from being read as an option.
const std::string kMinusFortyCentigrade =
    "-40\tFahrenheit\t-40\n"
    "-40\tCentigrade\t-40\n"
    "-40\tRankine\t419.67\n"
    "-40\tKelvin\t233.15\n";

// TIME in tsv, for amounts 1 and 3.
const std::string kOneWeekTsv = "1\tsec\t604800\n1\tday\t7\n1\tmin\t10080\n1\twk\t1\n1\thr\t168\n";
// Three times the week above: 3 * 604800 = 1814400 seconds and 3 * 168 = 504 hours. The first
// column shows the number read and not the text typed, so "&H3", "3d0", "  + 3 " and a quoted 3
// are all expected to give these lines.
const std::string kThreeWeeksTsv = "3\tsec\t1814400\n3\tday\t21\n3\tmin\t30240\n3\twk\t3\n3\thr\t504\n";

// Sixteen labels, one a line, in alphabetical order; the last literal breaks in the middle of
// WEIGHT (avoirdupois), which is a single line of output.
const std::string kCategories =
    "ACCELERATION\nAREA\nDENSITY (mass)\nDENSITY (molar)\nENERGY\nFORCE\nLENGTH\nPOWER\nPRESSURE\n"
    "TEMPERATURE\nTIME\nVELOCITY\nVISCOSITY\nVOLUME (U. S. dry)\nVOLUME (U. S. liquid)\nWEIGHT "
    "(avoirdupois)\n";

// Expected numbers are the command's own, to at most seven digits and without a zero before the
// point. Rounding in the last digit is part of them: 4 dry quarts give .5000001 peck and not .5,
// so do not tidy such values. A name that both VOLUME categories have means the liquid unit unless
// -c or a target settles it: 1 quart gives .25 gal, but with -c dry the table has no gal and 4
// quarts come out in pecks.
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
     "tarvo: input line 2: not a number: \"abc\"\n"},  // the blank line 3 is left out
    {"stdin_all_good", {"-f", "tsv", "-", "wk"}, "1\n3\n", 0, kOneWeekTsv + kThreeWeeksTsv, ""},
    {"dash_as_unit_is_unknown", {"-f", "tsv", "wk", "-"}, "1\n", 2, "", "unknown unit \"-\""},
    {"stdin_json_lines",
     {"-f", "json", "-", "wk"},
     "1\n1\n",
     0,
     "{\"line\": 1, " + kOneWeekJson.substr(1) + "{\"line\": 2, " + kOneWeekJson.substr(1),
     ""},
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
    {"unknown_unit_names_near_ones", {"1", "water"}, "", 2, "", "ft water (60\u00b0F) (PRESSURE)"},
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
    {"volume_name_both_have_is_liquid", {"-f", "tsv", "1", "quart"}, "", 0, part("1\tgal\t.25\n"), ""},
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
     "tarvo: \"quart\" is a unit of VOLUME (U. S. dry) and VOLUME (U. S. liquid), not of WEIGHT "
     "(avoirdupois), "
     "the category given\n"},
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

    // Targets: only the units asked for, in the order given.
    {"targets_in_the_order_given",
     {"2", "atm", "psia", "mmHg", "atm"},
     "",
     0,
     "PRESSURE    force/area: 2 atm\n  psia  29.392\n  mmHg  1520\n* atm   2\n",
     ""},
    {"targets_tsv",
     {"-ftsv", "2", "atm", "mmHg", "psi (gauge)"},
     "",
     0,
     "2\tmmHg\t1520\n2\tpsi (gauge)\t14.696\n",
     ""},
    {"targets_json",
     {"-fjson", "1", "wk", "day", "hr"},
     "",
     0,
     "{\"category\": \"TIME\", \"unit\": \"wk\", \"amount\": {\"text\": \"1\", \"value\": 1}, \"results\": ["
     "{\"unit\": \"day\", \"text\": \"7\", \"value\": 7}, {\"unit\": \"hr\", \"text\": \"168\", \"value\": "
     "168}]}\n",
     ""},
    {"target_of_another_category",
     {"2", "atm", "kcal"},
     "",
     2,
     "",
     "tarvo: \"kcal\" is a unit of ENERGY, not of PRESSURE, the category of \"atm\"\n"},
    {"targets_looked_up_in_the_category_first",
     {"-ftsv", "1", "gal", "liter"},
     "",
     0,
     "1\tliter\t3.78543\n",
     ""},
    // A beginning in UNIT's category does not win over a whole name or an
    // alias of another: "kg" is WEIGHT's, "m" the alias of meter.
    {"target_name_of_another_category_beats_a_beginning",
     {"-t", "2", "atm", "kg"},
     "",
     2,
     "",
     "tarvo: \"kg\" is a unit of WEIGHT (avoirdupois), not of PRESSURE, the category of \"atm\"; in PRESSURE "
     "it begins:\n"
     "  kg(f)/cm2 (PRESSURE)\n"},
    {"target_alias_of_another_category_beats_a_beginning",
     {"-t", "2", "atm", "m"},
     "",
     2,
     "",
     "tarvo: \"m\" is a unit of LENGTH, not of PRESSURE, the category of \"atm\"; in PRESSURE it begins:\n"
     "  mmHg (PRESSURE)\n"},
    {"target_of_both_volume_categories",
     {"2", "atm", "quart"},
     "",
     2,
     "",
     "\"quart\" is a unit of VOLUME (U. S. dry) and VOLUME (U. S. liquid), not of PRESSURE"},
    {"unknown_target_names_near_ones_of_the_category",
     {"2", "atm", "psai"},
     "",
     2,
     "",
     "unknown unit \"psai\" in PRESSURE; did you mean:\n  psia (PRESSURE)\n"},
    {"ambiguous_target_within_the_category",
     {"2", "atm", "ps"},
     "",
     2,
     "",
     "ambiguous unit \"ps\" in PRESSURE"},
    {"target_settles_the_volume_category", {"-ftsv", "1", "liter", "gal"}, "", 0, "1\tgal\t.2641708\n", ""},
    {"targets_both_volumes_have_leave_the_liquid_unit",
     {"-t", "1", "liter", "pint"},
     "",
     0,
     "2.113366\n",
     ""},
    {"category_with_targets", {"-ftsv", "-c", "dry", "1", "liter", "pint"}, "", 0, "1\tpint\t1.816155\n", ""},
    {"temperature_targets", {"-t", "100", "C", "F", "K"}, "", 0, "212\n373.15\n", ""},

    // Terse: the values alone.
    {"terse_one_target", {"-t", "2", "atm", "psia"}, "", 0, "29.392\n", ""},
    {"terse_every_unit_in_screen_order", {"--terse", "1", "wk"}, "", 0, "604800\n7\n10080\n1\n168\n", ""},
    {"terse_keeps_the_minus_sign", {"-t", "0", "psia", "psi (gauge)"}, "", 0, "-14.696\n", ""},
    {"terse_amounts_from_standard_input", {"-t", "-", "atm", "psia"}, "1\n2\n", 0, "14.696\n29.392\n", ""},
    {"terse_takes_no_json", {"-t", "-fjson", "1", "wk"}, "", 2, "", "--terse writes the values as text"},

    // One operand: the amount, blanks, the unit; split where the rest is a
    // unit's name, with the longest amount.
    {"one_operand_and_a_target", {"-t", "2 atm", "psia"}, "", 0, "29.392\n", ""},
    {"one_operand_every_unit", {"-ftsv", "3 wk"}, "", 0, kThreeWeeksTsv, ""},
    {"one_operand_unit_beginning_with_e", {"-t", "5 erg", "kcal"}, "", 0, "1.194458E-10\n", ""},
    {"one_operand_unit_beginning_with_d", {"-t", "2 day", "hr"}, "", 0, "48\n", ""},
    {"one_operand_dram", {"-t", "3 dram", "oz"}, "", 0, ".1875\n", ""},
    {"one_operand_hexadecimal_amount", {"-t", "&H2 atm", "psia"}, "", 0, "29.392\n", ""},
    {"one_operand_amount_with_blanks", {"-t", "1 000 ft", "yd"}, "", 0, "333.333\n", ""},
    {"one_operand_exponent_with_blanks", {"-t", "1 e 3 ft", "yd"}, "", 0, "333.333\n", ""},
    {"one_operand_unit_with_blanks", {"-t", "2 psi (gauge)", "atm"}, "", 0, "1.136091\n", ""},
    {"one_operand_names_with_blanks_and_a_target",
     {"-t", "2 ft water (60degF) psia"},
     "",
     0,
     ".866254\n",
     ""},
    {"one_operand_negative_amount", {"-t", "-40 degC", "F"}, "", 0, "-40\n", ""},
    {"one_operand_not_a_number", {"abc atm"}, "", 1, "", "tarvo: not a number: \"abc\"\n"},
    {"one_operand_unknown_unit", {"2 furlong"}, "", 2, "", "unknown unit \"furlong\""},
    {"one_operand_without_a_unit", {"2"}, "", 2, "", "missing UNIT after the amount"},
    {"one_operand_without_an_amount", {"atm"}, "", 2, "", "missing AMOUNT or UNIT"},

    // Queries from standard input: AMOUNT UNIT [TARGET]... a line.
    {"query_lines",
     {"-t", "-"},
     "2 atm psia\n5 erg kcal\n3 mph km/h\n-40 C F\n2 psi (gauge) atm\n",
     0,
     "29.392\n1.194458E-10\n4.82804\n-40\n1.136091\n",
     ""},
    {"query_lines_every_unit", {"-ftsv", "-"}, "1 wk\n3 wk\n", 0, kOneWeekTsv + kThreeWeeksTsv, ""},
    {"query_lines_refused_go_on",
     {"-t", "-"},
     "2 atm psia\n0 ft\n2 furlong\n1 wk hr\n",
     2,
     "29.392\n" + std::string(13, '\n') + "\n168\n",  // an empty line for each value asked for
     "input line 3: unknown unit \"furlong\""},
    {"query_lines_category", {"-t", "-c", "liquid", "-"}, "1 quart pint\n", 0, "2\n", ""},
    // Query files: blank and comment lines left out, -t's values in line
    // with their inputs, JSON records with their line, kind and candidates.
    {"query_lines_blank_and_comment_lines_left_out",
     {"-t", "-"},
     "2 atm psia\n\n   \t\n# atm to psia\n  # indented\r\n1 wk hr\n#",
     0,
     "29.392\n168\n",
     ""},
    {"amount_lines_blank_and_comment_lines_left_out",
     {"-t", "-", "atm", "psia"},
     "2\n\n# two\n1\n",
     0,
     "29.392\n14.696\n",
     ""},
    {"terse_query_lines_in_line_with_their_inputs",
     {"-t", "-"},
     "2 atm psia mmHg\n0 wk day hr\n2 atm furlong mmHg\n5 kn\n1 wk hr\n",
     2,
     "29.392\n1520\n"
     "\n\n"  // 0 wk: two values asked for
     "\n\n"  // furlong: two
     "\n"    // kn: a foreign UNIT, the count unknown
     "168\n",
     "input line 4: \"kn\" is not a unit of the tables"},
    {"terse_amount_lines_in_line_with_their_inputs",
     {"-t", "-", "wk", "day", "hr"},
     "1\n0\nabc\n2\n",
     1,
     "7\n168\n\n\n\n\n14\n336\n",
     "input line 3: not a number: \"abc\""},
    {"json_records_of_query_lines",
     {"-f", "json", "-"},
     "1 torr\n1 ps\n1 furlong\n2 atm kcal\nabc\n1e99 kcal\n0 wk\n5\n# a comment\n\n2 atm psia\n",
     2,
     "{\"line\": 1, \"input\": \"1 torr\", \"error\": \"\\\"torr\\\" is not a unit of the tables (1/760 atm, "
     "about 1 mmHg); the nearest:\\n  mmHg (PRESSURE)\", \"kind\": \"foreign-unit\", \"candidates\": "
     "[{\"unit\": "
     "\"mmHg\", \"category\": \"PRESSURE\"}]}\n"
     "{\"line\": 2, \"input\": \"1 ps\", \"error\": \"ambiguous unit \\\"ps\\\" (give more of the name); it "
     "could be:\\n  psi (gauge) (PRESSURE)\\n  psia (PRESSURE)\", \"kind\": \"ambiguous-unit\", "
     "\"candidates\": "
     "[{\"unit\": \"psi (gauge)\", \"category\": \"PRESSURE\"}, {\"unit\": \"psia\", \"category\": "
     "\"PRESSURE\"}]}\n"
     "{\"line\": 3, \"input\": \"1 furlong\", \"error\": \"unknown unit \\\"furlong\\\" ('tarvo convert "
     "--list' "
     "lists the categories, 'tarvo convert --list CATEGORY' their units)\", \"kind\": \"unknown-unit\", "
     "\"candidates\": []}\n"
     "{\"line\": 4, \"input\": \"2 atm kcal\", \"error\": \"\\\"kcal\\\" is a unit of ENERGY, not of "
     "PRESSURE, "
     "the category of \\\"atm\\\"\", \"kind\": \"wrong-category\", \"candidates\": [{\"unit\": \"kcal\", "
     "\"category\": \"ENERGY\"}]}\n"
     "{\"line\": 5, \"input\": \"abc\", \"error\": \"no unit in \\\"abc\\\"\", \"kind\": \"not-a-number\"}\n"
     "{\"line\": 6, \"input\": \"1e99 kcal\", \"error\": \"overflow reading the amount \\\"1e99\\\" (line "
     "731)\", \"kind\": \"overflow\"}\n"
     "{\"line\": 7, \"input\": \"0 wk\", \"error\": \"refused amount 0 wk: TIME converts amounts above 0 "
     "only\", \"kind\": \"refused-amount\"}\n"
     "{\"line\": 8, \"input\": \"5\", \"error\": \"no unit after the amount\", \"kind\": \"unknown-unit\", "
     "\"candidates\": []}\n"
     "{\"line\": 11, \"category\": \"PRESSURE\", \"unit\": \"atm\", \"amount\": {\"text\": \"2\", \"value\": "
     "2}, "
     "\"results\": [{\"unit\": \"psia\", \"text\": \"29.392\", \"value\": 29.392000198364258}]}\n",
     "tarvo: input line 8: no unit after the amount\n"},
    {"json_record_of_a_line_too_long",
     {"-f", "json", "-"},
     std::string(300, '0') + " ft\n",
     1,
     "{\"line\": 1, \"input\": \"" + std::string(300, '0') +
         " ft\", \"error\": \"amount longer than 255 characters\", \"kind\": \"too-long\"}\n",
     "tarvo: input line 1: amount longer than 255 characters\n"},
    {"version", {"--version"}, "", 0, "tarvo convert\n", ""},
    {"query_lines_json_record_for_each_refused",
     {"-fjson", "-"},
     "1 wk\nabc\n",
     2,
     "{\"line\": 1, " + kOneWeekJson.substr(1) +
         "{\"line\": 2, \"input\": \"abc\", \"error\": \"no unit in \\\"abc\\\"\", \"kind\": "
         "\"not-a-number\"}\n",
     "tarvo: input line 2: no unit in \"abc\"\n"},
    {"query_line_after_a_byte_order_mark",
     {"-t", "-"},
     "\xEF\xBB\xBF"
     "2 atm psia\r\n",
     0,
     "29.392\n",
     ""},

    // What standard input holds, and what is echoed from it.
    {"amount_line_after_a_byte_order_mark",
     {"-t", "-", "atm", "psia"},
     "\xEF\xBB\xBF"
     "2\n",
     0,
     "29.392\n",
     ""},
    {"byte_order_mark_only_before_the_first_line",
     {"-t", "-", "atm", "psia"},
     "2\n\xEF\xBB\xBF"
     "2\n",
     1,
     "29.392\n\n",
     "tarvo: input line 2: not a number: \"\\uFEFF2\"\n"},
    {"json_record_for_a_refused_amount_line",
     {"-fjson", "-", "wk"},
     "1\n0\n",
     1,
     "{\"line\": 1, " + kOneWeekJson.substr(1) +
         "{\"line\": 2, \"input\": \"0\", \"error\": \"refused amount 0 wk: TIME converts amounts "
         "above 0 only\", \"kind\": \"refused-amount\"}\n",
     "tarvo: input line 2: refused amount 0 wk"},
    {"json_record_input_is_utf8",
     {"-fjson", "-", "wk"},
     "\xff\n",
     1,
     "{\"line\": 1, \"input\": \"\\ufffd\", \"error\": \"not a number: \\\"\\\\xFF\\\"\", \"kind\": "
     "\"not-a-number\"}\n",
     "not a number: \"\\xFF\""},
    {"bidi_control_shown_escaped", {"2\u202e", "ft"}, "", 1, "", "tarvo: not a number: \"2\\u202E\"\n"},
    {"backslash_shown_doubled", {"2\\u202E", "ft"}, "", 1, "", "not a number: \"2\\\\u202E\""},

    // Aliases and near misses.
    {"alias_for_the_unit", {"-ftsv", "2", "metre", "ft"}, "", 0, "2\tft\t6.561658\n", ""},
    {"near_miss",
     {"1", "meeter"},
     "",
     2,
     "",
     "tarvo: unknown unit \"meeter\"; did you mean:\n  meter (LENGTH)\n"},
    {"near_miss_of_an_alias", {"1", "celcius"}, "", 2, "", "did you mean:\n  Centigrade (TEMPERATURE)\n"},
    {"ambiguous_name_lists_each_unit_with_its_category",
     {"1", "p"},
     "",
     2,
     "",
     "  pint (VOLUME (U. S. dry))\n  pint (VOLUME (U. S. liquid))\n"},
    {"beginning_of_a_name_both_volumes_have", {"-ftsv", "1", "pi", "fl oz"}, "", 0, "1\tfl oz\t16\n", ""},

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

// Holds no state of its own, so a case cannot affect the next one; each run gets fresh streams
// from run_convert.
class ConvertCommand : public ::testing::TestWithParam<CliCase> {};

TEST_P(ConvertCommand, OutputMessageAndStatus) {
  const CliCase& c = GetParam();
  const Outcome o = run_convert(c.args, c.input);
  // On a mismatch the command's own message is printed too, which usually tells why the status
  // differs.
  EXPECT_EQ(o.status, c.status) << o.err;
  // An empty expected output is not partial: it goes to the exact comparison below and demands
  // that nothing was written.
  if (!c.out.empty() && c.out[0] == kPartMark) {
    // substr(1) drops the mark, which the command never writes, before the search.
    EXPECT_NE(o.out.find(c.out.substr(1)), std::string::npos) << o.out;
  } else {
    // Compared in full, so blanks, line ends and the order of the units all count.
    EXPECT_EQ(o.out, c.out);
  }
  // This needs a branch of its own: find with an empty text succeeds in any string, so the search
  // below would let an unexpected message through.
  if (c.err_part.empty()) {
    EXPECT_EQ(o.err, "");
  } else {
    // The text may stand anywhere, since messages begin with "tarvo: " and may go on with advice
    // or a list of candidates.
    EXPECT_NE(o.err.find(c.err_part), std::string::npos) << o.err;
  }
}

// The entry's name replaces gtest's running number, so a failure can be found in the table and a
// single case picked with a filter, also after entries are added above it.
INSTANTIATE_TEST_SUITE_P(Cases, ConvertCommand, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Every way of naming the same unit gives the same block.
TEST(ConvertCommandNames, SpellingsOfOneUnitGiveOneBlock) {
  // The reference block is made by the unit's name as the table spells it, and the other spellings
  // are held to it.
  const std::string want = run_convert({"-f", "tsv", "1", "in water (60\u00b0F)"}).out;
  // Asserted before the loop: if the reference run failed, its output would be empty, and
  // spellings that failed as well would seem to agree with it.
  ASSERT_NE(want.find("1\tin water (60\u00b0F)\t1\n"), std::string::npos) << want;
  // Three things are varied: letter case, the degree sign (itself, "deg" or "o") and how much of
  // the name is given. "in water (60D" and "In Water (60Deg" end within or just after "deg", so a
  // beginning has to be matched against that spelling of the sign as well.
  for (const std::string spelling : {"IN WATER (60\u00b0F)", "in water (60degF)", "in water (60oF)", "in wat",
                                     "in water (60D", "In Water (60Deg"}) {
    SCOPED_TRACE(spelling);
    const Outcome o = run_convert({"-f", "tsv", "1", spelling});
    EXPECT_EQ(o.status, 0) << o.err;
    // The block names the unit as the table does and never as it was typed, which is why outputs
    // for different spellings can be equal at all.
    EXPECT_EQ(o.out, want);
  }
}

// The two VOLUME categories give their own factors for the same name.
TEST(ConvertCommandNames, VolumeCategoriesKeepTheirOwnFactors) {
  // m3 is a unit of both VOLUME categories, so -c alone decides which table is used.
  const Outcome dry = run_convert({"-f", "tsv", "-c", "dry", "1", "m3"});
  const Outcome liquid = run_convert({"-f", "tsv", "-c", "liquid", "1", "m3"});
  // Each category converts with its own constants: a cubic metre is 1000000 cm3 by the dry table
  // and 999999.9 by the liquid one. Both are expected results, so sharing one factor between the
  // tables would break this test.
  EXPECT_NE(dry.out.find("1\tcm3 or ml\t1000000\n"), std::string::npos) << dry.out;
  EXPECT_NE(liquid.out.find("1\tcm3 or ml\t999999.9\n"), std::string::npos) << liquid.out;
  // Looking for peck in one block and gal in the other shows that the intended category was
  // listed, apart from the factors.
  EXPECT_NE(dry.out.find("1\tpeck\t"), std::string::npos);
  EXPECT_NE(liquid.out.find("1\tgal\t"), std::string::npos);
}

// A full disk or a closed pipe: the command says so and fails.
TEST(ConvertCommandOutput, AnOutputThatCannotBeWrittenFails) {
  // Covers a conversion, a listing and the help text, which must all notice the failure. Only the
  // first element spells out its type; the plain braces after it take the type from there.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"2", "atm"}, {"--list"}, {"--help"}}) {
    SCOPED_TRACE(args[0]);
    std::istringstream in;
    std::ostringstream out, err;
    // Set before the run, so that from the first one on no write to this stream can succeed.
    out.setstate(std::ios::badbit);
    // The same status as for a refused amount, although the arguments are good and nothing is
    // wrong with the input.
    EXPECT_EQ(convert_command(args, in, out, err), 1);
    // The error stream still works, so the one message must arrive, and nothing else may stand
    // beside it.
    EXPECT_EQ(err.str(), "tarvo: error writing the output\n");
  }
}

// Each write the command makes, as it made it.
class RecordingOutput : public ByteOutput {
 public:
  // One entry for each call of write, in order, so that a test can see where one write ended and
  // the next began.
  std::vector<std::string> writes;
  // Copies the bytes, because a string_view does not own them and the caller may reuse its buffer
  // after the call. Returning true reports success, so this output never fails.
  bool write(std::string_view bytes) override {
    writes.emplace_back(bytes);
    return true;
  }
};

// Input given out a few bytes at a time, then an error.
class FailingInput : public ByteInput {
 public:
  // Takes over the text to be handed out. The failure comes once it is used up, so an empty text
  // fails on the first read.
  explicit FailingInput(std::string bytes) : bytes_(std::move(bytes)) {}
  // Returns the number of bytes put into the buffer, or nullopt for a failure. As long as size is
  // not 0 it does not return 0, so the reader meets an error where the input would otherwise just
  // end.
  std::optional<std::size_t> read(char* buffer, std::size_t size) override {
    if (bytes_.empty()) {
      // Left in the base class's member; the same words come back at the end of the command's
      // message about standard input.
      error_ = "Input/output error";
      return std::nullopt;
    }
    // At most three bytes a call, so lines are cut across reads: "1\n2\n3" arrives as "1\n2" and
    // then "\n3", and the reader has to join the pieces. The braces make all three values size_t,
    // as std::min needs one type.
    const std::size_t n = std::min({size, bytes_.size(), std::size_t{3}});
    // copy adds no null byte, so exactly n bytes of the buffer are touched. Erasing them
    // afterwards makes the next call go on from there.
    bytes_.copy(buffer, n);
    bytes_.erase(0, n);
    return n;
  }

 private:
  // What has not been read yet; it shrinks from the front.
  std::string bytes_;
};

// Every message, however many lines it has, goes out in one write, and
// after the output written before it.
TEST(ConvertCommandMessages, EachInOneWrite) {
  // Five kinds of failure: an ambiguous unit with its list of candidates, a near miss, an unknown
  // option, a refused amount and an ambiguous category. Several of them have messages of more than
  // one line, where writing line by line would show.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"1", "p"},
                                               {"1", "meeter"},
                                               {"--colour"},
                                               {"0", "ft"},
                                               {"-c", "volume", "1", "L"}}) {
    SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
    std::istringstream in;
    StreamInput input(in);
    RecordingOutput out, err;
    // The statuses differ, 1 for the refused amount and 2 for the others, and the table already
    // checks them; here the run only has to fail.
    EXPECT_NE(convert_command(args, input, out, err), 0);
    // Asserted, because the lines below use writes[0]. One write keeps a message of several lines
    // together when other programs write to the same terminal or log.
    ASSERT_EQ(err.writes.size(), 1u);
    EXPECT_TRUE(err.writes[0].starts_with("tarvo: ")) << err.writes[0];
    EXPECT_TRUE(err.writes[0].ends_with("\n")) << err.writes[0];
  }
  // A good line, an unknown unit, a refused amount and a good line again, so messages arise while
  // output is still being gathered.
  std::istringstream lines("1 wk hr\n1 furlong\n0 wk\n2 wk hr\n");
  StreamInput input(lines);
  RecordingOutput out, err;
  // The unknown unit calls for 2 and the refused amount for 1; the higher status is returned,
  // although the last line was converted.
  EXPECT_EQ(convert_command(std::vector<std::string>{"-t", "-"}, input, out, err), 2);
  // One write for each message, in the order of the lines, with line numbers counted from 1. Both
  // are compared in full, so a change of wording shows up here as well.
  EXPECT_EQ(err.writes,
            (std::vector<std::string>{
                "tarvo: input line 2: unknown unit \"furlong\" ('tarvo convert --list' lists the "
                "categories, 'tarvo convert --list CATEGORY' their units)\n",
                "tarvo: input line 3: refused amount 0 wk: TIME converts amounts above 0 only\n"}));
  // The first line's value, and the empty line that stands for the second,
  // were written before the first message.
  ASSERT_FALSE(out.writes.empty());
  // A week is 168 hours, and the second line asked for one value, hence the one empty line. Both
  // come in a single write: output is gathered and then written out before a message, so that the
  // two appear in the right order on a terminal.
  EXPECT_EQ(out.writes.front(), "168\n\n");
}

// An input that fails part way: what was read is converted and written,
// then one line says why the rest could not be read, and the status is 2.
TEST(ConvertCommandInput, AReadErrorEndsTheRunWithStatusTwo) {
  // The two argument lists take the two ways of reading standard input: amounts for a unit named
  // in the arguments, and queries that carry their own unit.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-t", "-", "wk", "hr"}, {"-t", "-"}}) {
    SCOPED_TRACE(args.size());
    // Four arguments mean amount lines and two mean query lines. The final 3 has no line end, so
    // the error strikes in the middle of a line.
    FailingInput in(args.size() == 4 ? "1\n2\n3" : "1 wk hr\n2 wk hr\n3");
    RecordingOutput out, err;
    // A read error gives 2, not 1, and does so even though all the complete lines were converted.
    EXPECT_EQ(convert_command(args, in, out, err), 2);
    std::string written;
    // The writes are joined because their number does not matter here, only the bytes.
    for (const std::string& w : out.writes) written += w;
    // One and two weeks in hours. There is no 504 for the cut-off 3: the rest of that line is
    // unknown, so it might have been the start of 30.
    EXPECT_EQ(written, "168\n336\n");
    // Exactly one message, and none about the unfinished line, which would otherwise be reported
    // as a query without a unit.
    EXPECT_EQ(err.writes,
              std::vector<std::string>{"tarvo: cannot read standard input: Input/output error\n"});
  }
}

TEST(ConvertCommandHelp, DocumentsTheCommand) {
  const Outcome help = run_convert({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can only match at the very beginning, so the usage line has to be the
  // first thing written.
  EXPECT_EQ(help.out.rfind("Usage: tarvo convert [OPTION]... AMOUNT UNIT [TARGET]...\n", 0), 0u);
  // The loop variable hides the function part within this loop. The words are options and topics
  // that the help must mention somewhere; their order and the text around them are left open.
  for (const char* part :
       {"--category", "--format", "--terse", "--list", "TARGET", "aliases", "Exit status"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  // Help that was asked for belongs on standard output alone, so that it can be piped; with status
  // 0 it does not count as a usage error.
  EXPECT_EQ(help.err, "");
}

}  // namespace
}  // namespace tarvo
