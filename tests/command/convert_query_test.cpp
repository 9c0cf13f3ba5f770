// Query lines split into an amount and unit names, against a small table of
// names: the longest amount whose rest is all names, and what is taken when
// there is none; and a line of many words costs a few name tests a word.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "command/convert_query.h"

namespace tarvo {
namespace {

// Names of one or two words; the first name of a rest must be one of
// `first_names` (a category's units), the others any of `names`.
class TableNames : public RestNames {
 public:
  const Names& names_of(std::string_view rest) override {
    auto it = remembered_.find(std::string(rest));
    if (it == remembered_.end()) {
      it = remembered_.emplace(std::string(rest), read_names(rest)).first;
    }
    return it->second;
  }
  const Names* known(std::string_view) override { return nullptr; }
  bool names_unit(std::string_view name, bool first) override {
    ++tests;
    const std::set<std::string, std::less<>>& in = first ? first_names_ : names_;
    return in.find(name) != in.end();
  }
  std::size_t most_words() const override { return 2; }

  long tests = 0;

 private:
  std::set<std::string, std::less<>> first_names_ = {"atm", "ft water", "ft"};
  std::set<std::string, std::less<>> names_ = {"atm", "ft water", "ft", "psia", "kg"};
  std::map<std::string, Names> remembered_;
};

struct SplitCase {
  const char* name;
  const char* text;
  const char* amount;
  const char* rest;
  bool all_name_units;
};

const SplitCase kSplits[] = {
    {"amount_and_unit", "2 atm", "2", "atm", true},
    {"two_word_name_then_target", "2 ft water psia", "2", "ft water psia", true},
    {"blanks_in_the_amount", "1 000 atm", "1 000", "atm", true},
    {"letters_an_amount_may_hold", "5 e atm", "5 e", "atm", true},
    {"first_name_must_be_a_first_name", "2 psia atm", "2", "psia atm", false},
    {"unknown_target_keeps_the_amount", "2 atm zz", "2", "atm zz", false},
    {"no_amount_reads_the_names_do", "x atm psia", "x", "atm psia", true},
    {"nothing_reads", "x y zz", "x", "y zz", false},
    {"one_word_is_all_amount", "2", "2", "", true},
    // An amount written together with its unit: the longest amount whose
    // rest is all names.
    {"amount_and_unit_together", "2atm", "2", "atm", true},
    {"amount_and_unit_together_then_a_target", "2atm psia", "2", "atm psia", true},
    {"exponent_and_unit_together", "1e3ft", "1e3", "ft", true},
    {"together_after_blanks", "  -4.5ft", "  -4.5", "ft", true},
    {"together_but_no_name", "2zz", "2zz", "", true},
    {"together_but_the_rest_no_names", "2atm zz", "2atm", "zz", false},
    {"hexadecimal_amounts_take_letters", "&H2atm", "&H2atm", "", true},
};

TEST(SplitQuery, TakesTheLongestAmountWhoseRestIsAllNames) {
  for (const SplitCase& c : kSplits) {
    SCOPED_TRACE(c.name);
    TableNames names;
    const Query q = split_query(c.text, names);
    EXPECT_EQ(q.amount, c.amount);
    EXPECT_EQ(q.rest, c.rest);
    if (std::string_view(c.rest).empty()) {
      EXPECT_EQ(q.names, nullptr);
    } else {
      ASSERT_NE(q.names, nullptr);
      EXPECT_EQ(q.names->all_name_units, c.all_name_units);
    }
  }
}

// Long lines of words that read as amounts, as names, or as neither: the
// name tests stay a few a word (reading every rest anew would be thousands a
// word), and the answer is the one a short line of the same kind gets.
struct LongLineCase {
  const char* name;
  const char* first;  // before the repeated word
  const char* word;
  const char* amount;
};

const LongLineCase kLongLines[] = {
    {"names_after_an_amount", "2 atm", "psia", "2"},
    {"unknown_words_after_an_amount", "2 atm", "zz", "2"},
    {"unknown_words_alone", "x", "zz", "x"},
    {"digits_alone", "1", "1", nullptr},
};

TEST(SplitQuery, ALineOfManyWordsCostsAFewNameTestsAWord) {
  constexpr int kWords = 2000;
  for (const LongLineCase& c : kLongLines) {
    SCOPED_TRACE(c.name);
    std::string text = c.first;
    for (int i = 0; i < kWords; ++i) text += std::string(" ") + c.word;
    TableNames names;
    const Query q = split_query(text, names);
    if (c.amount != nullptr) {
      EXPECT_EQ(q.amount, c.amount);
    }
    EXPECT_LE(names.tests, 8L * kWords);
  }
}

// Names given apart, joined where together they form a name, the longest
// run first, from the left; a name given whole stays whole.
TEST(JoinNames, TheLongestRunThatIsAName) {
  struct JoinCase {
    std::vector<std::string> given;
    std::vector<std::string> names;
    bool all_name_units;
  };
  const JoinCase cases[] = {
      {{"ft", "water", "psia"}, {"ft water", "psia"}, true},
      {{"atm", "ft"}, {"atm", "ft"}, true},
      {{"ft water", "psia"}, {"ft water", "psia"}, true},
      {{"ft", "zz", "water"}, {"ft", "zz", "water"}, false},
      {{"zz", "atm"}, {"zz", "atm"}, false},
      {{"atm", "ft", "water", "kg"}, {"atm", "ft water", "kg"}, true},
      {{}, {}, true},
  };
  for (const JoinCase& c : cases) {
    TableNames table;
    const Names joined = table.join(c.given);
    EXPECT_EQ(joined.names, c.names);
    EXPECT_EQ(joined.all_name_units, c.all_name_units);
  }
}

// Many names given, empty ones too: a few name tests each, never a run of
// more than most_words of them.
TEST(JoinNames, ManyGivenCostAFewNameTestsEach) {
  constexpr int kGiven = 2000;
  for (const char* each : {"", "zz", "ft"}) {
    SCOPED_TRACE(each);
    TableNames table;
    const std::vector<std::string> given(kGiven, each);
    EXPECT_EQ(table.join(given).names.size(), static_cast<std::size_t>(kGiven));
    EXPECT_LE(table.tests, 2L * kGiven);
  }
}

}  // namespace
}  // namespace tarvo
