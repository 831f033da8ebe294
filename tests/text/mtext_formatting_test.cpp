#include "engine/text/mtext_formatting.h"

#include <gtest/gtest.h>

#include "engine/text/cell_characters.h"
#include "engine/text/full_width_text.h"
#include "engine/text/mtext_colour_table.h"

namespace gridwright::engine {
namespace {

using host::CharacterFont;

constexpr CharacterFont kPlain{};
constexpr CharacterFont kRed{.color = 255};
constexpr CharacterFont kBlue{.color = 16711680};
constexpr CharacterFont kOdd{.color = 0x123456};  // no code of its own
constexpr CharacterFont kSup{.superscript = true};
constexpr CharacterFont kSub{.subscript = true};
constexpr CharacterFont kRedSup{.color = 255, .superscript = true};
constexpr CharacterFont kRedSub{.color = 255, .subscript = true};
constexpr CharacterFont kUnder{.underline = 2};
constexpr CharacterFont kDouble{.underline = -4119};
constexpr CharacterFont kAccounting{.underline = 4};
constexpr CharacterFont kUnderSup{.superscript = true, .underline = 2};

struct Case {
  const char* name;
  std::u16string text;
  std::vector<CharacterFont> fonts;  // one per character
  std::string expected;
  bool vertical = false;
};

std::string Encode(const Case& c, MTextFormattingOptions options = {}) {
  options.vertical = c.vertical;
  return EncodeMTextFormatting(SplitCellCharacters(c.text), c.fonts, options);
}

TEST(MTextFormatting, EncodesTheSheetsCharacterFormatting) {
  const std::vector<Case> cases = {
      {"subscript", u"H2O", {kPlain, kSub, kPlain}, "H{\\A0;{\\H0.5X;2}}O"},
      {"superscript run", u"x23", {kPlain, kSup, kSup}, "x{\\A2;{\\H0.5X;23}}"},
      {"colour changes", u"abcd", {kRed, kRed, kBlue, kPlain}, "\\C1;ab\\C5;c\\C0;d"},
      {"colour without code", u"abc", {kOdd, kRed, kOdd}, "a\\C1;b\\C0;c"},
      {"two colours without code", u"ab", {kPlain, kOdd}, "a\\C0;b"},
      {"underline run", u"abcd", {kPlain, kUnder, kDouble, kPlain}, "a\\Lbc\\ld"},
      {"overline when vertical", u"abcd", {kPlain, kUnder, kUnder, kPlain}, "a\\Obc\\od", true},
      {"accounting underline first", u"abc", {kAccounting, kPlain, kPlain}, "\\Labc\\l"},
      // Later on, an accounting underline opens nothing, but the character still closes a run
      // when the next one is not underlined.
      {"accounting underline later", u"abc", {kPlain, kAccounting, kPlain}, "ab\\lc"},
      {"accounting underline last", u"ab", {kPlain, kAccounting}, "ab\\l"},
      {"accounting underline after a run", u"abc", {kUnder, kAccounting, kPlain}, "\\La\\lb\\lc"},
      {"accounting underline before a run", u"abc", {kPlain, kAccounting, kUnder}, "ab\\Lc\\l"},
      {"escapes", u"a\\{b}", {kPlain, kPlain, kPlain, kPlain, kPlain}, "a\\\\\\{b\\}"},
      {"escape after colour code", u"a{", {kPlain, kRed}, "a\\C1;\\{"},
      {"line feeds that would leave empty lines", u"\nab\n\ncd", std::vector<CharacterFont>(8, kPlain),
       " \nab\n \ncd"},
      // A code set inside a group ends with it: the colour is written again after the group.
      {"colour after a superscript", u"a2b", {kPlain, kRedSup, kRed}, "a{\\A2;{\\H0.5X;\\C1;2}}\\C1;b"},
      {"colour into the next group", u"a23", {kPlain, kRedSup, kRedSub},
       "a{\\A2;{\\H0.5X;\\C1;2}}{\\A0;{\\H0.5X;\\C1;3}}"},
      {"underline opening with a group", u"x2y", {kPlain, kUnderSup, kUnder}, "x\\L{\\A2;{\\H0.5X;2}}y\\l"},
      {"underline starting inside a group", u"x23y", {kPlain, kSup, kUnderSup, kUnder},
       "x{\\A2;{\\H0.5X;2\\L3}}\\Ly\\l"},
      {"surrogate pair is one character", u"a\U0002000Bb", {kPlain, kRed, kRed, kPlain},
       "a\\C1;\U0002000B\\C0;b"},
  };
  for (const Case& c : cases) {
    // One font per UTF-16 position; a surrogate pair takes the font of its first unit.
    std::vector<CharacterFont> fonts;
    const CellCharacters characters = SplitCellCharacters(c.text);
    for (const CellCharacter& ch : characters) fonts.push_back(c.fonts[static_cast<std::size_t>(ch.position - 1)]);
    MTextFormattingOptions options;
    options.vertical = c.vertical;
    EXPECT_EQ(EncodeMTextFormatting(characters, fonts, options), c.expected) << c.name;
  }
}

TEST(MTextFormatting, SwitchesLeaveTheirCodesOut) {
  const Case c{"all formatting", u"a2{b", {kRed, kSup, kUnder, kBlue}, ""};
  MTextFormattingOptions none;
  none.colours = none.superSubscripts = none.underlines = false;
  EXPECT_EQ(Encode(c, none), "a2\\{b");  // escapes stay: they are not formatting

  MTextFormattingOptions bigger;
  bigger.colours = bigger.underlines = false;
  bigger.heightFactor = "0.75";
  EXPECT_EQ(Encode(c, bigger), "a{\\A2;{\\H0.75X;2}}\\{b");
}

TEST(MTextColourTable, FindsEveryEntryAndNothingElse) {
  for (const MTextColour& entry : MTextColourTable) EXPECT_EQ(MTextColourCode(entry.colour), entry.code);
  EXPECT_EQ(MTextColourCode(39423), "\\C40;");
  EXPECT_EQ(MTextColourCode(52479), "\\C40;");
  for (std::int32_t colour : {0, 16777215, 127, 16777165}) EXPECT_EQ(MTextColourCode(colour), "") << colour;
}

TEST(FullWidth, ConvertsHalfWidthCharactersOfVerticalTexts) {
  struct FullWidthCase {
    std::u16string in, out;
  };
  const std::vector<FullWidthCase> cases = {
      {u"AB12", u"ＡＢ１２"},
      {u"a b~!", u"ａ　ｂ～！"},
      {u"\\", u"＼"},
      {u"ｶﾞｷﾞﾊﾟﾎﾟｳﾞｱﾞ", u"ガギパポヴア゛"},  // ア has no voiced form: the mark stays, in full width
      {u"ﾃﾞｰﾀ｡", u"データ。"},
      {u"漢字ａ\n", u"漢字ａ\n"},  // already full width, and control characters, stay
  };
  for (const FullWidthCase& c : cases) {
    const CellCharacters converted = ToFullWidth(SplitCellCharacters(c.in));
    std::u16string out;
    for (const CellCharacter& ch : converted) out += static_cast<char16_t>(ch.code);
    EXPECT_EQ(out, c.out);
  }
}

TEST(FullWidth, AJoinedKanaKeepsThePositionOfItsBase) {
  // The fonts of the characters after a joined mark are still those of their own positions.
  const CellCharacters converted = ToFullWidth(SplitCellCharacters(u"ｶﾞx"));
  ASSERT_EQ(converted.size(), 2u);
  EXPECT_EQ(converted[0].position, 1);
  EXPECT_EQ(converted[1].position, 3);
}

}  // namespace
}  // namespace gridwright::engine

