// Code page 437 glyphs of all 256 codes, their ASCII stand-ins, and the way back.
#include "terminal/glyphs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <optional>
#include <string>

#include "pc/cp437.h"

namespace tarvo {
namespace {

// One range from 0x7F to 0x9F takes in both DEL and the C1 controls. A terminal may act on C1
// codes as it does on those below 0x20.
bool is_control(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); }

// Both ends are included. The counter is an int, so a range that ends at 255 would still stop,
// where an 8-bit counter would wrap to 0.
std::string utf8_of_codes(int first, int last) {
  std::string out;
  for (int c = first; c <= last; ++c) append_utf8(out, cp437_glyph(static_cast<std::uint8_t>(c)));
  return out;
}

// Runs a test body in a UTF-8 locale and puts the old locale back.
class Utf8Locale : public ::testing::Test {
 protected:
  // The first call only asks for the current locale. Its result is copied into old_ at once
  // because a later setlocale may overwrite that string. The copy must also come before the skip,
  // since TearDown runs after a skipped SetUp too.
  void SetUp() override {
    old_ = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  }
  void TearDown() override { std::setlocale(LC_ALL, old_.c_str()); }
  std::string old_;
};

TEST(Glyphs, NoCodeIsAControlCharacter) {
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(is_control(cp437_glyph(static_cast<std::uint8_t>(c))));
    // Where char is signed, a value above 0x7F turns negative and fails the lower bound, so both
    // bounds hold on either kind of platform.
    const char a = cp437_ascii(static_cast<std::uint8_t>(c));
    EXPECT_TRUE(a >= 0x20 && a < 0x7F);
  }
}

