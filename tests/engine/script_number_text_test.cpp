#include "engine/script_number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace gridwright::engine {
namespace {

struct NumberCase {
  float value;
  const char* text;
};

class ScriptNumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ScriptNumberTextTest, WritesSevenSignificantDigitsWithoutTrailingZeros) {
  EXPECT_EQ(ScriptNumberText(GetParam().value), GetParam().text) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptNumberTextTest,
    testing::Values(NumberCase{0.0f, "0"}, NumberCase{-0.0f, "0"}, NumberCase{12.5f, "12.5"},
                    NumberCase{51.118f, "51.118"}, NumberCase{1.0f / 3, "0.3333333"}, NumberCase{2.0f / 3, "0.6666667"},
                    NumberCase{306.708f, "306.708"}, NumberCase{135.0f, "135"}, NumberCase{100.0f, "100"},
                    NumberCase{0.1f, "0.1"}, NumberCase{11 * 0.7f, "7.7"}, NumberCase{-30.0f, "-30"},
                    NumberCase{-0.25f, "-0.25"}, NumberCase{0.0001f, "0.0001"}, NumberCase{1234.5678f, "1234.568"},
                    NumberCase{1234567.8f, "1234568"}, NumberCase{9999999.0f, "9999999"},
                    NumberCase{10000000.0f, "1E+07"}, NumberCase{12345678.0f, "1.234568E+07"},
                    NumberCase{-12345678.0f, "-1.234568E+07"}, NumberCase{1e20f, "1E+20"},
                    NumberCase{65535.5f, "65535.5"}, NumberCase{99999.996f, "99999.99"},
                    NumberCase{0.99999997f, "0.9999999"}));

TEST(ScriptNumberText, SumOfManyRowHeightsKeepsSinglePrecisionDigits) {
  float sum = 0;
  for (int i = 0; i < 60; ++i) sum += 13.5f;
  EXPECT_EQ(ScriptNumberText(sum), "810");
  sum = 0;
  for (int i = 0; i < 20; ++i) sum += static_cast<float>(6.1f * 8.38);
  EXPECT_EQ(ScriptNumberText(sum), "1022.36");
}

TEST(ScriptNumberText, NotANumberIsWrittenAsZero) {
  EXPECT_EQ(ScriptNumberText(std::numeric_limits<float>::quiet_NaN()), "0");
}

}  // namespace
}  // namespace gridwright::engine
