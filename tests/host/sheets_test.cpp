// Listing the worksheets, choosing one by name, and the protected sheet's refusal.
#include <gtest/gtest.h>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

using Names = std::vector<std::string>;

// ListSheets works from the path alone and SheetNames from an opened book. Both must give the same
// order and bytes, so that each listed name can be handed straight to Worksheets. The full-width
// space in the third name must not turn into a plain one.
TEST(Sheets, ListedInWorkbookOrderWithHiddenOnesAndNamesAsStored) {
  const Names expected = {"見積書", "Sheet 2", "作業　日報", "隠し", "データ (1)", "最後"};
  EXPECT_EQ(ListSheets(FixturePath("sheets.xls")), expected);
  auto book = OpenFixture("sheets.xls");
  EXPECT_EQ(book->SheetNames(), expected);
  for (const std::string& name : expected) {
    Worksheet& sheet = book->Worksheets(name);
    EXPECT_EQ(sheet.Name(), name);
    EXPECT_EQ(Utf8(sheet.ValueText(1, 1)), name);  // each sheet holds its own name in A1
  }
}

TEST(Sheets, LibreOfficeBookWithHiddenAndProtectedSheets) {
  const Names expected = {"Formulas", "一覧 表", "保護シート"};
  EXPECT_EQ(ListSheets(FixturePath("lo_formulas.xls")), expected);
  EXPECT_EQ(ListSheets(SamplePath()), (Names{"見積書", "作業日報"}));
}

// Lookup needs the exact stored name: "Sheet2" lacks the space of "Sheet 2", and "見積" is only the
// beginning of "見積書".
TEST(Sheets, UnknownNameIsRefused) {
  auto book = OpenFixture("sheets.xls");
  EXPECT_THROW(book->Worksheets("Sheet2"), UnknownSheet);
  EXPECT_THROW(book->Worksheets("見積"), UnknownSheet);
  EXPECT_THROW(book->Worksheets(""), UnknownSheet);
}

TEST(Sheets, SameSheetObjectKeepsItsReshaping) {
  auto book = OpenFixture("sheets.xls");
  // The second lookup must return the object reshaped here. The name stored in A1 is then found at
  // row 2, column 2; a sheet loaded afresh would still have it at (1, 1).
  ReshapeForConversion(book->Worksheets("最後"));
  EXPECT_EQ(Utf8(book->Worksheets("最後").ValueText(2, 2)), "最後");
}

TEST(Protection, ProtectedSheetRefusesTheFirstDeletion) {
  struct Case {
    const char* file;
    const char* sheet;
    const char* filled;  // a stored cell with a value
  };
  for (const Case& c : {Case{"protected.xls", "保護", "B2"}, Case{"lo_formulas.xls", "保護シート", "A1"}}) {
    SCOPED_TRACE(c.file);
    auto book = OpenFixture(c.file);
    Worksheet& sheet = book->Worksheets(c.sheet);
    EXPECT_THROW(sheet.DeleteColumns(kMaxColumns, kMaxColumns), SheetProtected);
    EXPECT_THROW(sheet.DeleteRows(kMaxRows, kMaxRows), SheetProtected);
    // Nothing moved: the sheet still answers in its stored numbering.
    const At prepared = Prepared(c.filled);
    // Prepared gives the position after reshaping, one row and one column further on, so taking 1
    // from each leads back to the stored cell.
    EXPECT_FALSE(ValueEqualsEmptyText(sheet.Value(prepared.row - 1, prepared.column - 1)));
  }
  auto book = OpenFixture("protected.xls");
  // Protection belongs to the sheet, not the book: this sheet of the same file can still be
  // prepared.
  Worksheet& open = PreparedSheet(*book, "Open");
  EXPECT_EQ(Utf8(open.ValueText(3, 3)), "not protected");
}

}  // namespace
}  // namespace gridwright::host::testing
