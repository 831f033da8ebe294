// Measuring texts with FreeType over the stand-in fonts that tools/install-deps.sh installs.
// A test that needs a stand-in the system lacks is skipped with the reason.
#include <gtest/gtest.h>

#include <string>

#include "fonts/freetype_text_measure.h"

namespace gridwright::fonts {
namespace {

using engine::FontRequest;

class TextMeasureTest : public testing::Test {
 protected:
  // Skips the test unless `family` is measured with `standIn`.
  void Require(std::string_view family, std::string_view standIn) {
    const std::string found = measure.MeasuringFamily({family});
    if (found != standIn)
      GTEST_SKIP() << family << " is measured with \"" << found << "\", not " << standIn << " (see tools/install-deps.sh)";
  }
  FreeTypeTextMeasure measure;
};

TEST_F(TextMeasureTest, JapaneseWindowsFontsAreMeasuredWithTheirIpaStandIns) {
  const std::pair<const char*, const char*> kStandIns[] = {
      {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"}, {"ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ 明朝", "IPAMincho"},       {"ＭＳ Ｐ明朝", "IPAPMincho"},
  };
  for (const auto& [family, standIn] : kStandIns) {
    const std::string found = measure.MeasuringFamily({family});
    if (found.rfind("IPA", 0) != 0) GTEST_SKIP() << "fonts-ipafont is not installed";
    EXPECT_EQ(found, standIn) << family;
  }
}

TEST_F(TextMeasureTest, FixedPitchJapaneseFontHasWholeAndHalfEmAdvances) {
  Require("ＭＳ ゴシック", "IPAGothic");
  const FontRequest gothic{"ＭＳ ゴシック"};
  EXPECT_DOUBLE_EQ(measure.AdvanceWidth(gothic, 11, u"あ漢ア"), 33);
  EXPECT_DOUBLE_EQ(measure.AdvanceWidth(gothic, 11, u"AB12"), 22);
  EXPECT_DOUBLE_EQ(measure.AdvanceWidth(gothic, 10, u"ｱｲ"), 10);  // half-width kana
  EXPECT_DOUBLE_EQ(measure.AdvanceWidthUtf8(gothic, 11, "あ漢アAB12"), 55);
  // Line feeds and tabs take no room; an empty text none at all.
  EXPECT_DOUBLE_EQ(measure.AdvanceWidth(gothic, 11, u"あ\nあ\t"), 22);
  EXPECT_DOUBLE_EQ(measure.AdvanceWidth(gothic, 11, u""), 0);
}

TEST_F(TextMeasureTest, ProportionalFontsMeasureEachLetter) {
  Require("ＭＳ Ｐゴシック", "IPAPGothic");
  const FontRequest proportional{"ＭＳ Ｐゴシック"};
  EXPECT_LT(measure.AdvanceWidth(proportional, 11, u"iiii"), measure.AdvanceWidth(proportional, 11, u"WWWW"));
  // Widths scale with the size.
  EXPECT_NEAR(measure.AdvanceWidth(proportional, 22, u"Word"), 2 * measure.AdvanceWidth(proportional, 11, u"Word"),
              1e-9);
}

TEST_F(TextMeasureTest, BoldWithoutABoldFaceIsWidenedLikeFreeTypesSyntheticBold) {
  Require("ＭＳ ゴシック", "IPAGothic");
  // IPA fonts have no bold face: each glyph grows by 1/24 em.
  EXPECT_NEAR(measure.AdvanceWidth({"ＭＳ ゴシック", true}, 12, u"あい"), 2 * (12 + 0.5), 1e-9);
  // Italic changes the slant, not the advances.
  EXPECT_DOUBLE_EQ(measure.AdvanceWidth({"ＭＳ ゴシック", false, true}, 12, u"あい"), 24);
}

TEST_F(TextMeasureTest, LatinFontWithItsOwnBoldFaceUsesThatFace) {
  Require("Arial", "Liberation Sans");
  const double regular = measure.AdvanceWidth({"Arial"}, 10, u"Total 1,234");
  const double bold = measure.AdvanceWidth({"Arial", true}, 10, u"Total 1,234");
  EXPECT_GT(bold, regular);
  // Arial's digits are 1139/2048 em.
  EXPECT_NEAR(measure.AdvanceWidth({"Arial"}, 10, u"0"), 10 * 1139.0 / 2048, 1e-9);
}

TEST_F(TextMeasureTest, CharactersTheFontLacksAreMeasuredInAFontThatHasThem) {
  Require("Arial", "Liberation Sans");
  // Kanji in a Latin font, and a character outside the plane as one surrogate pair.
  EXPECT_NEAR(measure.AdvanceWidth({"Arial"}, 10, u"漢字"), 20, 1.0);
  const double pair = measure.AdvanceWidth({"ＭＳ ゴシック"}, 10, u"\U0002000B");
  EXPECT_GT(pair, 5);
  EXPECT_LE(pair, 10.5);
}

TEST_F(TextMeasureTest, UnknownFamiliesStillMeasureJapaneseText) {
  // No such font: fontconfig falls back to a Japanese font, never to nothing.
  const FontRequest unknown{"存在しないフォント"};
  EXPECT_NEAR(measure.AdvanceWidth(unknown, 10, u"日本語"), 30, 3.0);
  EXPECT_GT(measure.MaxDigitWidth(unknown, 11), 0);
}

TEST_F(TextMeasureTest, MaxDigitWidthsAtNinetySixDpi) {
  // Hinted at the size a 96 dpi screen draws (11 pt = 15 pixels per em).
  struct Case {
    const char* family;
    double points;
    const char* standIn;
    int pixels;
  };
  const Case kCases[] = {
      {"ＭＳ ゴシック", 11, "IPAGothic", 8},
      {"ＭＳ 明朝", 11, "IPAMincho", 8},
      {"ＭＳ ゴシック", 9, "IPAGothic", 6},
      {"Arial", 10, "Liberation Sans", 7},
      {"Arial", 11, "Liberation Sans", 8},
  };
  for (const Case& c : kCases) {
    if (measure.MeasuringFamily({c.family}) != c.standIn) continue;
    EXPECT_EQ(measure.MaxDigitWidth({c.family}, c.points), c.pixels) << c.family << ' ' << c.points;
    EXPECT_EQ(measure.MaxDigitWidth({c.family}, c.points), c.pixels) << "cached: " << c.family;
  }
}

}  // namespace
}  // namespace gridwright::fonts
