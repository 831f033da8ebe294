// What openpyxl's packages hold (tests/fixtures/README.md), and the bad packages: each is
// refused with its own kind and a reason that names the damaged part.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/cp932.h"
#include "tests/packages/package_support.h"

namespace gridwright::host::testing {
namespace {

// The sheet reshaped as a conversion does: the workbook's A1 is (2, 2).
struct PreparedSheet {
  explicit PreparedSheet(const std::string& book, const std::string& name)
      : workbook(OpenWorkbook(PackageFixture(book))), sheet(workbook->Worksheets(name)) {
    Prepare(sheet);
  }
  std::string Text(std::int32_t row, std::int32_t column) const {
    return platform::ToUtf8(sheet.ValueText(row + 1, column + 1));
  }
  CharacterFont Font(std::int32_t row, std::int32_t column, std::int32_t start = 1) const {
    return sheet.CharacterFontAt(row + 1, column + 1, start);
  }
  std::unique_ptr<Workbook> workbook;
  Worksheet& sheet;
};

constexpr std::int32_t Rgb(std::uint32_t rgb) {
  return static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

TEST(PackageFixtures, ThemeColoursWithTints) {
  const PreparedSheet s("theme_tints.xlsx", "Theme");
  // openpyxl writes the Office 2007 theme: accent1 4F81BD, accent2 C0504D, lt2 EEECE1.
  EXPECT_EQ(s.Font(2, 2).color, Rgb(0x4F81BD));
  EXPECT_EQ(s.Font(3, 2).color, Rgb(0x95B3D7));  // lighter 40 %
  EXPECT_EQ(s.Font(5, 2).color, Rgb(0x7F7F7F));  // text 1, lighter 50 %
  EXPECT_EQ(s.Font(6, 2).color, Rgb(0xD9D9D9));  // background 1, darker 15 %
  EXPECT_EQ(s.Font(7, 2).color, Rgb(0xC0504D));
  EXPECT_TRUE(s.sheet.Interior(12, 3).filled);
}

TEST(PackageFixtures, AReplacedIndexedPalette) {
  const PreparedSheet s("palette.xlsx", "Palette");
  EXPECT_EQ(s.Font(2, 2).color, Rgb(0x123456));
  EXPECT_EQ(s.Font(3, 2).color, Rgb(0xABCDEF));
  EXPECT_EQ(s.Font(4, 2).color, 0);  // 64: the system's text colour
  EXPECT_EQ(s.Font(5, 2).color, 0);  // auto
  EXPECT_EQ(s.Font(6, 2).color, Rgb(0xFF0000));
}

TEST(PackageFixtures, SharedAndInlineTextsWithRunsPhoneticsAndEscapes) {
  const PreparedSheet s("texts.xlsx", "Texts");
  EXPECT_EQ(s.Text(2, 2), "漢字");  // the furigana is not part of the text
  EXPECT_EQ(s.Text(3, 2), "普通赤上 下線");
  EXPECT_EQ(s.Font(3, 2, 2).size, 11);  // a run without properties: the cell's font
  EXPECT_EQ(s.Font(3, 2, 3).color, 255);
  EXPECT_EQ(s.Font(3, 2, 3).size, 14);
  EXPECT_TRUE(s.Font(3, 2, 4).superscript);
  EXPECT_EQ(s.Font(3, 2, 6).underline, -4119);
  EXPECT_EQ(s.Text(4, 2), "tab\tand_x0041_");
  EXPECT_EQ(s.Text(5, 2), "inline 2");  // an inline string, its phonetic run left out
  EXPECT_TRUE(s.Font(5, 2, 8).subscript);
  EXPECT_EQ(s.Text(6, 2), "");  // a formula without a cached value is empty ...
  EXPECT_EQ(s.sheet.EndUp(9, 3), 8);  // ... but content: End(xlUp) from below B7 finds B7 (plain)
  EXPECT_EQ(s.sheet.EndUp(8, 3), 7);  // and from B7 the formula in B6
}

TEST(PackageFixtures, SheetsInOrderHiddenAndVeryHiddenIncludedChartSheetsNot) {
  EXPECT_EQ(OpenWorkbook(PackageFixture("very_hidden.xlsx"))->SheetNames(),
            (std::vector<std::string>{"表", "隠し", "とても隠し", "最後"}));
  EXPECT_EQ(ListSheets(PackageFixture("very_hidden.xlsx")), (std::vector<std::string>{"表", "隠し", "とても隠し", "最後"}));
}

TEST(PackageFixtures, IsoDatesAreSerialsOfTheDateSystem) {
  const PreparedSheet s("iso_dates.xlsx", "Dates");
  EXPECT_EQ(s.Text(2, 2), "2024/03/15 13:45:30");
  EXPECT_EQ(s.Text(3, 2), "1900/02/28");
  EXPECT_EQ(s.Text(4, 2), "1900/03/01");
  EXPECT_EQ(s.sheet.Value(3, 3).kind, ValueKind::Date);
}

// The package grid is 16384 x 1048576: the reshaping deletes column XFD and row 1048576 and
// every answer near the corner comes from the cells stored there.
TEST(PackageFixtures, TheFarCornerOfThePackageGrid) {
  const auto book = OpenWorkbook(PackageFixture("far_corner.xlsx"));
  Worksheet& sheet = book->Worksheets("Corner");
  EXPECT_EQ(sheet.Limits(), kPackageSheetLimits);
  ASSERT_TRUE(Prepare(sheet));
  const std::int32_t lastRow = kPackageSheetLimits.rows, lastColumn = kPackageSheetLimits.columns;
  EXPECT_EQ(platform::ToUtf8(sheet.ValueText(lastRow, lastColumn)), "near the corner");  // XFC1048575
  EXPECT_EQ(sheet.BorderLineStyle(lastRow, lastColumn, kEdgeBottom), 1);
  EXPECT_EQ(sheet.BorderWeight(lastRow, lastColumn, kEdgeBottom), 4);
  EXPECT_EQ(sheet.EndUp(lastRow, lastColumn), 1);  // nothing above it in column XFC
  EXPECT_EQ(sheet.EndUp(lastRow, 3), 3);           // B2 "start", 1048574 rows up, found at once
  EXPECT_DOUBLE_EQ(sheet.RowHeight(lastRow), 30);
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(lastColumn), 19.29);  // 20 characters padding included, Calibri 11
  EXPECT_EQ(sheet.MergeAreaAddress(2, lastColumn).view(), "R2C16383:R3C16384");
  EXPECT_EQ(platform::ToUtf8(sheet.ValueText(2, lastColumn - 1)), "merged at the edge");
  // XFD1 and A1048576 went with the reshaping.
  EXPECT_EQ(sheet.EndToLeft(2, lastColumn), lastColumn - 1);
  EXPECT_EQ(platform::ToUtf8(sheet.ValueText(3, 3)), "start");
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PackageFixtures, BadPackagesAreRefusedWithTheirKindAndThePartNamed) {
  struct Case {
    const char* file;
    ReadErrorKind kind;
    const char* named;  // what the reason names
  };
  const Case cases[] = {
      {"truncated.xlsx", ReadErrorKind::Corrupt, "ZIP container"},
      {"missing_sheet_part.xlsx", ReadErrorKind::Corrupt, "xl/worksheets/sheet1.xml is missing"},
      {"xml_bomb.xlsx", ReadErrorKind::Corrupt, "xl/sharedStrings.xml declares a document type"},
      {"zip_bomb.xlsx", ReadErrorKind::Corrupt, "xl/worksheets/sheet1.xml claims"},
      {"not_xml.xlsx", ReadErrorKind::Corrupt, "xl/workbook.xml is not well-formed"},
      {"bad_cell_reference.xlsx", ReadErrorKind::Corrupt, "\"XFE2\" outside the sheet"},
      {"bad_style_index.xlsx", ReadErrorKind::Corrupt, "cell format 9999"},
      {"bad_shared_string.xlsx", ReadErrorKind::Corrupt, "shared string 99999"},
      {"encrypted.xlsx", ReadErrorKind::Encrypted, "encrypted"},  // its EncryptionInfo is not one
      {"binary.xlsb", ReadErrorKind::BinaryWorkbook, ".xlsb"},
      {"document.xlsx", ReadErrorKind::NoWorkbookStream, "word/document.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path path = PackageFixture(std::string("bad/") + c.file);
    for (int listing = 0; listing < 2; ++listing) {
      try {
        if (listing == 1) ListSheets(path);
        else OpenWorkbook(path);
        ADD_FAILURE() << "read";
      } catch (const WorkbookReadError& e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
      }
    }
    // Bytes in memory (the entry a decrypted package comes in by) answer the same.
    const std::string bytes = ReadAll(path);
    EXPECT_THROW(OpenWorkbookFromMemory(bytes.data(), bytes.size()), WorkbookReadError);
  }
  // A shared-string table that claims four thousand million strings holds what it holds.
  const auto book = OpenWorkbook(PackageFixture("bad/huge_string_count.xlsx"));
  EXPECT_EQ(book->SheetNames(), std::vector<std::string>{"Values"});
}

// Every prefix of a package is refused as damaged, never read past its end.
TEST(PackageFixtures, EveryCutOfAPackageIsCorrupt) {
  const std::string whole = ReadAll(PackageFixture("form_borders.xlsx"));
  for (std::size_t size = 0; size < whole.size(); size += 97) {
    try {
      OpenWorkbookFromMemory(whole.data(), size);
      ADD_FAILURE() << "a cut at " << size << " opened";
    } catch (const WorkbookReadError& e) {
      EXPECT_TRUE(e.kind() == ReadErrorKind::Corrupt || e.kind() == ReadErrorKind::NotCompoundFile) << size << e.what();
    }
  }
}

}  // namespace
}  // namespace gridwright::host::testing
