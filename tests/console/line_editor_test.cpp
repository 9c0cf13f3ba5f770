// The edit buffer of line entry, key by key with no screen, and the item rule.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/headless_terminal.h"
#include "console/line_editor.h"

namespace tarvo::testing {
namespace {

// Feeds keys one at a time to apply_key, which changes a LineEntry in place and returns whether
// the key was taken, refused, finished the entry or asked for a break. A table of key sequences
// gives the expected text, index, insert mode and number of refusals, and separate tests cover
// Enter, Ctrl-C, the part to draw again and column wrapping. The start column must be set before
// the first key, because a tab depends on it. A second table checks take_item, which turns the
// text of an entry into one item or into nothing when it must be typed again.
struct EditCase {
  std::string name;
  int start_col;
  std::vector<Key> keys;
  std::string text;
  std::size_t index;
  bool insert_mode;
  int refused;
};

// Returns the script, not its keys, so that a case can add more keys once the entry is close to
// its limit of 255.
KeyScript xs(int n) { return KeyScript().type(std::string(n, 'x')); }

// Several actions are reached both by an extended key and by a character code: 29 is left, 28
// right, 18 insert, 127 delete, 14 end and 5 delete to the end. A key with nothing to do, such as
// backspace at the start or right at the end, is not a refusal and adds nothing to the last
// number.
std::vector<EditCase> edit_cases() {
  using K = KeyScript;
  // A tab adds spaces up to the next column that is a multiple of 8: 7 from column 1, 8 from
  // column 8. In overwrite mode those 7 replace "abcdefg" and leave "hij". The limit is stricter
  // for tabs than for typing: at index 248 the column is 9, so 7 spaces would give exactly 255,
  // and the whole tab is refused. Escapes such as "\x1b" "d" are split because a hex escape would
  // also swallow the d.
  return {
      {"typing_appends", 1, K().type("abc").keys(), "abc", 3, false, 0},
      {"overwrite_replaces", 1, K().type("abc").key(keys::left, 2).type("X").keys(), "aXc", 2, false, 0},
      {"insert_moves_the_rest_right", 1, K().type("abc").key(keys::left, 2).key(keys::ins).type("X").keys(),
       "aXbc", 2, true, 0},
      {"code_18_switches_insert", 1, K().type("abc\x1d\x1d\x12X").keys(), "aXbc", 2, true, 0},
      {"insert_twice_is_overwrite", 1, K().type("abc\x1d\x1d\x12\x12X").keys(), "aXc", 2, false, 0},
      {"backspace_closes_up", 1, K().type("abcd").key(keys::left, 2).type("\b").keys(), "acd", 1, false, 0},
      {"backspace_at_start_does_nothing", 1, K().type("ab").key(keys::left, 2).type("\b").keys(), "ab", 0,
       false, 0},
      {"backspace_keeps_insert_mode", 1, K().type("ab").key(keys::ins).type("\b").keys(), "a", 1, true, 0},
      {"del_deletes_at_the_index", 1, K().type("abcd").key(keys::left, 2).key(keys::del).keys(), "abd", 2,
       false, 0},
      {"code_127_is_del", 1, K().type("abcd\x1d\x1d\x7f").keys(), "abd", 2, false, 0},
      {"del_at_end_does_nothing", 1, K().type("ab").key(keys::del).keys(), "ab", 2, false, 0},
      {"left_and_right_as_codes_29_and_28", 1, K().type("abc\x1d\x1d\x1c").keys(), "abc", 2, false, 0},
      {"left_at_start_and_right_at_end_do_nothing", 1,
       K().type("ab").key(keys::right).key(keys::left, 3).keys(), "ab", 0, false, 0},
      {"left_switches_insert_off", 1, K().type("ab").key(keys::ins).key(keys::left).keys(), "ab", 1, false,
       0},
      {"right_switches_insert_off", 1, K().type("ab").key(keys::left).key(keys::ins).key(keys::right).keys(),
       "ab", 2, false, 0},
      {"end_goes_to_the_end_and_switches_insert_off", 1,
       K().type("abc").key(keys::left, 3).key(keys::ins).key(keys::end).keys(), "abc", 3, false, 0},
      {"code_14_is_end", 1, K().type("abc\x1d\x1d\x0e").keys(), "abc", 3, false, 0},
      {"ctrl_end_deletes_to_the_end", 1, K().type("abcdef").key(keys::left, 3).key(keys::ctrl_end).keys(),
       "abc", 3, false, 0},
      {"code_5_is_ctrl_end_and_switches_insert_off", 1, K().type("abcdef\x1d\x1d\x1d\x12\x05").keys(), "abc",
       3, false, 0},
      {"escape_starts_again_empty", 1,
       K().type("abc")
           .key(keys::ins)
           .type("\x1b"
                 "d")
           .keys(),
       "d", 1, false, 0},
      {"ctrl_page_down_types_character_1", 1, K().key(keys::ctrl_page_down).keys(), "\x01", 1, false, 0},
      {"control_codes_not_listed_are_typed", 1, K().type("\x01\x04\x07\x0f\x1a\xff").keys(),
       "\x01\x04\x07\x0f\x1a\xff", 6, false, 0},
      {"refused_extended_keys", 1,
       K().type("ab")
           .key(keys::up)
           .key(keys::down)
           .key(keys::home)
           .key(keys::ctrl_home)
           .key(keys::ctrl_left)
           .key(keys::ctrl_right)
           .key(keys::f1)
           .key(keys::unknown)
           .key(keys::page_up)
           .key(keys::page_down)
           .keys(),
       "ab", 2, false, 10},
      {"refused_control_codes", 1, K().type("ab\x1e\x1f\x0b\x0c\x02\x06\n").keys(), "ab", 2, false, 7},
      {"tab_from_column_1_reaches_column_8", 1, K().type("\t").keys(), std::string(7, ' '), 7, false, 0},
      {"tab_from_column_3_reaches_column_8", 3, K().type("\t").keys(), std::string(5, ' '), 5, false, 0},
      {"tab_from_column_8_reaches_column_16", 8, K().type("\t").keys(), std::string(8, ' '), 8, false, 0},
      {"tab_from_column_80_wraps_to_column_8", 80, K().type("\t").keys(), std::string(8, ' '), 8, false, 0},
      {"tab_overwrites", 1, K().type("abcdefghij").key(keys::left, 10).type("\t").keys(), "       hij", 7,
       false, 0},
      {"tab_inserts", 1, K().type("ab").key(keys::left, 2).key(keys::ins).type("\t").keys(), "       ab", 7,
       true, 0},
      {"limit_of_255", 1, xs(300).keys(), std::string(255, 'x'), 255, false, 45},
      {"overwrite_at_254_of_a_full_entry_is_accepted", 1, xs(255).key(keys::left).type("yz").keys(),
       std::string(254, 'x') + "y", 255, false, 1},
      {"insert_into_a_full_entry_is_refused", 1, xs(255).key(keys::left, 5).key(keys::ins).type("y").keys(),
       std::string(255, 'x'), 250, true, 1},
      {"tab_to_247_is_accepted", 1, xs(240).type("\t").keys(), std::string(240, 'x') + std::string(7, ' '),
       247, false, 0},
      {"tab_that_would_reach_255_is_refused", 1, xs(248).type("\t").keys(), std::string(248, 'x'), 248, false,
       1},
  };
}

class LineEditorTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditorTest, KeysEditTheEntry) {
  const EditCase& c = GetParam();
  LineEntry entry;
  // A tab measures from the screen column, so the same key gives 7 spaces from column 1 but 5 from
  // column 3.
  entry.start_col = c.start_col;
  int refused = 0;
  for (const Key& k : c.keys) {
    const EditResult r = apply_key(entry, k);
    // No sequence in the table may end the entry; if one did, the keys after it would be applied
    // to a finished entry.
    ASSERT_NE(r.outcome, EditOutcome::finished);
    ASSERT_NE(r.outcome, EditOutcome::break_requested);
    // The comparison adds 1 for a refused key and 0 otherwise.
    refused += r.outcome == EditOutcome::refused;
    // Checked after every key, so a bound broken halfway is caught even if later keys repair it.
    // The index may equal the length, which is the place to append.
    ASSERT_LE(entry.text.size(), max_entry_length);
    ASSERT_LE(entry.index, entry.text.size());
  }
  EXPECT_EQ(entry.text, c.text);
  EXPECT_EQ(entry.index, c.index);
  EXPECT_EQ(entry.insert_mode, c.insert_mode);
  EXPECT_EQ(refused, c.refused);
}

INSTANTIATE_TEST_SUITE_P(Keys, LineEditorTest, ::testing::ValuesIn(edit_cases()),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(LineEditor, EnterFinishesWhereverTheCursorIsAndSwitchesInsertOff) {
  LineEntry entry;
  // Leaves the index at 1 with insert on, so Enter is pressed in the middle of the text and must
  // neither cut nor split it.
  const KeyScript script = KeyScript().type("abc").key(keys::left, 2).key(keys::ins);
  for (Key k : script.keys()) apply_key(entry, k);
  EXPECT_EQ(apply_key(entry, keys::enter).outcome, EditOutcome::finished);
  EXPECT_EQ(entry.text, "abc");
  EXPECT_FALSE(entry.insert_mode);
}

TEST(LineEditor, CtrlCAsksForTheBreakReport) {
  LineEntry entry;
  // The editor only hands back the request; it gets no console here, so the report itself is left
  // to the caller.
  EXPECT_EQ(apply_key(entry, keys::ctrl_c).outcome, EditOutcome::break_requested);
}

TEST(LineEditor, ResultNamesThePartToDrawAgain) {
  LineEntry entry;
  // Four steps left from 6 put the index at 2, so the backspace removes the "b" at index 1.
  const KeyScript script = KeyScript().type("abcdef").key(keys::left, 4);
  for (Key k : script.keys()) apply_key(entry, k);
  EditResult r = apply_key(entry, keys::backspace);
  EXPECT_EQ(r.first_changed, 1u);
  // The length before the key, not after: the text is now 5 long, and the sixth place still has to
  // be blanked on the screen.
  EXPECT_EQ(r.old_length, 6u);
  r = apply_key(entry, keys::left);
  EXPECT_EQ(r.first_changed, entry.text.size());  // a cursor move draws nothing
  r = apply_key(entry, keys::escape);
  EXPECT_EQ(r.first_changed, 0u);
  // Escape empties the entry, and 5 is what the backspace had left.
  EXPECT_EQ(r.old_length, 5u);
}

TEST(LineEditor, EntryColumnWrapsAfterColumn80) {
  LineEntry entry;
  entry.start_col = 75;
  EXPECT_EQ(entry_column(entry, 0), 75);
  EXPECT_EQ(entry_column(entry, 5), 80);
  EXPECT_EQ(entry_column(entry, 6), 1);
  // Offset 6 is the first place after column 80, and 86 is one full row of 80 further on.
  EXPECT_EQ(entry_column(entry, 86), 1);
}

// ---- The item rule ----

struct ItemCase {
  const char* name;
  std::string entry;
  std::optional<std::string> item;  // nothing: "?Redo from start"
};

// Blanks before the item are skipped, and a quote counts only if it comes first after them.
// Without quotes, a comma anywhere means typing again, and trailing spaces go but a trailing tab
// stays. Within quotes, commas and blanks are kept, and only blanks may follow the closing quote.
// If that quote is missing, the item runs to the end with its trailing spaces.
const ItemCase kItemCases[] = {
    {"number", "12", "12"},
    {"comma_is_redone", "1,5", std::nullopt},
    {"trailing_comma_is_redone", "12,", std::nullopt},
    {"lone_comma_is_redone", ",", std::nullopt},
    {"empty", "", ""},
    {"only_blanks", "     ", ""},
    {"leading_blanks_tabs_and_line_feeds_skipped", " \t\n 7", "7"},
    {"trailing_spaces_removed", "  ab  ", "ab"},
    {"inner_blanks_kept", "a b", "a b"},
    {"trailing_tab_kept", "ab\t", "ab\t"},
    {"quoted_keeps_leading_blanks", "\"  ab\"", "  ab"},
    {"quote_without_end_runs_to_the_end", "\"  ab ", "  ab "},
    {"quoted_with_comma_inside", "  \"x,y\"", "x,y"},
    {"blanks_after_closing_quote", "\"abc\"   ", "abc"},
    {"text_after_closing_quote_is_redone", "\"abc\"def", std::nullopt},
    {"comma_after_closing_quote_is_redone", "\"abc\",", std::nullopt},
    {"empty_quotes", "\"\"", ""},
    {"quote_inside_unquoted_text", "a\"b", "a\"b"},
};

class ItemRuleTest : public ::testing::TestWithParam<ItemCase> {};

// Compares optionals, so an empty item, which is accepted, stays distinct from no item.
TEST_P(ItemRuleTest, TakesOneItem) { EXPECT_EQ(take_item(GetParam().entry), GetParam().item); }

INSTANTIATE_TEST_SUITE_P(Entries, ItemRuleTest, ::testing::ValuesIn(kItemCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tarvo::testing
