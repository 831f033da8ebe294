// Wrapping cell texts into lines as the sheet does, over a fixed advance per character:
// East Asian characters 10 wide, everything else 5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/text_wrapping.h"
#include "tests/text/fixed_measure.h"
#include "platform/cp932.h"

namespace gridwright::engine {
namespace {

std::vector<double> FixedAdvances(std::u16string_view text) {
  std::vector<double> advances;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xDC00 && c <= 0xDFFF) advances.push_back(0);
    else advances.push_back(c >= 0x2E80 ? 10.0 : 5.0);
  }
  return advances;
}

// The lines as UTF-8 texts joined by "|".
std::string Wrapped(std::u16string_view text, double width) {
  const std::vector<double> advances = FixedAdvances(text);
  std::string joined;
  for (const WrappedLine& line : WrapLines(text, advances, width)) {
    if (!joined.empty() || line.begin > 0) joined += '|';
    joined += platform::ToUtf8(text.substr(line.begin, line.end - line.begin));
  }
  return joined;
}

struct WrapCase {
  const char16_t* text;
  double width;
  const char* lines;
};

class WrapLinesTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapLinesTest, BreaksLikeTheSheet) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(Wrapped(c.text, c.width), c.lines) << platform::ToUtf8(c.text) << " in " << c.width;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapLinesTest,
    ::testing::Values(
        // Latin text breaks at spaces; the spaces at a break hang past the edge.
        WrapCase{u"The quick brown fox", 50, "The quick|brown fox"},
        WrapCase{u"The quick brown fox", 45, "The quick|brown fox"},
        WrapCase{u"The quick brown fox", 44, "The|quick|brown|fox"},
        WrapCase{u"fits exactly", 60, "fits exactly"},
        WrapCase{u"word   next", 20, "word|next"},
        // A word wider than the column breaks between characters.
        WrapCase{u"Gridwright", 20, "Grid|wrig|ht"},
        WrapCase{u"ab Gridwright", 20, "ab|Grid|wrig|ht"},
        // Japanese breaks between any two characters; digits and Latin words stay whole.
        WrapCase{u"見積書の作成について", 40, "見積書の|作成につ|いて"},
        WrapCase{u"第123回会議", 30, "第123|回会議"},
        WrapCase{u"第123回会議", 20, "第|123|回会|議"},
        WrapCase{u"合計Total金額", 40, "合計|Total金|額"},
        // Kinsoku: closing punctuation and small kana never start a line, the character
        // before goes down with them; opening brackets never end a line.
        WrapCase{u"あいうえ。かき", 40, "あいう|え。かき"},
        WrapCase{u"あいうっか", 30, "あい|うっか"},
        WrapCase{u"あいう「か」", 40, "あいう|「か」"},
        WrapCase{u"値「税込」", 20, "値|「税|込」"},
        // Line feeds always break, CR LF as one; empty paragraphs are empty lines.
        WrapCase{u"一行目\n二行目", 100, "一行目|二行目"},
        WrapCase{u"上\r\n\n下", 100, "上||下"},
        WrapCase{u"", 100, ""},
        // At width 0 every character is a line of its own; a surrogate pair stays whole.
        WrapCase{u"ab", 0, "a|b"},
        WrapCase{u"あ\U0002000Bい", 15, "あ|\U0002000B|い"}));

TEST(CharacterAdvancesTest, MeasuresEachCharacterAndASurrogatePairOnce) {
  testing::FixedMeasure measure;
  const std::u16string text = u"aあ\U0002000B";
  const std::vector<double> advances = CharacterAdvances(measure, {"ＭＳ ゴシック", true}, 10, text);
  EXPECT_EQ(advances, (std::vector<double>{6, 11, 11, 0}));
}

}  // namespace
}  // namespace gridwright::engine
