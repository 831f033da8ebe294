/*
 * Checks which number formats make a cell a date, by scanning custom format strings and by looking
 * up built-in format numbers. A date letter counts only where it acts as a token, not when it is
 * quoted, escaped, used for spacing or fill, or part of a colour name.
 */
#include "host/model/number_formats.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"

namespace gridwright::host {
namespace {

TEST(NumberFormats, DateAndTimeTokensOnlyOutsideLiterals) {
  const struct {
    const char16_t* format;
    bool isDate;
  } cases[] = {
      {u"yyyy/m/d", true},
      {u"h:mm", true},
      {u"[h]:mm:ss", true},          // elapsed time
      {u"[$-411]ggge\"年\"", true},
      {u"mm:ss.0", true},
      {u"General", false},
      {u"0.00E+00", false},          // the E of an exponent
      {u"##0.0e-0", false},
      {u"\"day\"0", false},
      {u"\\d0", false},
      {u"_d0", false},               // a space as wide as d
      {u"*d0", false},               // d as fill
      {u"[Red]0;[Blue]-0", false},
      {u"[$¥-411]#,##0", false},
      {u"@", false},
      {u"\"unclosed", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HasDateTimeToken(c.format), c.isDate) << platform::ToUtf8(c.format);
  EXPECT_TRUE(IsBuiltInDateFormat(14));
  EXPECT_TRUE(IsBuiltInDateFormat(57));
  EXPECT_FALSE(IsBuiltInDateFormat(49));
  EXPECT_EQ(BuiltInNumberFormat(14), u"yyyy/m/d");
  // A number without a built-in format falls back to General.
  EXPECT_EQ(BuiltInNumberFormat(200), u"General");
}

}  // namespace
}  // namespace gridwright::host
