#include "engine/text/apply_number_format.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/text/text_section.h"

namespace gridwright::engine {
namespace {

TEST(RewriteLocalNumberFormat, TurnsTheLocalNotationIntoAPattern) {
  struct Case {
    std::string_view local, pattern;
  };
  const Case cases[] = {
      {"#,##0_);[赤](#,##0)", "#,##0;(#,##0)"},
      {"0.00_ ", "0.00"},
      {"0.00 ", "0.00"},
      {R"(#,##0_ ;[赤]\-#,##0 )", R"(#,##0;\-#,##0)"},
      {"0;[赤]0", "0;0"},
      // Only the first form that occurs is rewritten, all its occurrences.
      {"0_);[赤]0_);0_);[赤]0", "0;0_);0;0"},
      {R"(_ \* #,##0_ ;_ \* \-#,##0_ ;_ \* "-"_ ;_ @_ )", R"(\¥#,##0;\¥\-#,##0;\¥"-"_ ;_ @)"},
      // The yen sign comes as "¥"; a backslash stays the escape of the next character.
      {R"(\-#,##0)", R"(\-#,##0)"},
      {"yyyy/m/d", "yyyy/m/d"},
  };
  for (const Case& c : cases) EXPECT_EQ(RewriteLocalNumberFormat(c.local), c.pattern) << c.local;
}

TEST(ApplyNumberFormat, RendersTheValueAsTheSheetShowsIt) {
  EXPECT_EQ(ApplyNumberFormat("-1234", "#,##0_);[赤](#,##0)"), "(1,234)");
  EXPECT_EQ(ApplyNumberFormat("3.14159", "0.00_ "), "3.14");
  EXPECT_EQ(ApplyNumberFormat("1234", "G/標準"), "1234");
  EXPECT_EQ(ApplyNumberFormat("\\C1;{x}", "G/標準"), "\\C1;{x}");  // untouched, codes and all
  // Escaped literals show as themselves, not as a backslash (drawn as a yen sign).
  EXPECT_EQ(ApplyNumberFormat("-1500", R"(#,##0;[赤]\-#,##0)"), "-1,500");
  EXPECT_EQ(ApplyNumberFormat("2024/04/01", R"(yyyy\年m\月d\日)"), "2024年4月1日");
  EXPECT_EQ(ApplyNumberFormat("-8900", R"("¥"#,##0;[赤]"¥"-#,##0)"), "¥-8,900");
  EXPECT_EQ(ApplyNumberFormat("1234", R"(_ \* #,##0_ ;_ \* \-#,##0_ ;_ \* "-"_ ;_ @_ )"), "¥1,234");
}

TEST(ApplyNumberFormat, FiveMsGiveTheMonthsFirstCharacter) {
  // Month names of the Japanese locale are the numbers: October is "10".
  EXPECT_EQ(ApplyNumberFormat("2024/10/01", "mmmmm"), "1");
  EXPECT_EQ(ApplyNumberFormat("2024/03/15", "mmmmm"), "3");
  EXPECT_EQ(ApplyNumberFormat("2024/10/01", "mmmmm-yy"), "1-24");
}

TEST(TextSection, FindsTheSectionThatShowsTexts) {
  struct Case {
    std::string_view pattern;
    std::optional<std::string_view> section;
  };
  const Case cases[] = {
      {";;;", ""},
      {"0;-0;0;@", "@"},
      {"@", "@"},
      {"0;\"(\"@\")\"", "\"(\"@\")\""},
      {"0;0;0;\"x\"", "\"x\""},
      {"0;-0;0", std::nullopt},
      {"#,##0", std::nullopt},
      {"\"@\"0", std::nullopt},
      {"0\\;0\\;0\\;0", std::nullopt},
      {"[>100]0;[<0]0", std::nullopt},
      {"_@0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TextSectionOf(c.pattern), c.section) << c.pattern;
}

TEST(TextSection, LaysOutTheTextWithTheSectionsLiterals) {
  struct Case {
    std::string_view section, expected, expectedInMText;
  };
  const Case cases[] = {
      {"@", "a{b", "a{b"},  // the text is taken as it is
      {"\"(\"@\")\"", "(a{b)", "(a{b)"},
      {"@\" 様\"", "a{b 様", "a{b 様"},
      {"[青]\\{@_)*-", "{a{b ", "\\{a{b "},
      {"\"x\"", "x", "x"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayOutTextSection(c.section, "a{b", false), c.expected) << c.section;
    EXPECT_EQ(LayOutTextSection(c.section, "a{b", true), c.expectedInMText) << c.section;
  }
}

}  // namespace
}  // namespace gridwright::engine