TEST(Glyphs, LowCodesAndDeleteHaveThePcSymbols) {
  EXPECT_EQ(utf8_of_codes(1, 31), "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
  EXPECT_EQ(utf8_of_codes(127, 127), "⌂");
  EXPECT_EQ(cp437_glyph(0), U' ');
  EXPECT_EQ(cp437_glyph(255), U' ');
}

TEST(Glyphs, AsciiIsItself) {
  for (int c = 32; c < 127; ++c) {
    EXPECT_EQ(cp437_glyph(static_cast<std::uint8_t>(c)), static_cast<char32_t>(c));
    EXPECT_EQ(cp437_ascii(static_cast<std::uint8_t>(c)), static_cast<char>(c));
  }
}

// The range check names the code that strays, and the strings below then pin each glyph and its
// order.
TEST(Glyphs, BoxDrawingBlocksAndSigns) {
  for (int c = 179; c <= 218; ++c) {
    SCOPED_TRACE(c);
    const char32_t g = cp437_glyph(static_cast<std::uint8_t>(c));
    EXPECT_TRUE(g >= 0x2500 && g <= 0x257F);
  }
  EXPECT_EQ(utf8_of_codes(179, 218), "│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌");
  EXPECT_EQ(utf8_of_codes(219, 223), "█▄▌▐▀");
  EXPECT_EQ(utf8_of_codes(176, 178), "░▒▓");
  EXPECT_EQ(cp437_glyph(205), U'═');
  EXPECT_EQ(cp437_glyph(248), U'°');
  EXPECT_EQ(utf8_of_codes(128, 175), "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»");
  EXPECT_EQ(utf8_of_codes(224, 254), "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■");
}

TEST(Glyphs, AsciiStandInsKeepTheShapes) {
  EXPECT_EQ(cp437_ascii(179), '|');
  EXPECT_EQ(cp437_ascii(186), '|');
  EXPECT_EQ(cp437_ascii(196), '-');
  EXPECT_EQ(cp437_ascii(205), '=');
  EXPECT_EQ(cp437_ascii(201), '+');
  EXPECT_EQ(cp437_ascii(219), '#');
  EXPECT_EQ(cp437_ascii(130), 'e');
  EXPECT_EQ(cp437_ascii(0), ' ');
  EXPECT_EQ(cp437_ascii(255), ' ');
  // No frame part may turn blank, or borders would vanish on an ASCII terminal.
  for (int c = 179; c <= 218; ++c) EXPECT_NE(cp437_ascii(static_cast<std::uint8_t>(c)), ' ') << c;
}

// Codes 0 and 255 are left out because both show as a space, and a space leads back to 32.
TEST(Glyphs, EveryGlyphLeadsBackToItsCode) {
  for (int c = 1; c < 255; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(cp437_code(cp437_glyph(static_cast<std::uint8_t>(c))), c);
  }
  // Some characters lead to a code whose own glyph differs: the no-break space gives 255, drawn as
  // a plain space, and β gives 225, drawn as ß. Characters without a code give nullopt.
  EXPECT_EQ(cp437_code(U'\u00A0'), 255);
  EXPECT_EQ(cp437_code(U'β'), 225);
  EXPECT_EQ(cp437_code(U'€'), std::nullopt);
  EXPECT_EQ(cp437_code(U'\u0085'), std::nullopt);
}

TEST(Glyphs, WithoutUtf8OrAlternateSetEveryCodeIsPrintableAscii) {
  const auto g = glyphs_for_terminal(false);
  for (int c = 0; c < 256; ++c) {
    const Glyph& glyph = g[static_cast<std::size_t>(c)];
    EXPECT_EQ(glyph, (Glyph{static_cast<char32_t>(cp437_ascii(static_cast<std::uint8_t>(c))), 0, false}))
        << c;
  }
}

// The alternate-set pairs of three terminal types, as their terminfo gives them.
constexpr const char* kXtermAcsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
// Each pair is the VT100 name of a shape, then the character the terminal wants for it. This set
// adds, among others, "00" for the block and "++" for the right arrow; kVt100Acsc lacks the "ii"
// pair that the other two have.
constexpr const char* kLinuxAcsc = "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
constexpr const char* kVt100Acsc = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

// In want, ch is the character to send, acs the shape's name in the alternate set or 0 when the
// normal set is used, and reverse asks for swapped colours.
struct AcsCase {
  std::uint8_t code;
  const char* acsc;
  Glyph want;
};

// The same code is tried against different sets to show the order of fallbacks. Code 26 becomes
// '+' from the alternate set where a "++" pair exists, and the plain '>' where it does not.
TEST(Glyphs, WithoutUtf8TheAlternateSetDrawsWhatItHas) {
  const AcsCase cases[] = {
      {196, kXtermAcsc, {U'q', 'q', false}},  // ─
      {179, kVt100Acsc, {U'x', 'x', false}},  // │
      {218, kXtermAcsc, {U'l', 'l', false}},  // ┌
      {191, kXtermAcsc, {U'k', 'k', false}},  // ┐
      {192, kXtermAcsc, {U'm', 'm', false}},  // └
      {217, kXtermAcsc, {U'j', 'j', false}},  // ┘
      {194, kXtermAcsc, {U'w', 'w', false}},  // ┬
      {193, kXtermAcsc, {U'v', 'v', false}},  // ┴
      {195, kXtermAcsc, {U't', 't', false}},  // ├
      {180, kXtermAcsc, {U'u', 'u', false}},  // ┤
      {197, kXtermAcsc, {U'n', 'n', false}},  // ┼
      {201, kXtermAcsc, {U'l', 'l', false}},  // ╔ stands in as ┌
      {186, kXtermAcsc, {U'x', 'x', false}},  // ║ as │
      {248, kXtermAcsc, {U'f', 'f', false}},  // °
      {241, kVt100Acsc, {U'g', 'g', false}},  // ±
      {219, kLinuxAcsc, {U'0', '0', false}},  // █ where the set has a block
      {219, kXtermAcsc, {U' ', 0, true}},     // █ as a reverse-video blank where it has none
      {205, kLinuxAcsc, {U'=', 0, false}},    // ═ the double line
      {26, kLinuxAcsc, {U'+', '+', false}},   // →
      {26, kXtermAcsc, {U'>', 0, false}},     // → without it: its ASCII stand-in
      {65, kXtermAcsc, {U'A', 0, false}},    {130, kXtermAcsc, {U'e', 0, false}},
  };
  for (const AcsCase& c : cases) {
    // The int cast prints the code as a number; a std::uint8_t would be streamed as a character.
    SCOPED_TRACE(::testing::Message() << "code " << int(c.code) << " with " << c.acsc);
    const Glyph g = glyphs_for_terminal(false, c.acsc)[c.code];
    EXPECT_EQ(static_cast<std::uint32_t>(g.ch), static_cast<std::uint32_t>(c.want.ch));
    EXPECT_EQ(g.acs, c.want.acs);
    EXPECT_EQ(g.reverse, c.want.reverse);
  }
}

TEST(Glyphs, TheTerminalsOwnAlternateCharacterIsSent) {
  // A set that shows the horizontal line with another character.
  const Glyph g = glyphs_for_terminal(false, "qRxx")[196];
  EXPECT_EQ(g.ch, U'R');
  EXPECT_EQ(g.acs, 'q');
}

// Code 205 is the one exception: it keeps '=' from the normal set, so its acs is 0, while the
// other double lines borrow single-line shapes.
TEST(Glyphs, EveryBoxDrawingCodeHasALineOrTheDoubleLine) {
  for (int c = 179; c <= 218; ++c) {
    SCOPED_TRACE(c);
    const Glyph g = glyphs_for_terminal(false, kXtermAcsc)[static_cast<std::size_t>(c)];
    if (c == 205) {
      EXPECT_EQ(g.ch, U'=');
    } else {
      EXPECT_NE(g.acs, 0);
    }
  }
}

// wcwidth depends on the locale, hence the fixture. It gives -1 for an unprintable character, so
// comparing with 1 refuses those as well as wide and zero-width ones.
TEST_F(Utf8Locale, EveryGlyphIsOneColumnWide) {
  const auto g = glyphs_for_terminal(true, kXtermAcsc);  // the alternate set is not used in UTF-8
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    const Glyph& glyph = g[static_cast<std::size_t>(c)];
    EXPECT_EQ(glyph.ch, cp437_glyph(static_cast<std::uint8_t>(c)));
    EXPECT_EQ(glyph.acs, 0);
    EXPECT_EQ(::wcwidth(static_cast<wchar_t>(glyph.ch)), 1);
  }
}

