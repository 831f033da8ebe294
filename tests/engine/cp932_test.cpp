#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdio>
#include <optional>
#include <string>

namespace gridwright::platform {
namespace {

struct EncodeCase {
  const char* utf8;
  const char* questionMark;
  const char* escaped;
};

class ToCp932Test : public testing::TestWithParam<EncodeCase> {};

TEST_P(ToCp932Test, WritesRepresentableBytesAndReplacesTheRest) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(ToCp932(c.utf8, Unrepresentable::QuestionMark), c.questionMark);
  EXPECT_EQ(ToCp932(c.utf8, Unrepresentable::UnicodeEscape), c.escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToCp932Test,
    testing::Values(EncodeCase{"LINE 0,-30", "LINE 0,-30", "LINE 0,-30"},
                    EncodeCase{"罫線", "\x8c\x72\x90\xfc", "\x8c\x72\x90\xfc"},
                    EncodeCase{"ＭＳ Ｐゴシック", "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e",
                               "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e"},
                    EncodeCase{"\xc2\xa5", "\x5c", "\x5c"},                      // yen sign: the backslash byte
                    EncodeCase{"\xe2\x91\xa0", "\x87\x40", "\x87\x40"},          // circled 1, a Windows extension
                    EncodeCase{"a\xc3\xa9z", "a?z", "a\\U+00E9z"},               // e acute
                    EncodeCase{"\xe2\x82\xac", "?", "\\U+20AC"},                 // euro sign
                    EncodeCase{"\xf0\x9f\x98\x80!", "?!", "\\U+D83D\\U+DE00!"},  // outside the BMP: a surrogate pair
                    EncodeCase{"\xe3\x80\x80", "\x81\x40", "\x81\x40"},  // ideographic space
                    EncodeCase{"x\xff\xfey", "x??y", "x\\U+FFFD\\U+FFFDy"},      // not UTF-8, byte by byte
                    EncodeCase{"ab\xe6\x96", "ab??", "ab\\U+FFFD\\U+FFFD"}));  // cut off inside a character

TEST(ToCp932, LongTextWithScatteredUnrepresentableCharacters) {
  std::string utf8, expected;
  for (int i = 0; i < 2000; ++i) {
    utf8 += "文字\xc3\xa9";
    expected += "\x95\xb6\x8e\x9a\\U+00E9";
  }
  EXPECT_EQ(ToCp932(utf8, Unrepresentable::UnicodeEscape), expected);
}

// iconv's own encoding of a text, or nothing when it stops before the end.
std::optional<std::string> IconvEncoding(std::string_view utf8) {
  const iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2 + 16, '\0');
  char* source = const_cast<char*>(utf8.data());
  std::size_t left = utf8.size();
  char* target = out.data();
  std::size_t room = out.size();
  const std::size_t result = iconv(cd, &source, &left, &target, &room);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1) || left != 0) return std::nullopt;
  out.resize(out.size() - room);
  return out;
}

// The encoder looks every character up in a table built once: the whole Basic Multilingual
// Plane in one text must give what iconv gives for that text, and every character iconv
// refuses its replacement.
TEST(ToCp932, EqualsIconvOnEveryCharacterOfTheBasicPlane) {
  std::string representable;
  int refused = 0;
  for (char32_t code = 1; code < 0x10000; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const std::string utf8 = ToUtf8(std::u16string(1, static_cast<char16_t>(code)));
    if (IconvEncoding(utf8)) {
      representable += utf8;
      continue;
    }
    ++refused;
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(code));
    ASSERT_EQ(ToCp932(utf8, Unrepresentable::QuestionMark), "?") << static_cast<unsigned>(code);
    ASSERT_EQ(ToCp932(utf8, Unrepresentable::UnicodeEscape), escape) << static_cast<unsigned>(code);
  }
  EXPECT_GT(refused, 40000);
  const std::optional<std::string> expected = IconvEncoding(representable);
  ASSERT_TRUE(expected);
  EXPECT_EQ(ToCp932(representable, Unrepresentable::UnicodeEscape), *expected);
  EXPECT_EQ(ToCp932(representable, Unrepresentable::QuestionMark), *expected);
}

TEST(FromCp932, DecodesAndReplacesUndecodableBytes) {
  EXPECT_EQ(FromCp932("\x8c\x72\x90\xfc MOJI"), "罫線 MOJI");
  EXPECT_EQ(FromCp932("a\x81"), "a\xef\xbf\xbd");  // a lead byte without its trail
  EXPECT_EQ(FromCp932("\xa0z"), "\xef\xbf\xbdz");
  EXPECT_EQ(FromCp932(ToCp932("ＭＡＸ行 ① ｶﾅ", Unrepresentable::QuestionMark)), "ＭＡＸ行 ① ｶﾅ");
}

TEST(Utf16, RoundTripsAndReplacesLoneSurrogates) {
  EXPECT_EQ(ToUtf8(u"A文\U0001F600"), "A文\xf0\x9f\x98\x80");
  EXPECT_EQ(ToUtf16("A文\xf0\x9f\x98\x80"), u"A文\U0001F600");
  EXPECT_EQ(ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xef\xbf\xbd" "b");
  EXPECT_EQ(ToUtf8(std::u16string{char16_t(0xDC00)}), "\xef\xbf\xbd");
  EXPECT_EQ(ToUtf16("\xed\xa0\x80"), std::u16string(3, char16_t(0xFFFD)));  // an encoded surrogate is not UTF-8
}

}  // namespace
}  // namespace gridwright::platform
