// Value kinds, values as text, End(xlUp)/End(xlToLeft) and NumberFormatLocal.
#include <gtest/gtest.h>

#include <cstdio>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

// One expected cell. The address is the one in the stored file; the helpers turn it into the
// reshaped sheet's numbering through Prepared.
struct ValueCase {
  const char* cell;
  ValueKind kind;
  const char* text;  // UTF-8
};

// Checks kind, text and the comparison with "" together for each cell. Error cells can't go
// through here, because ValueText throws for them; they belong in ExpectErrors.
void ExpectValues(const Worksheet& sheet, const std::vector<ValueCase>& cases) {
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.cell);
    const At at = Prepared(c.cell);
    const CellValue value = sheet.Value(at.row, at.column);
    EXPECT_EQ(value.kind, c.kind);
    EXPECT_EQ(Utf8(sheet.ValueText(at.row, at.column)), c.text);
    // The comparison must agree with the text: a single space is not empty, while a cell without a
    // value is.
    EXPECT_EQ(ValueEqualsEmptyText(value), std::string_view(c.text).empty());
  }
}

// An error value can be read with Value, which gives its kind and code, but both comparing it with
// "" and asking for its text must throw.
void ExpectErrors(const Worksheet& sheet, const std::vector<std::pair<const char*, std::uint8_t>>& cases) {
  for (const auto& [cell, code] : cases) {
    SCOPED_TRACE(cell);
    const At at = Prepared(cell);
    const CellValue value = sheet.Value(at.row, at.column);
    EXPECT_EQ(value.kind, ValueKind::Error);
    EXPECT_EQ(value.errorCode, code);
    EXPECT_THROW(ValueEqualsEmptyText(value), ErrorValueComparison);
    EXPECT_THROW(sheet.ValueText(at.row, at.column), ErrorValueComparison);
  }
}

// Opens the workbook once for the whole suite. Its tests share one reshaped sheet, so they must
// only read from it: a change made by one would show up in the others, depending on their order.
class ValuesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // release() gives up the smart pointer's ownership, so TearDownTestSuite has to delete the
    // book. sheet_ refers to a sheet of that book and must not be used after the deletion.
    book_ = OpenFixture("values.xls").release();
    sheet_ = &PreparedSheet(*book_, "Values");
  }
  static void TearDownTestSuite() {
    delete book_;
    book_ = nullptr;
  }
  static Workbook* book_;
  static Worksheet* sheet_;
};
Workbook* ValuesTest::book_ = nullptr;
Worksheet* ValuesTest::sheet_ = nullptr;

// Numbers are written with at most 15 significant digits, so a third ends after fifteen 3s. Plain
// notation lasts up to 15 digits before the point, and 1E+15 is the first power of ten with an
// exponent. On the small side 0.0001 stays plain and a tenth of it becomes 1E-05. The exponent has
// a sign and at least two digits.
TEST_F(ValuesTest, NumbersAsCStrWritesThem) {
  ExpectValues(*sheet_, {
                            {"B2", ValueKind::Number, "0"},
                            {"B3", ValueKind::Number, "1"},
                            {"B4", ValueKind::Number, "-1.5"},
                            {"B5", ValueKind::Number, "1.23456789012346E+15"},
                            {"B6", ValueKind::Number, "0.0001"},
                            {"B7", ValueKind::Number, "1E-05"},
                            {"B8", ValueKind::Number, "1E+15"},
                            {"B9", ValueKind::Number, "123456789012345"},
                            {"B10", ValueKind::Number, "0.333333333333333"},
                            {"B11", ValueKind::Number, "-1.5E-05"},
                            {"B12", ValueKind::Number, "1E-300"},
                            {"B13", ValueKind::Number, "65536"},
                            {"B14", ValueKind::Number, "2.5E+20"},
                            {"B15", ValueKind::Number, "100000"},
                        });
}

TEST_F(ValuesTest, TextsTruthValuesAndEmptyCells) {
  ExpectValues(*sheet_, {
                            {"C2", ValueKind::Text, "テキスト"},
                            {"C3", ValueKind::Empty, ""},  // a BLANK record
                            {"C4", ValueKind::Text, " "},
                            {"C5", ValueKind::Text, "line1\nline2"},
                            {"C6", ValueKind::Empty, ""},  // no record at all
                            {"D2", ValueKind::Boolean, "True"},
                            {"D3", ValueKind::Boolean, "False"},
                            {"H30", ValueKind::Empty, ""},  // a formatted blank
                        });
  // Stored cells start at row 2, column 2 after reshaping, so (1, 1) has no stored cell behind it
  // and must read as empty.
  EXPECT_TRUE(ValueEqualsEmptyText(sheet_->Value(1, 1)));
}

