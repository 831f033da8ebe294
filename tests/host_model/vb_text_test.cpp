#include "host/model/vb_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace gridwright::host {
namespace {

TEST(VbNumberText, WritesFifteenDigitsAndSwitchesToExponents) {
  const struct {
    double value;
    const char16_t* text;
  } cases[] = {
      {0, u"0"},
      {-0.0, u"0"},
      {1, u"1"},
      {-2.5, u"-2.5"},
      {0.1 + 0.2, u"0.3"},  // 0.30000000000000004 at 15 digits
      {1.0 / 3, u"0.333333333333333"},
      {123456789012345, u"123456789012345"},
      {1e15, u"1E+15"},
      {1234567890123456, u"1.23456789012346E+15"},
      {0.0001, u"0.0001"},
      {0.000015, u"1.5E-05"},
      {-1e-10, u"-1E-10"},
      {1e100, u"1E+100"},
      {100, u"100"},
      {99999999999999.9, u"99999999999999.9"},
      {999999999999999.9, u"1E+15"},  // rounding to 15 digits carries into the next power
  };
  for (const auto& c : cases) EXPECT_EQ(VbNumberText(c.value), c.text) << c.value;
}

TEST(VbDateText, WritesDatesTimesAndBoth) {
  const struct {
    double serial;
    bool date1904;
    const char16_t* text;
  } cases[] = {
      {1, false, u"1900/01/01"},
      {59, false, u"1900/02/28"},
      {60, false, u"1900/02/29"},  // the 1900 system's leap day
      {61, false, u"1900/03/01"},
      {45292, false, u"2024/01/01"},
      {45292.5, false, u"2024/01/01 12:00:00"},
      {0.25, false, u"6:00:00"},
      {0, false, u"0:00:00"},
      {0, true, u"1904/01/01"},
      {43830, true, u"2024/01/01"},
      {45292.999999999, false, u"2024/01/02"},  // seconds round up into the next day
      {2958465, false, u"9999/12/31"},
  };
  for (const auto& c : cases) EXPECT_EQ(VbDateText(c.serial, c.date1904), c.text) << c.serial;
  EXPECT_FALSE(IsDateSerial(-1, false));
  EXPECT_FALSE(IsDateSerial(2958466, false));
}

// The host's texts of numbers (the value texts, the dump's measures and font sizes) are written
// by std::to_chars where they once were by printf: the digits must be printf's, on doubles of
// every magnitude and on the values that lie exactly between two roundings.
TEST(NumberDigits, ToCharsWritesThePrintfDigits) {
  std::vector<double> values = {0.5, 1.5, 2.5, 0.125, 1e15, 999999999999999.5, 9999999.5, 1e7, 5e-324,
                                2.2250738585072014e-308, -0.0, 0.1 + 0.2, 1.0 / 3, 1e-5, 123456789012345.5};
  std::mt19937_64 random(14);
  for (int i = 0; i < 50000; ++i) {
    const double any = std::bit_cast<double>(random());
    if (std::isfinite(any)) values.push_back(any);
    values.push_back(static_cast<double>(random() % 100000000) / 8);  // halves and eighths: ties
  }
  const auto printed = [](const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return std::string(text);
  };
  const auto converted = [](double value, std::chars_format style, int precision) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value, style, precision).ptr);
  };
  for (const double value : values) {
    ASSERT_EQ(converted(value, std::chars_format::scientific, 14), printed("%.14e", value)) << value;
    ASSERT_EQ(converted(value, std::chars_format::general, 15), printed("%.15g", value)) << value;
    const auto single = static_cast<double>(static_cast<float>(value));
    ASSERT_EQ(converted(single, std::chars_format::general, 7), printed("%.7g", single)) << value;
  }
}

}  // namespace
}  // namespace gridwright::host
