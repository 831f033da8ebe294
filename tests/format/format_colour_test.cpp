// The colour a number format's section gives the value it shows.
#include <gtest/gtest.h>

#include <optional>

#include "engine/format/number_format.h"

namespace gridwright::engine {
namespace {

struct ColourCase {
  const char* value;
  const char* pattern;
  std::optional<std::int32_t> colour;
};

class FormatColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(FormatColourTest, TheChosenSectionsTagGivesTheColour) {
  const ColourCase& c = GetParam();
  EXPECT_EQ(FormatColour(c.value, c.pattern), c.colour) << c.value << " in " << c.pattern;
}

constexpr std::int32_t kRed = 255, kBlue = 16711680, kGreen = 65280, kMagenta = 16711935;

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatColourTest,
    testing::Values(
        // The negative section's colour, in English, in the Japanese notation, in any case.
        ColourCase{"-5", "0;[Red]-0", kRed}, ColourCase{"5", "0;[Red]-0", std::nullopt},
        ColourCase{"-5", "#,##0;[赤]-#,##0", kRed}, ColourCase{"5", "[RED]0", kRed},
        ColourCase{"0", "[Blue]0;[Red]-0;[Green]0", kGreen},
        ColourCase{"-1.5", "[青]0.0;[赤]-0.0", kRed},
        // Conditions choose the section as for the text.
        ColourCase{"5", "[>100][Red]0;[Blue]0", kBlue}, ColourCase{"500", "[>100][Red]0;[Blue]0", kRed},
        // Texts take a text section's colour only.
        ColourCase{"abc", "0;0;0;[Magenta]@", kMagenta}, ColourCase{"abc", "[Red]0", std::nullopt},
        // [ColorN] takes the default palette's colour N (10 is green 008000).
        ColourCase{"5", "[Color10]0", 32768}, ColourCase{"5", "[色10]0", 32768},
        ColourCase{"5", "[Color57]0", std::nullopt},
        // Tags that are no colour, quoted brackets and the general format.
        ColourCase{"5", "[DBNum1]0", std::nullopt}, ColourCase{"5", "\"[Red]\"0", std::nullopt},
        ColourCase{"5", "G/標準", std::nullopt}, ColourCase{"", "[Red]0", std::nullopt}));

}  // namespace
}  // namespace gridwright::engine