// The cases sit at or near the length limits: one byte up to 0x7F, two up to 0x7FF, three up to
// 0xFFFF, then four. For example, 0xB0 splits into 00010 and 110000, giving C2 B0.
TEST(Utf8, EncodesEveryLength) {
  struct Case {
    char32_t ch;
    const char* want;
  } cases[] = {{U'A', "A"},
               {0x7F, "\x7f"},
               {0xB0, "\xc2\xb0"},
               {0x7FF, "\xdf\xbf"},
               {0x800, "\xe0\xa0\x80"},
               {0x2588, "\xe2\x96\x88"},
               {0xFFFF, "\xef\xbf\xbf"},
               {0x1F600, "\xf0\x9f\x98\x80"}};
  for (const Case& c : cases) {
    std::string out;
    append_utf8(out, c.ch);
    EXPECT_EQ(out, c.want) << std::hex << static_cast<unsigned>(c.ch);
  }
}

// 0xD7FF and 0xE000 are the neighbours of the surrogate range, and 0x10FFFF is the last code
// point.
TEST(Utf8, ReadsBackEveryLength) {
  for (const char32_t ch :
       {char32_t{0}, char32_t{'A'}, char32_t{0x7F}, char32_t{0xB0}, char32_t{0x7FF}, char32_t{0x800},
        char32_t{0xD7FF}, char32_t{0xE000}, char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
    std::string text;
    append_utf8(text, ch);
    // The extra "x" proves that length counts the first character's bytes and not the whole input.
    // For U+0000 that is one byte, which std::string holds like any other.
    const std::optional<Utf8Char> got = read_utf8(text + "x");
    ASSERT_TRUE(got.has_value()) << std::hex << static_cast<unsigned>(ch);
    EXPECT_EQ(got->ch, ch);
    EXPECT_EQ(got->length, text.size());
  }
}

// The list holds an empty input, lone continuation bytes, overlong forms such as C0 AF, the
// surrogate U+D800 (ED A0 80), U+110000 just past the end (F4 90 80 80), lead bytes that UTF-8
// does not use, and sequences cut short or broken by an "x".
TEST(Utf8, RefusesWhatIsNotWellFormed) {
  for (const char* bad :
       {"", "\x80", "\xbf", "\xc0\xaf", "\xc1\xbf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
        "\xf5\x80\x80\x80", "\xf8\x88\x80\x80\x80", "\xc2", "\xe2\x96", "\xc2x", "\xf8"}) {
    EXPECT_FALSE(read_utf8(bad).has_value()) << ::testing::PrintToString(std::string(bad));
  }
}

}  // namespace
}  // namespace tarvo