namespace gridwright::engine {
namespace {

// A text in one font takes a shortcut; the character-by-character encoding (which the font
// codes of the sheet look always take, silent for the style's own font) must give the same.
TEST(MTextFormatting, OneFontShortcutWritesWhatEachCharacterWouldWrite) {
  const std::vector<std::u16string> texts = {u"品名12-3", u"\n先頭の改行", u"a\n\nb\n", u"{\\}", u"x"};
  const std::vector<CharacterFont> fonts = {kPlain,   kRed, kBlue, kOdd, kUnder, kDouble, kAccounting,
                                            {.color = 255, .underline = 5}};
  for (const std::u16string& text : texts) {
    for (const CharacterFont& font : fonts) {
      for (const bool vertical : {false, true}) {
        for (const bool underlines : {false, true}) {
          MTextFormattingOptions options;
          options.vertical = vertical;
          options.underlines = underlines;
          const CellCharacters characters = SplitCellCharacters(text);
          const std::vector<CharacterFont> each(characters.size(), font);
          const std::string shortcut = EncodeMTextFormatting(characters, each, options);
          options.fonts = true;
          options.styleFont = "ＭＳ Ｐゴシック";
          std::vector<CharacterFont> named = each;
          for (CharacterFont& f : named) f.name = options.styleFont;
          EXPECT_EQ(shortcut, EncodeMTextFormatting(characters, named, options))
              << "colour " << font.color << " underline " << font.underline << " vertical " << vertical;
        }
      }
    }
  }
}

}  // namespace
}  // namespace gridwright::engine