TEST_F(ValuesTest, ErrorValuesFailTheComparison) {
  // The last code is 0x00, so a zero errorCode does not mean "no error"; only the kind tells.
  ExpectErrors(*sheet_, {{"E2", 0x07}, {"E3", 0x2A}, {"E4", 0x0F}, {"E5", 0x17}, {"E6", 0x1D}, {"E7", 0x24}, {"E8", 0x00}});
}

// The number format decides between Date and Number: serial 45366 is 2024/03/15 in F2 but stays a
// number in F9 and F10. The text does not follow the format's layout, as F7 and F8 show. A whole
// serial prints the date alone, a fraction adds the time, and a time without a day, as in F4,
// prints the time alone.
TEST_F(ValuesTest, DatesFollowTheNumberFormat) {
  ExpectValues(*sheet_, {
                            {"F2", ValueKind::Date, "2024/03/15"},
                            {"F3", ValueKind::Date, "2024/03/15 13:45:30"},
                            {"F4", ValueKind::Date, "12:00:00"},
                            {"F5", ValueKind::Date, "2023/03/15"},  // built-in 14, no FORMAT record
                            {"F6", ValueKind::Number, "45000"},
                            {"F7", ValueKind::Date, "2024/03/15 18:00:00"},
                            {"F8", ValueKind::Date, "2024/03/15"},   // era tokens g and e
                            {"F9", ValueKind::Number, "45366"},     // "d" is quoted
                            {"F10", ValueKind::Number, "45366"},    // [Red] is no date token
                        });
  // The serials above give these dates only when counted in the 1900 system; Dates1904 covers the
  // other one.
  EXPECT_EQ(book_->DateSystem(), 1900);
}

// General and the colour names are translated, while digit placeholders, date letters and quoted
// text stay as they are. A cell without a record still answers, with the default format.
TEST_F(ValuesTest, NumberFormatLocalInJapaneseNotation) {
  const std::pair<const char*, const char*> cases[] = {
      {"G2", "G/標準"},
      {"G3", "#,##0;[赤]-#,##0"},
      {"G4", "[青]0.0"},
      {"G5", "[赤]0;[緑]-0"},
      {"G6", "[黒][水][紫][白][黄]0"},
      {"G7", "@"},
      {"G8", "0.00%"},
      {"G9", "#,##0"},
      {"F2", "yyyy/mm/dd"},
      {"F5", "yyyy/m/d"},  // the Japanese locale's built-in 14
      {"F7", "yyyy\"年\"m\"月\"d\"日\""},
      {"C2", "G/標準"},
      {"C6", "G/標準"},  // no record: the default cell format
  };
  for (const auto& [cell, expected] : cases) {
    const At at = Prepared(cell);
    EXPECT_EQ(sheet_->NumberFormatLocal(at.row, at.column), expected) << cell;
  }
  // The row and column that reshaping put in front have the default format too.
  EXPECT_EQ(sheet_->NumberFormatLocal(1, 1), "G/標準");
}

// The search skips empty cells and stops at the nearest content: from H9 it reaches H3, from L20
// it reaches J20. When nothing lies in that direction it ends at 1, the edge of the grid, which is
// the row or column in front of the stored ones.
TEST_F(ValuesTest, EndUpAndLeftFromEmptyCells) {
  const std::int32_t h = Prepared("H1").column;
  EXPECT_EQ(sheet_->EndUp(kMaxRows, h), Prepared("H10").row);
  EXPECT_EQ(sheet_->EndUp(Prepared("H9").row, h), Prepared("H3").row);
  EXPECT_EQ(sheet_->EndUp(Prepared("H31").row, h), Prepared("H10").row);  // the formatted blank H30 is no content
  EXPECT_EQ(sheet_->EndUp(Prepared("H2").row, h), 1);
  const std::int32_t row20 = Prepared("A20").row;
  EXPECT_EQ(sheet_->EndToLeft(row20, kMaxColumns), Prepared("M20").column);
  EXPECT_EQ(sheet_->EndToLeft(row20, Prepared("L20").column), Prepared("J20").column);
  EXPECT_EQ(sheet_->EndToLeft(row20, Prepared("I20").column), 1);
  EXPECT_EQ(sheet_->EndUp(kMaxRows, Prepared("Z1").column), 1);  // an empty column
}

// Serial 0 is 1904/01/01 here and prints as a date. B3's day is serial 43904, the number B5 shows
// unformatted; the 1900 system counts the same day as 45366, which is 1462 more. The hour in B4
// has no leading zero.
TEST(Dates1904, SerialsCountFrom1904) {
  auto book = OpenFixture("dates_1904.xls");
  EXPECT_EQ(book->DateSystem(), 1904);
  ExpectValues(PreparedSheet(*book, "Dates1904"), {
                                                      {"B2", ValueKind::Date, "1904/01/01"},
                                                      {"B3", ValueKind::Date, "2024/03/15"},
                                                      {"B4", ValueKind::Date, "2024/03/15 6:00:00"},
                                                      {"B5", ValueKind::Number, "43904"},
                                                  });
}

