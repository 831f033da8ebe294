#include "host/model/vb_text.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace gridwright::host
