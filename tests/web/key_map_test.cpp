// Browser key events to PC keys: the same codes the terminal front end
// decodes from the bytes a terminal sends for the same keys, and the keys
// that stay with the browser.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "terminal/key_decoder.h"
#include "web/key_map.h"

namespace tarvo {
namespace {

// Each modifier is one letter looked up anywhere in mods, so their order does not matter: "CAG"
// sets ctrl, alt and alt_graph and leaves shift and meta false. A letter outside S, C, A, M and G
// changes nothing and gives no error.
BrowserKeyEvent event(std::string_view key, std::string_view mods = "") {
  BrowserKeyEvent e;
  e.key = key;
  e.shift = mods.find('S') != std::string_view::npos;
  e.ctrl = mods.find('C') != std::string_view::npos;
  e.alt = mods.find('A') != std::string_view::npos;
  e.meta = mods.find('M') != std::string_view::npos;
  e.alt_graph = mods.find('G') != std::string_view::npos;
  return e;
}

// Results are compared as text so that a failure reads plainly. The extended flag is part of it
// because the number alone is ambiguous: extended 82 is Insert, ordinary 82 the letter R.
std::string describe(const std::optional<Key>& k) {
  if (!k) return "the browser's";
  return std::string(k->extended ? "extended " : "ordinary ") + std::to_string(k->code);
}

// The bytes are a string_view because Ctrl+Space sends a single NUL: its row gives the length 1,
// where a plain literal would end at the NUL and be empty.
struct SameAsTerminal {
  const char* key;
  const char* mods;        // S Shift, C Ctrl, A Alt
  std::string_view bytes;  // what xterm sends for the same key
};

class BrowserKeyLikeTerminal : public ::testing::TestWithParam<SameAsTerminal> {};

// The expected code comes from the terminal's decoder, not from a number written here, so this
// holds the two front ends to each other; the tests below pin codes as numbers. The kind is
// asserted first because only a decoded key can be compared.
TEST_P(BrowserKeyLikeTerminal, GivesTheCodeTheTerminalDecodes) {
  const SameAsTerminal& c = GetParam();
  const DecodedKey d = decode_key(c.bytes, true);
  ASSERT_EQ(d.kind, DecodedKey::Kind::key);
  EXPECT_EQ(describe(browser_key(event(c.key, c.mods))), describe(d.key)) << c.key << " " << c.mods;
}

// In the xterm sequences the number after the semicolon is 1 plus 1 for Shift, 2 for Alt and 4 for
// Ctrl, so Ctrl+Alt+Delete has 7. Ctrl with a character keeps its low five bits: Ctrl+[ is 0x5b to
// 0x1b, the same byte as Escape. Alt puts an escape byte in front. Cases are named by index
// because gtest takes only letters, digits and underscores in names, which "[" or "°" would break.
INSTANTIATE_TEST_SUITE_P(
    Keys, BrowserKeyLikeTerminal,
    ::testing::Values(
        SameAsTerminal{"ArrowUp", "", "\x1b[A"}, SameAsTerminal{"ArrowDown", "", "\x1b[B"},
        SameAsTerminal{"ArrowLeft", "", "\x1b[D"}, SameAsTerminal{"ArrowRight", "", "\x1b[C"},
        SameAsTerminal{"ArrowUp", "C", "\x1b[1;5A"}, SameAsTerminal{"ArrowLeft", "C", "\x1b[1;5D"},
        SameAsTerminal{"ArrowRight", "C", "\x1b[1;5C"}, SameAsTerminal{"ArrowDown", "A", "\x1b[1;3B"},
        SameAsTerminal{"ArrowUp", "S", "\x1b[1;2A"}, SameAsTerminal{"Home", "", "\x1b[H"},
        SameAsTerminal{"End", "", "\x1b[F"}, SameAsTerminal{"Home", "C", "\x1b[1;5H"},
        SameAsTerminal{"End", "C", "\x1b[1;5F"}, SameAsTerminal{"PageUp", "", "\x1b[5~"},
        SameAsTerminal{"PageDown", "", "\x1b[6~"}, SameAsTerminal{"PageDown", "C", "\x1b[6;5~"},
        SameAsTerminal{"Insert", "", "\x1b[2~"}, SameAsTerminal{"Delete", "", "\x1b[3~"},
        SameAsTerminal{"Delete", "CA", "\x1b[3;7~"}, SameAsTerminal{"F1", "", "\x1bOP"},
        SameAsTerminal{"F4", "", "\x1bOS"}, SameAsTerminal{"F5", "", "\x1b[15~"},
        SameAsTerminal{"F10", "", "\x1b[21~"}, SameAsTerminal{"F1", "S", "\x1b[1;2P"},
        SameAsTerminal{"F6", "C", "\x1b[17;5~"}, SameAsTerminal{"F9", "A", "\x1b[20;3~"},
        SameAsTerminal{"Tab", "", "\t"}, SameAsTerminal{"Tab", "S", "\x1b[Z"},
        SameAsTerminal{"Enter", "", "\r"}, SameAsTerminal{"Enter", "C", "\r"},
        SameAsTerminal{"Backspace", "", "\x7f"}, SameAsTerminal{"Escape", "", "\x1b"},
        SameAsTerminal{"a", "", "a"}, SameAsTerminal{"Z", "S", "Z"}, SameAsTerminal{" ", "", " "},
        SameAsTerminal{"c", "C", "\x03"}, SameAsTerminal{"a", "C", "\x01"}, SameAsTerminal{"Z", "CS", "\x1a"},
        SameAsTerminal{"[", "C", "\x1b"}, SameAsTerminal{"_", "CS", "\x1f"},
        SameAsTerminal{" ", "C", std::string_view("\0", 1)}, SameAsTerminal{"x", "A", "\x1bx"},
        SameAsTerminal{"Enter", "A", "\x1b\r"}, SameAsTerminal{"°", "S", "\xc2\xb0"},
        SameAsTerminal{"é", "", "\xc3\xa9"}, SameAsTerminal{"½", "", "\xc2\xbd"},
        SameAsTerminal{"€", "", "\xe2\x82\xac"}),
    [](const auto& param_info) { return "Case" + std::to_string(param_info.index); });

// Shift decides for some Ctrl letters: Ctrl+Shift+C stays here, while Ctrl+C gives code 3 and
// Ctrl+Shift+Z gives 26 in the table above. "ab" stands for a key value that is neither one
// character nor a known name.
TEST(BrowserKey, KeysWithoutAPcCodeStayWithTheBrowser) {
  for (const auto& [key, mods] : std::initializer_list<std::pair<const char*, const char*>>{
           {"F11", ""},      {"F12", ""},  {"Shift", "S"},       {"Control", "C"},    {"Alt", "A"},
           {"Meta", "M"},    {"Dead", ""}, {"Unidentified", ""}, {"ContextMenu", ""}, {"PrintScreen", ""},
           {"CapsLock", ""}, {"c", "M"},   {"v", "M"},           {"1", "C"},          {"=", "C"},
           {"-", "C"},       {"0", "C"},   {"C", "CS"},          {"V", "CS"},         {"ab", ""}}) {
    EXPECT_EQ(describe(browser_key(event(key, mods))), "the browser's") << key << " " << mods;
  }
}

// The page's own keys and the ones it gives a meaning of its own: paste,
// moving between the window's parts, Ctrl+Break.
TEST(BrowserKey, PasteKeysFocusKeyAndCtrlBreak) {
  struct Case {
    const char* key;
    const char* mods;
    const char* expected;
  };
  // Both cases of v are listed since Caps Lock gives a capital without Shift. Only the plain F6 is
  // withheld; its Shift, Ctrl and Alt codes lie ten apart, 89, 99 and 109. Ctrl+W is 0x77 cut to
  // five bits, 23.
  for (const Case& c : std::initializer_list<Case>{{"v", "C", "the browser's"},
                                                   {"V", "C", "the browser's"},
                                                   {"Insert", "S", "the browser's"},
                                                   {"Insert", "", "extended 82"},
                                                   {"Insert", "C", "extended 146"},
                                                   {"F6", "", "the browser's"},
                                                   {"F6", "S", "extended 89"},
                                                   {"F6", "C", "extended 99"},
                                                   {"F6", "A", "extended 109"},
                                                   {"Pause", "C", "ordinary 3"},
                                                   {"Cancel", "C", "ordinary 3"},
                                                   {"Pause", "", "the browser's"},
                                                   {"w", "C", "ordinary 23"}}) {
    EXPECT_EQ(describe(browser_key(event(c.key, c.mods))), c.expected) << c.key << " " << c.mods;
  }
}

// Characters of typed or pasted text: line ends and tabs as their keys,
// the rest as typing them gives.
TEST(TypedKey, LineEndsTabsAndCharacters) {
  EXPECT_EQ(describe(typed_key("\n")), "ordinary 13");
  EXPECT_EQ(describe(typed_key("\r")), "ordinary 13");
  EXPECT_EQ(describe(typed_key("\t")), "ordinary 9");
  EXPECT_EQ(describe(typed_key("7")), "ordinary 55");
  // 248 is the degree sign's place in code page 437, not its Unicode number, 176.
  EXPECT_EQ(describe(typed_key("°")), "ordinary 248");
  // A whole character without a PC code still counts as a key, extended 0, whereas the cut-off
  // byte sequence on the next line gives no key.
  EXPECT_EQ(describe(typed_key("€")), "extended 0");
  EXPECT_EQ(describe(typed_key("\xc3")), "the browser's");
}

// Some systems report AltGr as Ctrl and Alt together, so alt_graph has to outweigh both, or "@"
// could not be typed on layouts that need AltGr for it. Without that flag Ctrl+Alt+Q gives
// extended 0.
TEST(BrowserKey, AltGrTypesItsCharacterEvenWhenItAlsoReportsCtrlAndAlt) {
  EXPECT_EQ(describe(browser_key(event("@", "CAG"))), "ordinary 64");
  EXPECT_EQ(describe(browser_key(event("°", "G"))), "ordinary 248");
  EXPECT_EQ(describe(browser_key(event("q", "CA"))), "extended 0");  // Ctrl+Alt+Q: no character
}

// 0xc3 opens a two-byte UTF-8 character and needs a second byte from 0x80 to 0xbf; here it is
// absent, then "(", which is 0x28. Neither the pair nor the valid "(" in it may come out as a key.
TEST(BrowserKey, BrokenTextIsNoKey) {
  EXPECT_EQ(describe(browser_key(event(""))), "the browser's");
  EXPECT_EQ(describe(browser_key(event("\xc3"))), "the browser's");
  EXPECT_EQ(describe(browser_key(event("\xc3("))), "the browser's");
}

}  // namespace
}  // namespace tarvo
