/*
 * Checks that sheet names are printed with control characters and backslashes escaped, that each
 * printed form reads back as the original name, and that malformed escapes are refused.
 */
#include "cli/sheet_name_text.h"

#include <gtest/gtest.h>

#include <string>

namespace gridwright::cli {
namespace {

TEST(SheetNameText, ControlCharactersAndBackslashesAreEscapedAndReadBack) {
  // The NUL case passes its length of 3, since a plain literal would end at the zero byte.
  const struct {
    std::string name, printed;
  } cases[] = {
      {"Sheet1", "Sheet1"},
      {"見積書", "見積書"},
      {std::string("a\0b", 3), "a\\u0000b"},
      {"two\nlines\r", "two\\u000Alines\\u000D"},
      {"\x1b[31mred", "\\u001B[31mred"},                   // a terminal's escape sequence
      {"csi\xc2\x9b" "2J", "csi\\u009B2J"},                 // U+009B, the one-character CSI
      {"del\x7f", "del\\u007F"},
      {"back\\slash", "back\\\\slash"},
      {"\\u0041", "\\\\u0041"},                              // a name that looks escaped stays itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(EscapeSheetName(c.name), c.printed);
    EXPECT_EQ(UnescapeSheetName(c.printed), c.name);
  }
  EXPECT_EQ(UnescapeSheetName("\\u000a"), "\n") << "lower-case digits are taken too";
  // A lone backslash, an unknown letter, too few digits and a digit that is not hexadecimal each
  // give a false result.
  for (const char* bad : {"\\", "a\\b", "\\u12", "\\u12G4", "tail\\u004"}) EXPECT_FALSE(UnescapeSheetName(bad)) << bad;
}

}  // namespace
}  // namespace gridwright::cli