// Values come from the results stored with the formulas, and each kind must read just like a plain
// cell of that kind, errors included.
TEST(FormulaResults, CachedResultsOfEveryKind) {
  auto book = OpenFixture("formulas_xlwt.xls");
  const Worksheet& sheet = PreparedSheet(*book, "Formulas");
  ExpectValues(sheet, {
                          {"B2", ValueKind::Number, "3"},
                          {"B3", ValueKind::Boolean, "True"},
                          {"B4", ValueKind::Boolean, "False"},
                          {"B8", ValueKind::Date, "2024/03/15"},
                      });
  ExpectErrors(sheet, {{"B5", 0x07}, {"B6", 0x2A}});
  const At empty = Prepared("B7");
  // A formula result of "" compares equal to empty text and has no characters. The kind is left
  // unchecked here, unlike in ExpectValues.
  EXPECT_TRUE(ValueEqualsEmptyText(sheet.Value(empty.row, empty.column)));
  EXPECT_EQ(sheet.ValueText(empty.row, empty.column), u"");
  // A formula giving "" is content for End(xlUp).
  EXPECT_EQ(sheet.EndUp(kMaxRows, Prepared("D1").column), Prepared("D9").row);
}

// The same reading rules on a file written by another program, where B4 holds the empty result and
// column D ends at row 5.
TEST(FormulaResults, LibreOfficeCachedResults) {
  auto book = OpenFixture("lo_formulas.xls");
  const Worksheet& sheet = PreparedSheet(*book, "Formulas");
  ExpectValues(sheet, {
                          {"B2", ValueKind::Number, "3"},
                          {"B3", ValueKind::Text, "abcdef"},  // with its STRING record
                          {"B7", ValueKind::Number, "1"},     // LibreOffice writes truth values as numbers
                          {"B8", ValueKind::Date, "2024/03/15"},
                          {"B9", ValueKind::Number, "1.5"},
                          {"B10", ValueKind::Text, "長長長"},
                          {"B11", ValueKind::Number, "0"},
                      });
  ExpectErrors(sheet, {{"B5", 0x07}, {"B6", 0x2A}});
  const At empty = Prepared("B4");
  EXPECT_TRUE(ValueEqualsEmptyText(sheet.Value(empty.row, empty.column)));
  EXPECT_EQ(sheet.EndUp(kMaxRows, Prepared("D1").column), Prepared("D5").row);
  // Since B7 is stored as the number 1, only this format shows that it stands for a truth value.
  EXPECT_EQ(sheet.NumberFormatLocal(Prepared("B7").row, Prepared("B7").column), "\"TRUE\";\"TRUE\";\"FALSE\"");
}

// One BIFF8 record holds at most 8224 bytes of data. The 6000 Japanese characters take 12000 bytes
// and the 9000 Latin ones at least 9000, so both strings must be joined from several records
// without losing or doubling a character at the seams.
TEST(LongStrings, StringsAcrossContinueRecords) {
  auto book = OpenFixture("long_strings.xls");
  const Worksheet& sheet = PreparedSheet(*book, "Long");
  const std::u16string japanese = sheet.ValueText(Prepared("A1").row, Prepared("A1").column);
  const std::u16string pattern = u"日本語の長い文字列";
  // The length is asserted first, so that the loop compares a string of the right size; FAIL then
  // stops at the first difference instead of reporting thousands.
  ASSERT_EQ(japanese.size(), 6000u);
  for (std::size_t i = 0; i < japanese.size(); ++i) {
    // The nine-character pattern repeats, so a character lost or doubled at a seam shifts what
    // follows and shows up here.
    if (japanese[i] != pattern[i % pattern.size()]) FAIL() << "Japanese text differs at " << i;
  }
  const std::u16string latin = sheet.ValueText(Prepared("A2").row, Prepared("A2").column);
  ASSERT_EQ(latin.size(), 9000u);
  for (std::size_t i = 0; i < latin.size(); ++i) {
    // The text runs from a to j over and over: index 9 is j and index 10 is a again.
    if (latin[i] != u'a' + static_cast<char16_t>(i % 10)) FAIL() << "Latin text differs at " << i;
  }
  // Samples from both ends and the middle of the numbered strings. Entry i stands in row i + 1
  // with three digits, so 1 gives "項目001" in B2.
  for (int i : {0, 1, 150, 298, 299}) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "%03d", i);
    EXPECT_EQ(Utf8(sheet.ValueText(Prepared("B" + std::to_string(i + 1)).row, Prepared("B1").column)),
              std::string("項目") + expected);
  }
  EXPECT_EQ(sheet.ValueText(Prepared("A3").row, Prepared("A3").column).size(), 4080u);
  // A short string stored in the row below the long ones must come out whole as well.
  EXPECT_EQ(sheet.ValueText(Prepared("A4").row, Prepared("A4").column), u"after");
}

}  // namespace
}  // namespace gridwright::host::testing
