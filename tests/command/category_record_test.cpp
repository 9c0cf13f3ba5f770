// A seventeenth category is one record: the command converts, lists and
// names it, and the completion scripts offer it, with nothing else changed.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command/convert_command.h"
#include "completions/completion_data.h"
#include "tests/support/extra_category.h"
#include "units/unit_tables.h"

namespace tarvo::testing {
namespace {

class SeventeenCategories : public ::testing::Test {
 protected:
  const std::vector<CategoryRecord> records = with_frequency();
  const UnitTables tables = build_unit_tables(records);

  // What the command writes on standard output for the arguments, and its status.
  std::string convert(const std::vector<std::string>& args, int expected_status = 0) {
    std::istringstream in;
    std::ostringstream out, err;
    StreamInput input(in);
    StreamOutput output(out), errors(err);
    EXPECT_EQ(convert_command(args, input, output, errors, tables), expected_status) << err.str();
    return out.str();
  }
};

TEST_F(SeventeenCategories, TheCommandConvertsListsAndNamesIt) {
  EXPECT_EQ(convert({"-t", "3", "kHz", "Hz", "rpm"}), "3000\n180000\n");
  EXPECT_EQ(convert({"--format=tsv", "2", "rpm", "Hz"}), "2\tHz\t3.333334E-02\n");
  const std::string list = convert({"--list"});
  EXPECT_NE(list.find("FREQUENCY (cycles)\n"), std::string::npos) << list;
  const std::string units = convert({"--list", "freq"});
  EXPECT_NE(units.find("rpm"), std::string::npos) << units;
  // A target from another category is refused as ever.
  convert({"1", "Hz", "atm"}, 2);
}

TEST_F(SeventeenCategories, TheCompletionScriptsOfferIt) {
  const CompletionData data = completion_data(tables);
  for (const std::string* script : {&data.bash, &data.zsh, &data.fish}) {
    EXPECT_NE(script->find("FREQUENCY (cycles)"), std::string::npos);
    EXPECT_NE(script->find("kHz"), std::string::npos);
    EXPECT_NE(script->find("cycles"), std::string::npos);
  }
  // The built-in tables' scripts do not.
  EXPECT_EQ(completion_data(unit_tables()).bash.find("FREQUENCY"), std::string::npos);
}

}  // namespace
}  // namespace tarvo::testing
