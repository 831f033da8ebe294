/*
 * Pins down the settings record byte by byte: where the fields lie, how text is encoded, cut and
 * padded, and which stored values are refused. Offsets are written as plain numbers, so an encoder
 * and a decoder that drift in the same way still fail here, which a round trip alone would not
 * show. Two parameterised suites carry the text and the bad-value cases; the latter overwrite part
 * of an encoded record and read the list of rejected fields that decoding fills.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "settings/settings_file.h"

namespace gridwright::settings {
namespace {

// The width is passed on explicitly, so zero bytes inside the field do not end the text.
std::string TextAt(const SettingsBytes& bytes, std::size_t offset, std::size_t width) {
  return std::string(reinterpret_cast<const char*>(bytes.data() + offset), width);
}

// A text longer than the width would be cut without notice, so callers pass at most the width.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The default record against the layout table, byte by byte.
TEST(SettingsRecordTest, DefaultRecordMatchesTheLayoutByteForByte) {
  const SettingsRecord defaults;
  const SettingsBytes bytes = EncodeSettingsRecord(defaults);

  // Starts as all zeros, so bytes not set below must be zero in the record too, such as 288, the
  // high byte of the switch at 287.
  SettingsBytes expected{};
  // Lowest byte first: 0x40000000 is laid down as 00 00 00 40.
  auto put32 = [&](std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) expected[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  // Copies only the text's own bytes, without a terminator. Fields must come in already padded, or
  // their rest would stay zero instead of spaces.
  auto putText = [&](std::size_t offset, const std::string& text) {
    std::memcpy(expected.data() + offset, text.data(), text.size());
  };
  // autocadVersion 0.0: eight zero bytes
  putText(8, std::string(200, ' '));
  expected[208] = 0;
  put32(209, 0x3F333333);  // 0.7
  // The five margins lie side by side, four bytes apart, from 213 to 232.
  for (std::size_t offset : {213u, 217u, 221u, 225u, 229u}) put32(offset, 0x40000000);  // 2
  put32(233, 0x40C33333);                                                               // 6.1
  // " 1  行 (1.0x)" in Shift-JIS: 行 is 0x8D 0x73
  putText(237, Padded(std::string(" 1  \x8D\x73 (1.0x)"), 50));
  expected[287] = 1;
  put32(289, 0x3F000000);  // 0.5
  expected[293] = 1;
  putText(295, Padded("MOJI", 50));
  putText(345, Padded("KEISEN", 50));
  putText(395, Padded("Standard", 50));
  putText(445, Padded("@Standard", 50));
  expected[495] = 1;

  // Stops at the first difference, so the message names the offset where the layout departs.
  for (std::size_t i = 0; i < kSettingsRecordSize; ++i) ASSERT_EQ(bytes[i], expected[i]) << "byte " << i;
}

TEST(SettingsRecordTest, EveryFieldSurvivesTheRoundTrip) {
  SettingsRecord record;
  record.autocadVersion = 41;
  record.autocadPath = "C:\\Program Files\\AutoCAD LT 2002\\aclt.exe";
  record.customPath = 1;
  record.fine.textHeightFactor = 0.85f;
  record.fine.supSubHeightFactor = 0.25f;
  record.fine.columnWidthFactor = 5.5f;
  record.fine.lineSpacingChoice = "1.25行(1.25x)";
  record.fine.verticalToFullWidth = 0;
  record.fine.underlineEnabled = 0;
  record.fine.colorTextEnabled = -1;  // stored as it stands, no range check
  record.fine.leftMargin = 0;
  record.fine.rightMargin = 1.5f;
  record.fine.justifyMargin = 3;
  record.fine.topMargin = 4;
  record.fine.bottomMargin = 12.25f;
  record.textLayerName = "文字";
  record.lineLayerName = "罫線";
  record.horizontalStyleName = "ｽﾀｲﾙ";
  record.verticalStyleName = "@縦";

  const SettingsRecord back = DecodeSettingsRecord(EncodeSettingsRecord(record));
  EXPECT_EQ(back.autocadVersion, 41.0);
  EXPECT_EQ(back.autocadPath, record.autocadPath);
  EXPECT_EQ(back.customPath, 1);
  // Exact comparison is right here: the float is stored with all its 32 bits, so no rounding takes
  // place on the way.
  EXPECT_EQ(back.fine.textHeightFactor, 0.85f);
  EXPECT_EQ(back.fine.supSubHeightFactor, 0.25f);
  EXPECT_EQ(back.fine.columnWidthFactor, 5.5f);
  EXPECT_EQ(back.fine.lineSpacingChoice, "1.25行(1.25x)");
  EXPECT_EQ(back.fine.verticalToFullWidth, 0);
  EXPECT_EQ(back.fine.underlineEnabled, 0);
  EXPECT_EQ(back.fine.colorTextEnabled, -1);
  EXPECT_EQ(back.fine.leftMargin, 0.0f);
  EXPECT_EQ(back.fine.rightMargin, 1.5f);
  EXPECT_EQ(back.fine.justifyMargin, 3.0f);
  EXPECT_EQ(back.fine.topMargin, 4.0f);
  EXPECT_EQ(back.fine.bottomMargin, 12.25f);
  EXPECT_EQ(back.textLayerName, "文字");
  EXPECT_EQ(back.lineLayerName, "罫線");
  EXPECT_EQ(back.horizontalStyleName, "ｽﾀｲﾙ");
  EXPECT_EQ(back.verticalStyleName, "@縦");
}

// Follows one text through the record: as given in UTF-8, as code page 932 bytes in the field, and
// as decoded again. The last differs from the first where the text was cut, trimmed or could not
// be represented.
struct TextFieldCase {
  const char* name;
  std::string stored;      // what goes into the record
  std::string fieldBytes;  // the 50 bytes of textLayerName, without the padding
  std::string readBack;
};

class TextFieldTest : public ::testing::TestWithParam<TextFieldCase> {};

// Only spaces at the end are lost, as they cannot be told from padding. Leading ones stay: "  A B
// " comes back as "  A B".
TEST_P(TextFieldTest, IsEncodedPaddedAndReadBackTrimmed) {
  const TextFieldCase& c = GetParam();
  SettingsRecord record;
  record.textLayerName = c.stored;
  const SettingsBytes bytes = EncodeSettingsRecord(record);
  EXPECT_EQ(TextAt(bytes, 295, 50), Padded(c.fieldBytes, 50));
  // The field covers bytes 295 to 344, so a text written past its 50 bytes would damage the name
  // at 345.
  EXPECT_EQ(TextAt(bytes, 345, 6), "KEISEN") << "the next field must be untouched";
  EXPECT_EQ(DecodeSettingsRecord(bytes).textLayerName, c.readBack);
}

// Takes a string as its unit because "あ" is several bytes, which the repeating constructor of
// std::string cannot take as one char.
std::string Repeat(const std::string& unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFieldTest,
    ::testing::Values(
        TextFieldCase{"EmptiedBox", "", "", ""},
        TextFieldCase{"SpacesAroundAName", "  A B  ", "  A B", "  A B"},
        // 26 double-byte characters are 52 bytes: cut to the first 25
        TextFieldCase{"DoubleByteCutAtWidth", Repeat("あ", 26), Repeat("\x82\xA0", 25), Repeat("あ", 25)},
        // 49 single bytes and a double-byte character: the character that would be split is dropped whole
        TextFieldCase{"SplitCharacterDropped", std::string(49, 'x') + "あ", std::string(49, 'x'), std::string(49, 'x')},
        TextFieldCase{"SingleByteCutAtWidth", std::string(60, 'y'), std::string(50, 'y'), std::string(50, 'y')},
        TextFieldCase{"HalfWidthKatakanaIsOneByte", "ｱｲｳ", "\xB1\xB2\xB3", "ｱｲｳ"},
        TextFieldCase{"UnrepresentableBecomesQuestionMark", "a😀b", "a?b", "a?b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsRecordTest, DefaultLineSpacingIsThirteenBytesAndReadsBackAsTheItem) {
  const SettingsRecord defaults;
  const SettingsBytes bytes = EncodeSettingsRecord(defaults);
  // One space, "1", two spaces, two bytes for 行, a space and the six bytes of "(1.0x)" make 13, so
  // the last byte that is not padding has index 12.
  EXPECT_EQ(TextAt(bytes, 237, 50).find_last_not_of(' '), 12u);
  EXPECT_EQ(DecodeSettingsRecord(bytes).fine.lineSpacingChoice, kLineSpacingItems[1]);
}

TEST(SettingsRecordTest, PathFieldHoldsTwoHundredBytes) {
  SettingsRecord record;
  // 199 bytes and a two-byte character make 201, one too many. The character is dropped whole and
  // the last byte becomes a space.
  record.autocadPath = std::string(199, 'p') + "漢";
  const SettingsBytes bytes = EncodeSettingsRecord(record);
  EXPECT_EQ(TextAt(bytes, 8, 200), std::string(199, 'p') + " ");
  EXPECT_EQ(bytes[208], 0) << "customPath must not be overwritten";
}

// A hostile or damaged file: each bad field keeps its default and is named; the others are taken.
struct BadFieldCase {
  const char* name;
  std::size_t offset;
  std::string bytes;  // written at the offset
  const char* rejected;
};

// Gives the bytes in the record's order, lowest first. The braces build a string of exactly four
// chars, so zero bytes are kept: 2.0f becomes 00 00 00 40.
std::string FloatBytes(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)};
}

// The same order for the eight bytes of the version; appending char by char keeps zero bytes as
// well.
std::string DoubleBytes(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  std::string out;
  for (int i = 0; i < 8; ++i) out += static_cast<char>(bits >> (8 * i));
  return out;
}

class BadFieldTest : public ::testing::TestWithParam<BadFieldCase> {};

TEST_P(BadFieldTest, KeepsTheDefaultAndIsNamed) {
  const BadFieldCase& c = GetParam();
  SettingsRecord stored;
  stored.textLayerName = "KEPT";  // a valid field beside the bad one is still taken
  SettingsBytes bytes = EncodeSettingsRecord(stored);
  // Only the given bytes are replaced, and what follows them stays. "Std\r" over "Standard" leaves
  // "Std\rdard" in the field.
  std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));

  std::vector<RejectedSettingsField> rejected;
  const SettingsRecord read = DecodeSettingsRecord(bytes, &rejected);
  // Must stop the test on failure, since the next line reads the first element.
  ASSERT_EQ(rejected.size(), 1u);
  EXPECT_STREQ(rejected[0].name, c.rejected);

  // Every field holds what a default record holds: the bad one fell back, the others were valid.
  SettingsRecord expected;
  // Bad bytes at 295 hit the layer name itself, so "KEPT" is gone and the default name is expected
  // instead.
  if (c.offset != 295) expected.textLayerName = "KEPT";
  // Comparing the encoded records covers all stored fields at once and compares floats by their
  // bits.
  EXPECT_EQ(EncodeSettingsRecord(read), EncodeSettingsRecord(expected));
}

const float kInf = std::numeric_limits<float>::infinity();
// NaN compares false with every number, so a check that only asks whether a value is too small or
// too large would let it through.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Minus zero has rows of its own because it compares equal to zero, which a margin may be; only
// the sign bit tells them apart. Strings holding a zero byte are given with their length, or they
// would end there. The two lead byte rows fill all 50 bytes: over "@Standard" alone, 0x82 would be
// followed by the leftover "d", which is a possible trail byte, while a space is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFieldTest,
    ::testing::Values(
        BadFieldCase{"InfiniteTextHeight", 209, FloatBytes(kInf), "textHeightFactor"},
        BadFieldCase{"HugeTextHeight", 209, FloatBytes(3e38f), "textHeightFactor"},
        BadFieldCase{"NaNTextHeight", 209, FloatBytes(kNaN), "textHeightFactor"},
        BadFieldCase{"ZeroTextHeight", 209, FloatBytes(0.0f), "textHeightFactor"},
        BadFieldCase{"MinusZeroTextHeight", 209, FloatBytes(-0.0f), "textHeightFactor"},
        BadFieldCase{"NegativeColumnWidth", 233, FloatBytes(-6.1f), "columnWidthFactor"},
        BadFieldCase{"ZeroColumnWidth", 233, FloatBytes(0.0f), "columnWidthFactor"},
        BadFieldCase{"InfiniteSupSub", 289, FloatBytes(-kInf), "supSubHeightFactor"},
        BadFieldCase{"NegativeMargin", 213, FloatBytes(-2.0f), "leftMargin"},
        BadFieldCase{"MinusZeroMargin", 229, FloatBytes(-0.0f), "bottomMargin"},
        BadFieldCase{"NaNMargin", 225, FloatBytes(kNaN), "topMargin"},
        BadFieldCase{"HugeMargin", 221, FloatBytes(1e30f), "justifyMargin"},
        BadFieldCase{"SwitchTwo", 287, std::string("\x02\x00", 2), "verticalToFullWidth"},
        BadFieldCase{"SwitchMinusOne", 495, std::string("\xFF\xFF", 2), "colorTextEnabled"},
        BadFieldCase{"CustomPathFlag", 208, "\x07", "customPath"},
        BadFieldCase{"NaNVersion", 0, DoubleBytes(std::numeric_limits<double>::quiet_NaN()), "autocadVersion"},
        BadFieldCase{"NegativeVersion", 0, DoubleBytes(-17), "autocadVersion"},
        // Control characters would end a script command and start another one.
        BadFieldCase{"LineFeedInLayer", 295, "MOJI\nLINE 0,0 9,9", "textLayerName"},
        BadFieldCase{"CarriageReturnInStyle", 395, "Std\r", "horizontalStyleName"},
        BadFieldCase{"NulInLineLayer", 345, std::string("KEI\0SEN", 7), "lineLayerName"},
        BadFieldCase{"TabInPath", 8, "C:\\a\tb.exe", "autocadPath"},
        // A lone lead byte before the padding: not a character of code page 932.
        BadFieldCase{"LoneLeadByteInStyle", 445, "@Std\x82" + std::string(45, ' '), "verticalStyleName"},
        BadFieldCase{"LeadByteWithoutTrailInLineSpacing", 237, "1.1\x81" + std::string(46, ' '), "lineSpacingChoice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsRecordTest, ValidExtremesAreTakenAndSeveralBadFieldsAreNamedInOneMessage) {
  SettingsRecord stored;
  stored.fine.leftMargin = 0;
  // The limit itself is still accepted.
  stored.fine.columnWidthFactor = kLargestFineAdjustment;
  stored.fine.lineSpacingChoice = "other";  // not an item: taken, it gives no factor
  std::vector<RejectedSettingsField> rejected;
  const SettingsRecord read = DecodeSettingsRecord(EncodeSettingsRecord(stored), &rejected);
  // The same list is passed to the second decoding, so it must be empty here for the message to
  // show only that run's fields.
  EXPECT_TRUE(rejected.empty());
  EXPECT_EQ(read.fine.columnWidthFactor, kLargestFineAdjustment);
  EXPECT_EQ(read.fine.lineSpacingChoice, "other");

  // The two bad fields lie at 209 and 345, and the message names them in that order.
  stored.fine.textHeightFactor = kInf;
  stored.lineLayerName = "a\rb";
  DecodeSettingsRecord(EncodeSettingsRecord(stored), &rejected);
  EXPECT_EQ(RejectedFieldsMessage(rejected),
            "設定ファイルの次の項目が正しくないため、既定値を使います: 文字 高さ (textHeightFactor)、罫線の画層名 (lineLayerName)");
}

}  // namespace
}  // namespace gridwright::settings
